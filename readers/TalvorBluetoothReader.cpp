/*
 * Builds the Bluetooth reader on top of the base station. The constructor defines the Bluetooth
 * and printer items, gives the inherited stamping switches their Bluetooth codes and gives items
 * their image locations. It then swaps the Radio group for the printer and RadioBT groups and
 * rebuilds the RadioBT page's member list in a fixed order. SetDefaults layers the station's
 * defaults under this reader's own. The image is decoded into a fixed-size byte array that each
 * listed item reads at its own location. QueryDevice stores the Bluetooth address, which
 * FillIdentityRows shows as row 4.
 */
#include "readers/TalvorBluetoothReader.h"

#include "model/image/ConfigImageDecoder.h"
#include "model/items/ConfigGroupSet.h"
#include "model/items/ConfigSender.h"
#include "model/items/EEPROMLocation.h"
#include "model/items/ParamGroup.h"
#include "model/readers/ReaderHost.h"
#include "ui/GroupRows.h"

#include <array>
#include <vector>

using readerkit::Table;
using namespace talvorbtcat;

namespace {

// A negative firstBit means the whole byte at offset; otherwise bits firstBit to lastBit of that
// byte, e.g. {fileName, 60, 4, 7} reads bits 4 to 7 of byte 60.
std::unique_ptr<CEEPROMLocation> MakeLocation(const Location& where)
{
    if (where.firstBit < 0)
        return std::make_unique<CByteLocation>(where.offset);
    return std::make_unique<CBitFieldLocation>(where.offset, static_cast<std::uint8_t>(where.firstBit),
                                               static_cast<std::uint8_t>(where.lastBit));
}

} // namespace

CTalvorBluetoothReader::CTalvorBluetoothReader(int pdf, int softwareRelease, int classType,
                                               std::unique_ptr<CReaderSetup> setup)
    : CTalvorBaseStation(pdf, -1, softwareRelease, classType, std::move(setup))
{
    // Items are defined first, since the lines below set character sets, locations, pages and
    // group membership on them.
    readerkit::DefineItems(*this, Table(kItems));
    friendlyName.Define(kFriendlyName);
    friendlyName.SetCharSet(CTextParamItem::Printable);
    friendlyName.SetFillChar(' ');
    remoteDeviceAddress.Define(kRemoteAddress);
    remoteDeviceAddress.SetFixedLength(1);
    remoteDeviceAddress.SetCharSet(CTextParamItem::HexDigits);

    // The printer parameters go out together, "QI0" and a digit each, as many as the number
    // item says.
    printerParameters.SetPageId(Printer);
    printerParameters.SetCommandPrefix("QI0");
    printerParameters.SetHidden(1);
    for (CParamItem* parameter : {&parameter1, &parameter2, &parameter3, &parameter4})
        printerParameters.AddSubItem(parameter);
    printerParameters.SetCountItem(&zebraFormatParametersNumber);

    // Set after the base constructors, which store their own type, so the class type passed in
    // wins.
    readerType = classType;

    // The stamping and delimiter switches send QU0/QU1 and QV0/QV1 instead of the station's RU and
    // RV codes.
    readerkit::ApplyChoices(*this, Table(kRelabels));
    for (const Location& where : kLocations)
        (this->*where.item).SetLocation(MakeLocation(where));
    friendlyName.SetLocation(std::make_unique<CByteLocation>(kFriendlyNameOffset));
    remoteDeviceAddress.SetLocation(std::make_unique<CByteLocation>(kRemoteAddressOffset));
    // Moved to the RadioBT page so it lists with the Bluetooth items instead of under the removed
    // Radio group.
    beeperControlRadioResponse.SetPageId(RadioBT);

    // Removing Radio first keeps the station's radio group out of this reader; Printer and RadioBT
    // are added in its place.
    GetGroupSet().RemoveByKey(Radio);
    readerkit::AddGroups(*this, Table(kGroups));

    // Clearing the page before re-adding avoids duplicate members and makes this list's order the
    // page's order.
    GetMembers().RemovePage(RadioBT);
    for (CParamItem* member :
         {&beeperControlRadioResponse, &bluetoothRole, &autoConnection, &autoReconnection, &dataMode,
          &powerSaveTimeout, &radioProtocolTimeoutBt, static_cast<CParamItem*>(&friendlyName),
          static_cast<CParamItem*>(&remoteDeviceAddress), &transmissionRetryTimeout, &enableDataFormatting, &fileName,
          &zebraFormatParametersNumber, &parameter1, &parameter2, &parameter3, &parameter4,
          static_cast<CParamItem*>(&printerParameters)})
        GetMembers().Add(member);

    // No alternative default sets.
    defaultSet.Clear();
    // The qualified call runs this class's defaults, which include the station's, after the items
    // above are defined.
    CTalvorBluetoothReader::SetDefaults();
}

CTalvorBluetoothReader::~CTalvorBluetoothReader() = default;

