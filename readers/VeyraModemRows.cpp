// The radio modem's settings rows, row marks, dialog exchange, tree and configuration image.
#include "readers/VeyraModem.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageDecoder.h"
#include "model/items/CharNames.h"
#include "model/items/SettingsRows.h"
#include "model/readers/CustomCodePairs.h"
#include "ui/DialogControls.h"
#include "ui/GroupRows.h"

#include <string>

using readerkit::Table;
using settingsrows::EnableAll;
using settingsrows::ItemRow;
using settingsrows::TransferAll;
using namespace veyracat;

namespace {

// The serial trigger lock of the shared RS232 page, which the modem lacks.
constexpr int kSerialLockIds[] = {2082, 2085, 1883, 1884, 2083, 2084};
// The cradle group of the address-stamping dialog.
constexpr int kCradleStampingIds[] = {2081, 2079, 2080, 1939, 1941};
// The character-delay edit of the shared RS232 page; page 0 points characterDelay at this control
// before transferring it.
constexpr int kSerialDelayEditId = 1745;
// The codeIdentifier values FillCustomCodeIdRows switches on; the fourth value, 3, is
// kCustomCodeValue.
constexpr int kCodeIdDisabled = 0;
constexpr int kCodeIdLetters = 1;
constexpr int kCodeIdAim = 2;

// Images of the shell's tree image list.
constexpr int kImageDevice = 1;
// Icons for the tree nodes InsertTreeNodes creates; the radio node uses 16 or 20 depending on
// readerType.
constexpr int kImageConfiguration = 11;
constexpr int kImageGroup = 2;
constexpr int kImageModemRadio = 16;
constexpr int kImageCardRadio = 20;
constexpr int kImageProperties = 10;
constexpr int kImageDeviceProperties = 12;

// An address as the image gives it: a number of the range, or "UNDEFINED".
void LoadAddress(CUndefParamItem& item, int value)
{
    // A value outside 0 to kAddressMax that is not the "UNDEFINED" value is dropped, so the item
    // keeps what it had. For example, 2000 is not loaded.
    if ((value >= 0 && value <= kAddressMax) || CUndefParamItem::IsUndefined(value))
        item.LoadValue(value);
}

// Reads a little-endian 16-bit word. Bytes 0xD0, 0x07 give 0x07D0 = 2000, which LoadAddress then
// drops as out of range.
int Word(const std::uint8_t* b)
{
    return b[0] | (b[1] << 8);
}

} // namespace

// --- Settings rows and marks -------------------------------------------------------------------

void CVeyraModem::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, kIdentity, "VEYRA-Modem");
}

// The root's rows come first, then the modem's extras. kindOfInterface 0 (serial) adds rows 6 to
// 10; a wedge (value 2 or above) adds row 5. Value 1 (pen) adds neither.
void CVeyraModem::FillInterfaceRows(ui::IGroupRows& item)
{
    CReaderModel::FillInterfaceRows(item);
    readerkit::FillRows(*this, item, Table(kInterfaceRows));
}

void CVeyraModem::MarkInterfaceRows(ui::IGroupRows& item, int mode)
{
    CReaderModel::MarkInterfaceRows(item, mode);
    readerkit::MarkRows(*this, item, Table(kInterfaceRows), mode);
}

void CVeyraModem::FillAddressRows(ui::IGroupRows& item)
{
    // Row numbers here must match those in MarkAddressRows, so that each mark lands on its
    // address.
    settingsrows::AddRows(item, {{0, &veyraModemAddress}, {1, &minDestinationAddress}, {2, &maxDestinationAddress}});
}

void CVeyraModem::MarkAddressRows(ui::IGroupRows& item, int mode)
{
    settingsrows::MarkRows(item, {{0, &veyraModemAddress}, {1, &minDestinationAddress}, {2, &maxDestinationAddress}},
                           mode);
}

void CVeyraModem::FillCodeFormatRows(ui::IGroupRows& item)
{
    readerkit::FillRows(*this, item, Table(kCodeFormatRows));
}

void CVeyraModem::MarkCodeFormatRows(ui::IGroupRows& item, int mode)
{
    readerkit::MarkRows(*this, item, Table(kCodeFormatRows), mode);
}

