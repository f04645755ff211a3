/*
 * Models a radio modem as a reader with a radio nationality, European or USA, which decides the RF
 * baud rate list and whether that rate is written. The nationality is read from the device's
 * extended configuration image when it answers; otherwise the user is asked to choose, or a strict
 * check simply returns. A write sends each changed group in its own frame (prefix, the group's
 * commands, suffix), and the XML save and load cover the same groups, with the addresses and the
 * advanced parameters under their own elements. The constructor defines the items and then runs
 * SetDefaults.
 */
#include "readers/VeyraModem.h"

#include "model/items/ConfigSender.h"
#include "model/items/ItemValueEditor.h"
#include "model/items/QuendryxException.h"
#include "model/readers/CustomCodePairs.h"
#include "model/readers/ReaderHost.h"
#include "model/readers/ReaderProtocol.h"
#include "ui/DialogResult.h"

#include <algorithm>
#include <string>
#include <vector>

using readerkit::Table;
using namespace veyracat;

CVeyraModem::CVeyraModem(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup,
                         int programmingRequest)
    : CReaderModel(pdf, softwareRelease, classType, std::move(setup))
{
    DefineModemItems();
    readerkit::ApplyChoices(*this, Table(kRelabels));
    // spare gets an empty name and XML key and the nationality combo control; ChooseNationality
    // edits it as the nationality choice.
    spare.SetName("");
    spare.SetXmlKey("");
    spare.SetControl(ControlKind::Combo, kNationalityControl);

    deviceName = "VEYRA MODEM";
    readerType = kModemType;
    // Read by GetProgrammingPrefix: nonzero selects the programming-request prefix and its pause
    // instead of Enter.
    this->programmingRequest = programmingRequest;
    readerkit::AddMembers(*this, Table(kMembers));

    CVeyraModem::SetDefaults();
}

CVeyraModem::~CVeyraModem() = default;

void CVeyraModem::DefineModemItems()
{
    readerkit::DefineItems(*this, Table(kItems));
    customCodeIdentifier.Define(kCustomCodeDef);
    // The custom code identifier's rows come from the code-id table, codeCount of them.
    customcode::DefineRows(customCodeIdentifier, GetCodeIdTable(), codeCount);
    for (const AddressRow& row : kAddresses) {
        (this->*row.item).Define(row.def);
        (this->*row.item).SetSentinelChoice(row.sentinelChoice);
    }
    // The European list comes first; SetRadioNationality rebuilds it once a nationality is known.
    BuildRfBaudRate(kEuropean);
}

// --- Defaults and nationality --------------------------------------------------------------------

void CVeyraModem::SetDefaults()
{
    CReaderModel::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    keyboardNationality.InitValue(0);
    customcode::InitDefaults(customCodeIdentifier, GetCodeIdTable(), codeCount);
    // The three addresses start at their undefined values, 2048 for the modem and 4096 for the two
    // destination bounds, before their ranges are set.
    veyraModemAddress.InitValue(CUndefParamItem::kUndefined2048);
    minDestinationAddress.InitValue(CUndefParamItem::kUndefined4096);
    maxDestinationAddress.InitValue(CUndefParamItem::kUndefined4096);
    // Each SetDefaults sets the ranges again, 0 to kAddressMax for every address row.
    for (const AddressRow& row : kAddresses)
        (this->*row.item).SetRange(0, kAddressMax);
    radioProtocolTimeOut.SetRange(kTimeOutMin, kTimeOutMax);
}

void CVeyraModem::BuildRfBaudRate(int nationality)
{
    // Clear before Define, so that a second call for another nationality replaces the list rather
    // than adding to it.
    rfBaudRate.Clear();
    rfBaudRate.Define(kRfBaudRateDef);
    if (nationality == kUsa) {
        for (const ParamChoice& rate : kUsaRates)
            rfBaudRate.AddChoice(rate.label, rate.code);
        // The USA list starts at its first rate, the European one at kEuropeanRateDefault.
        rfBaudRate.InitValue(0);
    } else {
        for (const ParamChoice& rate : kEuropeanRates)
            rfBaudRate.AddChoice(rate.label, rate.code);
        rfBaudRate.InitValue(kEuropeanRateDefault);
    }
}

void CVeyraModem::SetRadioNationality(int nationality)
{
    // Before kNationalityRelease the nationality and the list stay as the constructor left them.
    if (softwareRelease < kNationalityRelease)
        return;
    radioNationality = nationality;
    BuildRfBaudRate(nationality);
}

int CVeyraModem::NeedsDeviceQuery(int)
{
    // Only releases that know a nationality query the device.
    return softwareRelease >= kNationalityRelease ? 1 : 0;
}

