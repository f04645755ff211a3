/*
 * Holds the fixed table of device kinds the simulated reader can play and looks one up by its
 * --kind name. Entries are aggregates in ReaderKind's field order, with unnamed trailing fields
 * left empty. The table has static storage, so the span and pointers handed out stay valid for the
 * whole program.
 */
#include "ReaderKinds.h"

namespace sim {
namespace {

// A family's answers share their first six characters, as the device-list program expects
// of a new release. The guns on the two base stations answer as readers of their family.
constexpr ReaderKind kKinds[] = {
    {"advanced", 0, 0, "Advanced Reader", "ADVANCED READER 2.10"},
    {"standard", 1, 0, "Standard Reader", "STANDARD READER 6.00"},
    {"talvor", 2, 0, "Talvor Reader", "TALVOR 3.10"},
    {"radio-gun", 3, 0, "Radio Gun System", "RGS RADIO GUN 1.08"},
    {"talvor-base", 4, 0, "Talvor Base Station", "ZR TALVOR BASE 1.20", "TALVOR RG 3.10"},
    {"vorsk-base", 5, 0, "Vorsk Base Station", "VORSK BASE 3.00", "VORSK RG 3.00"},
    {"vorsk", 6, 0, "Vorsk Reader", "VORSK READER 3.00"},
    {"veyra-modem", 7, 0, "Veyra Modem", "VEYRA MODEM 1.03"},
    {"uss-scanner", 8, 0, "USS Scanner", "RK470 USS SCANNER 2.10"},
    {"talvor-serial", 9, 0, "Talvor Serial", "TALVOR SERIAL 3.10"},
    {"radio-gun-id", 10, 0, "Radio Gun System ID", "RGS RADIO GUN ID 1.08"},
    {"talvor-usb", 11, 0, "Talvor USB", "TALVOR USB 3.10"},
    {"radio-card", 12, 0, "Saltrin Radio Card", "SALTRIN CARD 1.03"},
    {"charger", 13, 0, "Battery Charger", "CHARGER 1.00", "TALVOR 3.10"},
    {"talvor-bluetooth", 14, 0, "Talvor Bluetooth", "TALVOR BT 1.00", {}, "0012F3A1B2C4"},
    {"pelmar", 15, 0, "Pelmar Reader", "PELMAR 1.20"},
    {"flintar", 16, 0, "Flintar Reader", "FLINTAR 1.10"},
    {"palmis", 17, 0, "Palmis Reader", "PALMIS 2.00"},
    {"palmis-multi", 18, '%', "Palmis Multi-Interface", "PALMIS MI 2.00"},
    {"zephrin", 18, '\'', "Zephrin Reader", "ZEPHRIN 1.00"},
    {"netrin", 19, 0, "Netrin Reader", "NETRIN 1.00"},
};

} // namespace

std::span<const ReaderKind> ReaderKinds()
{
    // The span covers every entry in table order, the order the usage text lists them in.
    return kKinds;
}

const ReaderKind* FindReaderKind(std::string_view name)
{
    // A linear scan that returns the first entry whose name matches exactly, with case counting.
    for (const ReaderKind& kind : kKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

} // namespace sim