void CVeyraModem::FillAdvancedRows(ui::IGroupRows& item)
{
    readerkit::FillRows(*this, item, Table(kAdvancedRows));
}

void CVeyraModem::MarkAdvancedRows(ui::IGroupRows& item, int mode)
{
    readerkit::MarkRows(*this, item, Table(kAdvancedRows), mode);
    // Row 2 has no item in kAdvancedRows, so its state is cleared by hand after the table's marks.
    item.SetRowState(2, 0);
}

void CVeyraModem::FillCustomCodeIdRows(ui::IGroupRows& item)
{
    // The row list follows the current code identifier choice. Disabled gives a single row.
    // Letters and AIM give one row per code. Custom gives one row per stored pair. Any other value
    // adds no rows.
    switch (codeIdentifier.GetCurrent()) {
    case kCodeIdDisabled: item.AddRow(0, "Disabled", ""); break;
    case kCodeIdLetters:
        for (int i = 0; i < codeCount; ++i)
            item.AddRow(i, GetCodeName(i), GetCodeIdLetter(i));
        break;
    case kCodeIdAim:
        for (int i = 0; i < codeCount; ++i)
            item.AddRow(i, GetCodeName(i), GetAimIdentifier(i));
        break;
    case kCustomCodeValue: {
        const int pairs = customCodeIdentifier.GetPairs(nullptr, nullptr);
        for (int i = 0; i < pairs; ++i) {
            std::string value;
            customCodeIdentifier.FormatPairs(value, i);
            item.AddRow(i, GetCodeName(i), value);
        }
        break;
    }
    default: break;
    }
}

void CVeyraModem::MarkCustomCodeIdRows(ui::IGroupRows& item, int mode)
{
    const bool custom = codeIdentifier.GetCurrent() == kCustomCodeValue;
    // Only custom pairs can show as changed. In the other modes every one of the codeCount rows is
    // cleared to 0.
    const int rows = custom ? customCodeIdentifier.GetPairs(nullptr, nullptr) : codeCount;
    for (int row = 0; row < rows; ++row)
        item.SetRowState(row, custom ? customCodeIdentifier.IsElementChanged(mode, row) : 0);
}

// --- Dialog exchange -----------------------------------------------------------------------------
//
// Every exchange answers its stores' result as well, so that a refused value keeps its dialog
// open with its message instead of being dropped.

int CVeyraModem::ExchangeInterfaceControls(ui::IDialogControls& dialog, int page, int save)
{
    // The root's result is the starting point, and any store refused on the modem's page turns it
    // to 0.
    int accepted = CReaderModel::ExchangeInterfaceControls(dialog, page, save);
    switch (page) {
    case 0: {
        characterDelay.SetControlId(kSerialDelayEditId);
        if (!TransferAll(dialog, save, {&characterDelay, &rxTimeout}))
            accepted = 0;
        // Taken before FIFO and ACK/NACK are stored, so a refused combination can put FIFO back to
        // what it was.
        const int fifoBefore = fifoMode.GetCurrent();
        if (!TransferAll(dialog, save, {&fifoMode, &ackNackProtocol}))
            accepted = 0;
        // Only FIFO is rolled back; ackNackProtocol keeps the newly stored choice. For example,
        // FIFO was 0 and the user picks "Enabled DATA/NACK" (2) with FIFO on (1): FIFO returns to
        // 0 and the page answers 0.
        if (save && ackNackProtocol.GetCurrent() >= kDataNackValue && fifoMode.GetCurrent() == 1) {
            // DATA/NACK and FIFO are never on together.
            fifoMode.SetValue(fifoBefore, 1);
            accepted = 0;
        }
        // These controls are disabled on every pass, on load and on store alike.
        EnableAll(dialog, kSerialLockIds, false);
        break;
    }
    case 2:
        // The emulation control is enabled before the transfer, whatever the shared page set for
        // it.
        controlCharacterEmulation.EnableControl(dialog, 1);
        if (!controlCharacterEmulation.Transfer(dialog, save, 1))
            accepted = 0;
        break;
    case 3:
        if (!framePacking.Transfer(dialog, save, 1))
            accepted = 0;
        break;
    default: break;
    }
    return accepted;
}