int CVeyraModem::NationalityOfImage(const std::string& hex)
{
    // A too-short answer gives -1, which QueryDevice treats like no answer.
    if (hex.size() <= kNationalityDigit)
        return -1;
    // The digit's value, not its character code: "A" is 10, an RF baud field of 2.
    const char digit = hex[kNationalityDigit];
    int value = -1;
    if (digit >= '0' && digit <= '9')
        value = digit - '0';
    else if (digit >= 'A' && digit <= 'F')
        value = digit - 'A' + 10;
    else if (digit >= 'a' && digit <= 'f')
        value = digit - 'a' + 10;
    // A character that is not a hex digit also gives -1.
    if (value < 0)
        return -1;
    const int field = value & kRfBaudMask;
    // Fields 0 and 1 mean European, any higher field USA, as with "A" giving field 2.
    return field <= 1 ? kEuropean : kUsa;
}

void CVeyraModem::ChooseNationality()
{
    const IReaderHost* host = GetReaderHost();
    // The spare item of the host's current model is edited if there is one, otherwise this model's
    // own.
    CReaderModel* current = host ? host->CurrentModel() : nullptr;
    if (!current)
        current = this;
    CParamItem& choice = current->spare;
    ItemEditRequest request;
    request.item = &choice;
    request.title = "Radio Nationality";
    request.prompt = "Choose the radio nationality";
    request.label = "Radio Nationality";
    request.showCancel = 0;
    request.showBitmap = 0;
    // Only an IDOK result changes the nationality, and any choice other than kUsa counts as
    // European.
    if (EditItemValue(request) == ui::IDOK)
        SetRadioNationality(choice.GetCurrent() == kUsa ? kUsa : kEuropean);
}

void CVeyraModem::QueryDevice(int online, int strict)
{
    if (!online) {
        // Offline there is no device to ask, so the user chooses.
        ChooseNationality();
        return;
    }
    int device = -1;
    if (IReaderHost* host = GetReaderHost()) {
        const std::string answer = host->AskDeviceImage(std::string(ReaderProtocol::kConfigQueryExtended));
        if (!answer.empty())
            device = NationalityOfImage(answer);
        // device is -1 both when nothing came back and when the digit could not be read.
        if (device < 0)
            host->ReleaseDevicePort(); // the caller opens it again for its next step
    }
    if (device < 0) {
        // No answer tells nothing about the device: the nationality is not guessed. A strict
        // check has nothing to compare; otherwise the user says which it is.
        if (!strict)
            ChooseNationality();
        return;
    }
    // A strict check only compares: a device of the other nationality throws
    // CNationalityIncompatibility, and a match changes nothing.
    if (strict) {
        if (device != radioNationality)
            throw CNationalityIncompatibility("");
        return;
    }
    // Otherwise the device's nationality is taken, which rebuilds the RF baud rate list.
    SetRadioNationality(device);
}

// --- Framing -----------------------------------------------------------------------------------

void CVeyraModem::GetProgrammingPrefix(std::string& prefix, int& delayMs)
{
    if (programmingRequest) {
        prefix = kProgrammingRequest;
        delayMs = kProgrammingRequestPauseMs;
    } else {
        prefix = ReaderProtocol::kEnter;
        delayMs = 0;
    }
}

void CVeyraModem::GetProgrammingSuffix(std::string& suffix)
{
    CReaderModel::GetProgrammingSuffix(suffix);
}

// --- Change tests --------------------------------------------------------------------------------

namespace {

bool AnyChanged(std::initializer_list<const CParamItem*> items)
{
    // True as soon as one item differs from its default.
    return std::any_of(items.begin(), items.end(), [](const CParamItem* item) { return !item->IsDefault(); });
}

} // namespace

int CVeyraModem::HasInterfaceChanges()
{
    // The serial options count as changes whatever interface is chosen, though
    // WriteInterfaceCommands sends them only for choice 0.
    return CReaderModel::HasInterfaceChanges() || AnyChanged({&fifoMode, &ackNackProtocol, &framePacking}) ? 1 : 0;
}

int CVeyraModem::HasDataFormatChanges()
{
    return CReaderModel::HasDataFormatChanges()
                   || AnyChanged({&cradleAddressStamping, &cradleAddressDelimiter, &addressDelimiterCharacter,
                                  &codeLengthTx, &headerPosition})
               ? 1
               : 0;
}

int CVeyraModem::HasAddressChanges()
{
    return AnyChanged({&veyraModemAddress, &minDestinationAddress, &maxDestinationAddress}) ? 1 : 0;
}

