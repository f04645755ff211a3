#pragma once

#include "readers/TalvorReader.h"

#include <memory>
#include <string>

class CConfigImageTalvor;

// The Talvor USB reader, device type 11, and the base of the multi-interface readers: the
// Talvor reader whose interface is RS232 or one of six USB interfaces. After connecting it asks
// the reader whether it is reached through its USB virtual COM port; while it is, a write
// refuses a changed interface choice.
class CTalvorUsbReader : public CTalvorReader {
public:
    // Keeps the Talvor reader's type code 2 until the factory's caller stores 11.
    CTalvorUsbReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup = nullptr);
    ~CTalvorUsbReader() override;

    int IsUsbKeyboardInterface() override;
    int IsUsbComInterface() override;
    int ApplyConfigurationImage(const std::string& hex) override;
    // The interface bytes q: q0 (and q3) the wedge selection, bit 7 of q1 the USB virtual COM
    // port, which selects "USB-COM" and sets the virtual-connection flag.
    void ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes) override;
    // 0 serial (RS232, USB-COM), 2 wedge (the USB keyboards), 4 no settings (USB-IBM).
    int GetInterfaceKind() override;
    int NeedsDeviceQuery(int online) override;
    // Online (query 1): reads the reader's configuration image and takes its virtual-connection
    // bit. No answer closes the port and keeps the flag.
    void QueryDevice(int query, int strict) override;
    void UpdateAvailability() override;

protected:
    // The device query with the layout that knows where the virtual-connection bit is.
    void QueryVirtualConnection(int query, CConfigImageTalvor& layout);
};

namespace talvorusbcat {

using M = CTalvorUsbReader;

inline constexpr int kType = 11;
inline constexpr int kUsbKeyboard = 1;
inline constexpr int kUsbCom = 4;
inline constexpr int kFirstUsbIbm = 5;
inline constexpr int kNoSettingsKind = 4;

inline constexpr ParamChoice kInterfaces[] = {
    {"Serial RS232", "CP0"},     {"USB-KBD", "UA03"},          {"USB-KBD-ALT-MODE", "UA04"},
    {"USB-KBD-APPLE", "UA05"},   {"USB-COM", "UA02"},          {"USB-IBM-Table Top", "UA00"},
    {"USB-IBM-Hand Held", "UA01"}};
inline constexpr readerkit::ItemRow<M> kInterfaceRow[] = {
    {&M::kindOfInterface, readerkit::Combo("KindOfInterface", "Serial Interface", GroupCode::Interface, 1579, kInterfaces),
     0}};

} // namespace talvorusbcat