int CVeyraModem::ExchangeDataFormatControls(ui::IDialogControls& dialog, int save)
{
    return CReaderModel::ExchangeDataFormatControls(dialog, save);
}

int CVeyraModem::ExchangeCustomCodeIdControls(ui::IDialogControls& dialog, int save)
{
    // Custom code pairs are the only value on this page.
    return customCodeIdentifier.Transfer(dialog, save, 1);
}

int CVeyraModem::ExchangeAddressStampingControls(ui::IDialogControls& dialog, int save)
{
    const int accepted =
        TransferAll(dialog, save, {&cradleAddressStamping, &cradleAddressDelimiter, &addressDelimiterCharacter});
    // The cradle controls stay disabled after the three items are exchanged; the result is the
    // transfer's alone.
    EnableAll(dialog, kCradleStampingIds, false);
    return accepted;
}

int CVeyraModem::ExchangeAddressControls(ui::IDialogControls& dialog, int save)
{
    // These are the three addresses in the fixed order that the probes and TransferAll both use:
    // the modem's address, then min and max.
    CUndefParamItem* const addresses[] = {&veyraModemAddress, &minDestinationAddress, &maxDestinationAddress};
    if (save) {
        // The entry is checked on copies; nothing changes unless all of it is acceptable.
        CUndefParamItem probes[3];
        for (int i = 0; i < 3; ++i) {
            probes[i].CopyFrom(*addresses[i]);
            // The control kind is copied too, so that each probe reads its control the same way
            // its item would. Any failed read or out-of-range value refuses the whole OK.
            probes[i].SetControlKind(addresses[i]->GetControlKind());
            if (!probes[i].Transfer(dialog, 1, 0) || !probes[i].IsInRange())
                return 0;
        }
        // The modem's address may not lie inside the destination range, bounds included. With min
        // 50 and max 200, a modem at 100 or 200 is refused and a modem at 300 is accepted. If min
        // exceeds max, no modem address is refused here.
        const int modem = probes[0].GetCurrent();
        if (modem >= probes[1].GetCurrent() && modem <= probes[2].GetCurrent())
            return 0;
    }
    // Reached on load, or on store once all three probes passed; on store the real items then read
    // the same controls.
    return TransferAll(dialog, save, {addresses[0], addresses[1], addresses[2]});
}

int CVeyraModem::ExchangeCodeFormatControls(ui::IDialogControls& dialog, int save)
{
    return TransferAll(dialog, save, {&codeLengthTx, &headerPosition});
}

int CVeyraModem::ExchangeAdvancedControls(ui::IDialogControls& dialog, int save)
{
    if (save) {
        CParamItem probe;
        probe.CopyFrom(radioProtocolTimeOut);
        probe.SetControlKind(radioProtocolTimeOut.GetControlKind());
        // Only the time-out is probed, within kTimeOutMin to kTimeOutMax (1 to 19). For example,
        // 20 refuses the whole page before anything is stored.
        if (!probe.Transfer(dialog, 1, 0) || probe.GetCurrent() < kTimeOutMin || probe.GetCurrent() > kTimeOutMax)
            return 0;
    }
    const int accepted = TransferAll(dialog, save,
                                     {&radioProtocolTimeOut, &twoWayTransaction, &sendToVeyraGate, &singleStore,
                                      &beacon, &dataNack, &rfBaudRate});
    // The RF baud rate is still part of the transfer, but its control is editable only for
    // European nationality.
    rfBaudRate.EnableControl(dialog, radioNationality == kEuropean ? 1 : 0);
    return accepted;
}

// --- Tree ----------------------------------------------------------------------------------------