int CVeyraModem::HasAdvancedChanges()
{
    return AnyChanged({&radioProtocolTimeOut, &twoWayTransaction, &sendToVeyraGate, &singleStore, &beacon, &dataNack})
               ? 1
               : 0;
}

// --- Commands ------------------------------------------------------------------------------------

bool CVeyraModem::SendsKeyboardType() const
{
    const int value = kindOfInterface.GetCurrent();
    return std::find(std::begin(kKeyboardTypeWedges), std::end(kKeyboardTypeWedges), value)
           != std::end(kKeyboardTypeWedges);
}

void CVeyraModem::WriteInterfaceCommands(IConfigSender& sender)
{
    CReaderModel::WriteInterfaceCommands(sender);
    const int value = kindOfInterface.GetCurrent();
    // Choice 0 sends the serial options and choice 1 nothing beyond the root's part; every other
    // choice sends the keyboard options.
    if (value == 0) {
        for (CParamItem* item : {&fifoMode, &ackNackProtocol, &framePacking})
            item->AppendCommand(sender, 1);
    } else if (value != 1) {
        // The keyboard type goes only with the interfaces listed in kKeyboardTypeWedges.
        if (SendsKeyboardType())
            keyboardType.AppendCommand(sender, 1);
        numLock.AppendCommand(sender, 1);
        controlCharacterEmulation.AppendCommand(sender, 1);
    }
}

void CVeyraModem::WriteDataFormatCommands(IConfigSender& sender)
{
    CReaderModel::WriteDataFormatCommands(sender);
    cradleAddressStamping.AppendCommand(sender, 1);
    cradleAddressDelimiter.AppendCommand(sender, 1);
    // "RV1" alone would make the modem take the next characters of the frame as the
    // delimiter: an enabled delimiter always carries its character, even "Disabled" (255).
    if (cradleAddressDelimiter.GetCurrent() == 1)
        addressDelimiterCharacter.AppendCommand(sender, 0);
    codeLengthTx.AppendCommand(sender, 1);
    headerPosition.AppendCommand(sender, 1);
    // The custom identifier is sent only while the code identifier is set to kCustomCodeValue.
    if (codeIdentifier.GetCurrent() == kCustomCodeValue)
        customCodeIdentifier.AppendCommand(sender, 1);
}

void CVeyraModem::WriteAddressCommands(IConfigSender& sender)
{
    for (CParamItem* item : {&veyraModemAddress, &minDestinationAddress, &maxDestinationAddress})
        item->AppendCommand(sender, 1);
}

void CVeyraModem::WriteAdvancedCommands(IConfigSender& sender)
{
    for (CParamItem* item : {&radioProtocolTimeOut, &twoWayTransaction, &sendToVeyraGate, &singleStore, &beacon,
                             &dataNack})
        item->AppendCommand(sender, 1);
}

int CVeyraModem::WriteConfiguration(IConfigSender& sender, int)
{
    std::string prefix;
    std::string suffix;
    int delayMs = 0;
    GetProgrammingPrefix(prefix, delayMs);
    GetProgrammingSuffix(suffix);

    // Each group is one frame: an optional log line, an optional sheet line, the prefix, the
    // group's commands, the suffix, then EndCommand.
    const auto frame = [&](const char* logLine, const char* sheetLine, auto write) {
        if (logLine)
            sender.Log() += logLine;
        if (sheetLine)
            sender.Sheet().push_back(sheetLine);
        sender.Send(prefix);
        write();
        sender.Send(suffix);
        sender.EndCommand();
    };
    if (HasInterfaceChanges())
        frame("\nInterface Selection: ", "~Interface Selection:", [&] { WriteInterfaceCommands(sender); });
    if (HasDataFormatChanges())
        frame("\nData Format: ", "~Data Format:", [&] { WriteDataFormatCommands(sender); });
    if (HasAddressChanges())
        frame("\nAddresses Parameters: ", "~Addresses Parameters:", [&] { WriteAddressCommands(sender); });
    // A European modem sends the RF baud rate on every write, changed or not, and lists it in the
    // log but not on the sheet; a USA modem never sends it.
    if (radioNationality == kEuropean)
        frame("\nRF Baud Rate: ", nullptr, [&] { rfBaudRate.AppendCommand(sender, 0); });
    // The advanced frame has a sheet line but no log line.
    if (HasAdvancedChanges())
        frame(nullptr, "~Advanced Parameters:", [&] { WriteAdvancedCommands(sender); });
    // Always reports success.
    return 1;
}

// --- Configuration file --------------------------------------------------------------------------

namespace {

constexpr const char* kAddressElement = "AddressesParams";
constexpr const char* kAdvancedElement = "AdvancedParams";

} // namespace