void CTalvorBluetoothReader::SetDefaults()
{
    // The station's defaults first, then the Bluetooth items', and the beeper response is set to 0
    // over the inherited value.
    CTalvorBaseStation::SetDefaults();
    readerkit::InitDefaults(*this, Table(kItems));
    beeperControlRadioResponse.InitValue(0);
    // pdfFlag 1 picks the PDF name; both names are padded with spaces to the 20-character length.
    const char* name = pdfFlag == 1 ? kFriendlyNamePdf : kFriendlyNamePlain;
    friendlyName.InitText(static_cast<int>(kFriendlyNameLength), name);
    remoteDeviceAddress.InitText(kRemoteAddressLength, kNoRemoteAddress);
}

void CTalvorBluetoothReader::FillIdentityRows(ui::IGroupRows& item)
{
    // Row 4 stays empty until QueryDevice has stored an address.
    FillStationIdentity(item, kDeviceType);
    item.AddRow(4, "Address", bluetoothAddress);
}

// --- Configuration image ---------------------------------------------------------------------------

int CTalvorBluetoothReader::ApplyConfigurationImage(const std::string& hex)
{
    // On a decode failure nothing has been applied yet, so every item keeps its value.
    std::array<std::uint8_t, imagelayout::kImageSize> image{};
    if (!DecodeLocationImage(hex, image))
        return 0;
    IParamMember* const first[] = {&bluetoothRole,      &powerSaveTimeout,   &radioProtocolTimeoutBt,
                                   &dataMode,           &beeperControlRadioResponse, &autoConnection,
                                   &autoReconnection,   &enableDataFormatting, &zebraFormatParametersNumber,
                                   &parameter1,         &parameter2,         &parameter3,
                                   &parameter4,         &cradleAddressStamping};
    ApplyImageLocations(first, image);
    // The delimiter switch has no location of its own: any byte-52 value other than 255 enables
    // it, e.g. 44 gives 1, 255 gives 0.
    LoadImageValue(cradleAddressDelimiter, image[kDelimiterByte] != kNoCharacter ? 1 : 0);
    IParamMember* const then[] = {&addressDelimiterCharacter, &friendlyName, &remoteDeviceAddress, &fileName,
                                  &transmissionRetryTimeout};
    ApplyImageLocations(then, image);
    return 1;
}

// --- Device query and link ---------------------------------------------------------------------------

int CTalvorBluetoothReader::NeedsDeviceQuery(int)
{
    // The address query is wanted whatever the online flag.
    return 1;
}

std::string CTalvorBluetoothReader::AddressFromAnswer(std::string_view answer)
{
    // The prefix is optional; e.g. "TALVOR BT address : 0012AB\r\n" gives "0012AB", and an answer
    // without the prefix keeps all its other characters.
    if (answer.starts_with(kAddressPrefix))
        answer.remove_prefix(kAddressPrefix.size());
    std::string address;
    for (char c : answer)
        if (c != '\r' && c != '\n')
            address += c;
    return address;
}

void CTalvorBluetoothReader::QueryDevice(int query, int)
{
    IReaderHost* host = GetReaderHost();
    // Query 0 or no host leaves the stored address as it was.
    if (!query || !host)
        return;
    // The text ends at a line feed, a zero byte, or when nothing more comes.
    bluetoothAddress = AddressFromAnswer(host->AskDeviceLine(kAddressQuery, kAnswerLimit));
}

int CTalvorBluetoothReader::UsesInterfaceSelection()
{
    return 0;
}

void CTalvorBluetoothReader::WriteLinkSetupCommands(IConfigSender& sender)
{
    for (const char* command : kLinkSetup)
        sender.Send(command);
    // Both commands go out before a single EndCommand.
    sender.EndCommand();
}

// --- Tree ----------------------------------------------------------------------------------------------

ui::TreeHandle CTalvorBluetoothReader::InsertInterfaceNodes(ui::ITreeNodes&, ui::TreeHandle)
{
    // This reader has no interface nodes.
    return ui::TreeNone;
}

ui::TreeHandle CTalvorBluetoothReader::InsertAdvancedFormattingNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    const ui::TreeHandle advanced = CAdvancedReader::InsertAdvancedFormattingNodes(tree, parent);
    // The printer node hangs below the advanced-formatting node that the base call returns, which
    // is also what this returns.
    InsertTreeNode(tree, "ZEBRA PRINTER", talvorbasecat::kImageGroup, advanced, Printer, 0);
    return advanced;
}

ui::TreeHandle CTalvorBluetoothReader::InsertRadioSettingsNodes(ui::ITreeNodes& tree, ui::TreeHandle parent)
{
    // One node for the RadioBT page replaces the station's radio and gate nodes.
    return InsertTreeNode(tree, "RADIO PARAMETERS", talvorbasecat::kImageGroup, parent, RadioBT, 1);
}