ui::TreeHandle CVeyraModem::InsertTreeNodes(ui::ITreeNodes& tree)
{
    using namespace GroupCode;
    // The modem builds its whole tree itself instead of calling the root's InsertTreeNodes, and
    // returns the configuration node.
    const ui::TreeHandle device = InsertTreeNode(tree, deviceName, kImageDevice, ui::TreeNone, ModelRoot, 1);
    const ui::TreeHandle configuration =
        InsertTreeNode(tree, "CONFIGURATION", kImageConfiguration, device, Configuration, 1);
    InsertInterfaceNodes(tree, configuration);
    const ui::TreeHandle dataFormat = InsertTreeNode(tree, "DATA FORMAT", kImageGroup, configuration, DataFormat, 1);
    InsertTreeNode(tree, "CODE TABLE", kImageGroup, dataFormat, CustomCodeId, 0);
    InsertTreeNode(tree, "ADDRESS STAMPING", kImageGroup, dataFormat, AddressStamping, 0);
    InsertTreeNode(tree, "CODE FORMATTING", kImageGroup, dataFormat, ModemCodeFormatting, 0);
    // Only readerType 7 gets the modem radio icon; any other class type gets the other one.
    const ui::TreeHandle radio = InsertTreeNode(tree, "RADIO PARAMETERS",
                                                readerType == kModemType ? kImageModemRadio : kImageCardRadio,
                                                configuration, ModemRadio, 0);
    InsertTreeNode(tree, "ADDRESSES", kImageGroup, radio, ModemAddresses, 0);
    InsertTreeNode(tree, "ADVANCED", kImageGroup, radio, ModemAdvanced, 0);
    const ui::TreeHandle properties = InsertTreeNode(tree, "PROPERTIES", kImageProperties, device, Properties, 1);
    InsertTreeNode(tree, "DEVICE", kImageDeviceProperties, properties, DeviceProperties, 1);
    return configuration;
}

// --- Configuration image -------------------------------------------------------------------------

int CVeyraModem::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::Modem, hex);
}

void CVeyraModem::ApplyModemSerialImage(Bytes b)
{
    // Serial fields come from bytes 0 to 4 of the area, as kSerialFields places them. This
    // includes a FIFO bit that ApplyModemRadioImage may overwrite.
    readerkit::ApplyImageFields(*this, b, Table(kSerialFields));
}

void CVeyraModem::ApplyWedgeSelectionImage(Bytes keyboard, Bytes interfaceBytes)
{
    readerkit::ApplyImageFields(*this, keyboard, Table(kWedgeKeyboardFields));
    readerkit::ApplyImageFields(*this, interfaceBytes, Table(kWedgeInterfaceFields));
}

void CVeyraModem::ApplyModemRadioImage(Bytes b)
{
    // The first table gives beacon, stamping and code identifier. The delimiter flag must come
    // before the second table, which loads the delimiter character from the same byte.
    readerkit::ApplyImageFields(*this, b, Table(kRadioFields));
    // Byte 1 is the delimiter character; 255 means none, so any other value turns the delimiter
    // on.
    LoadImageValue(cradleAddressDelimiter, b[kDelimiterByte] != kNoCharacter ? 1 : 0);
    readerkit::ApplyImageFields(*this, b, Table(kRadioFields2));
    // The radio block's FIFO flag is the one that stays.
    LoadImageValue(fifoMode, ImageBit(b[kRadioFlagsByte], kNoFifoBit) ? 0 : 1);
}

void CVeyraModem::ApplyModemAddressImage(Bytes b)
{
    // The modem address is the word at bytes 0 to 1, min at 3 to 4 and max at 5 to 6. The RF baud
    // field sits in bits 4 to 6 of byte 2, so byte 2 = 0x10 gives 1, which is "19200". USA skips
    // the field.
    LoadAddress(veyraModemAddress, Word(b + kModemAddressByte));
    // A field the list has no label for (2 to 7) leaves the rate as it was.
    if (radioNationality == kEuropean)
        LoadImageValue(rfBaudRate, (b[kRfBaudByte] >> kRfBaudShift) & kRfBaudMask);
    LoadAddress(maxDestinationAddress, Word(b + kMaxAddressByte));
    LoadAddress(minDestinationAddress, Word(b + kMinAddressByte));
}

void CVeyraModem::ApplyCustomCodeIdImage(Bytes b)
{
    // The pair decoding of the 78-byte area is left to the shared custom code helper, with the
    // modem's code table and count.
    customcode::ApplyImage(customCodeIdentifier, GetCodeIdTable(), codeCount, b);
}