int CVeyraModem::SaveAllXml(IConfigSender& writer)
{
    savingFlag = 1;
    SaveIdentityXml(writer);
    const auto group = [&](const std::string& name, auto save) {
        writer.XmlOpenTag(name);
        save();
        writer.XmlCloseTag(name);
    };
    if (HasInterfaceChanges())
        group("Interface", [&] { SaveInterfaceXml(writer); });
    if (HasDataFormatChanges())
        group("DataFormat", [&] { SaveDataFormatXml(writer); });
    if (HasAddressChanges())
        group(kAddressElement, [&] { SaveAddressXml(writer); });
    // Written on every save, since it also holds the European RF baud rate.
    group(kAdvancedElement, [&] { SaveAdvancedXml(writer); });
    savingFlag = 0;
    return 1;
}

void CVeyraModem::SaveInterfaceXml(IConfigSender& writer)
{
    CReaderModel::SaveInterfaceXml(writer);
    const int value = kindOfInterface.GetCurrent();
    if (value == 0) {
        for (CParamItem* item : {&fifoMode, &ackNackProtocol, &framePacking})
            item->WriteXml(writer);
    } else if (value != 1) {
        // What a wedge sends beyond the root's part, so that a saved file keeps it.
        if (SendsKeyboardType())
            keyboardType.WriteXml(writer);
        numLock.WriteXml(writer);
    }
}

void CVeyraModem::SaveDataFormatXml(IConfigSender& writer)
{
    CReaderModel::SaveDataFormatXml(writer);
    cradleAddressStamping.WriteXml(writer);
    cradleAddressDelimiter.WriteXml(writer);
    if (cradleAddressDelimiter.GetCurrent() == 1)
        addressDelimiterCharacter.WriteXml(writer);
    codeLengthTx.WriteXml(writer);
    headerPosition.WriteXml(writer);
    if (codeIdentifier.GetCurrent() == kCustomCodeValue)
        customCodeIdentifier.WriteXml(writer);
}

void CVeyraModem::SaveAddressXml(IConfigSender& writer)
{
    for (CParamItem* item : {&veyraModemAddress, &minDestinationAddress, &maxDestinationAddress})
        item->WriteXml(writer);
}

void CVeyraModem::SaveAdvancedXml(IConfigSender& writer)
{
    if (radioNationality == kEuropean)
        rfBaudRate.WriteXml(writer);
    // The advanced items are saved only when one of them has changed; the RF baud rate only for a
    // European modem.
    if (HasAdvancedChanges())
        for (CParamItem* item : {&radioProtocolTimeOut, &twoWayTransaction, &sendToVeyraGate, &singleStore, &beacon,
                                 &dataNack})
            item->WriteXml(writer);
}

void CVeyraModem::LoadAllXml(const CReaderXmlScope& xml)
{
    // Every group is read from this model's part, chosen by slaveFlag.
    const CReaderXmlScope own = xml.ModelPart(slaveFlag);
    LoadIdentityXml(own);
    LoadInterfaceXml(own);
    LoadDataFormatXml(own);
    LoadAddressXml(own);
    LoadAdvancedXml(own);
}

void CVeyraModem::LoadInterfaceXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadInterfaceXml(xml);
    // The keyboard type is read here with the serial options, whichever interface the file holds.
    LoadItemsXml(OwnGroupXml(xml, GroupCode::Interface), {&fifoMode, &ackNackProtocol, &framePacking, &keyboardType});
}

void CVeyraModem::LoadDataFormatXml(const CReaderXmlScope& xml)
{
    CReaderModel::LoadDataFormatXml(xml);
    LoadItemsXml(OwnGroupXml(xml, GroupCode::DataFormat),
                 {&cradleAddressStamping, &cradleAddressDelimiter, &addressDelimiterCharacter, &codeLengthTx,
                  &headerPosition, &customCodeIdentifier});
}

void CVeyraModem::LoadAddressXml(const CReaderXmlScope& xml)
{
    // Reads its items from the element that SaveAllXml writes under kAddressElement.
    LoadItemsXml(xml.ModelPart(slaveFlag).Group(kAddressElement),
                 {&veyraModemAddress, &minDestinationAddress, &maxDestinationAddress});
}

void CVeyraModem::LoadAdvancedXml(const CReaderXmlScope& xml)
{
    // The RF baud rate is read from the advanced element, where SaveAdvancedXml writes it.
    LoadItemsXml(xml.ModelPart(slaveFlag).Group(kAdvancedElement),
                 {&radioProtocolTimeOut, &twoWayTransaction, &sendToVeyraGate, &singleStore, &beacon, &dataNack,
                  &rfBaudRate});
}
