/*
 * Builds the Talvor USB reader on the Talvor reader's items. It swaps the interface list for the
 * USB one and maps the chosen interface to a settings kind. It loads the interface bytes of a
 * configuration image, and after connecting it asks the device for its virtual-connection bit.
 * QueryDevice hands a fresh layout to QueryVirtualConnection, which stores the same
 * virtualConnection flag that ApplyWedgeSelectionImage2 sets from an image. UpdateAvailability
 * enables the serial line settings except on USB-COM.
 */
#include "readers/TalvorUsbReader.h"

#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageTalvor.h"
#include "model/readers/ReaderHost.h"
#include "model/readers/ReaderProtocol.h"

#include <string>
#include <vector>

using readerkit::Table;
using namespace talvorusbcat;

CTalvorUsbReader::CTalvorUsbReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CTalvorReader(pdf, softwareRelease, classType, std::move(setup))
{
    // Rebuilt from nothing: the USB list shares no place with the Talvor reader's.
    kindOfInterface.Clear();
    // kInterfaceRow gives seven choices: RS232 at 0, the three keyboards at 1-3, USB-COM at 4 and
    // the two USB-IBM at 5 and 6.
    readerkit::DefineItems(*this, Table(kInterfaceRow));
}

CTalvorUsbReader::~CTalvorUsbReader() = default;

int CTalvorUsbReader::IsUsbKeyboardInterface()
{
    return kindOfInterface.GetCurrent() == kUsbKeyboard ? 1 : 0;
}

int CTalvorUsbReader::IsUsbComInterface()
{
    return kindOfInterface.GetCurrent() == kUsbCom ? 1 : 0;
}

int CTalvorUsbReader::GetInterfaceKind()
{
    const int value = kindOfInterface.GetCurrent();
    if (value == 0 || value == kUsbCom)
        return 0;
    // The keyboards 1-3 give 2, and USB-IBM 5 or 6 gives kNoSettingsKind (4).
    return value >= kFirstUsbIbm ? kNoSettingsKind : 2;
}

int CTalvorUsbReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::TalvorUsb, hex);
}

void CTalvorUsbReader::ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes)
{
    // The Talvor reader's wedge selection takes two bytes, here q0 and q3; q1 is read below for
    // the USB-COM bit.
    const std::uint8_t wedge[] = {interfaceBytes[0], interfaceBytes[3]};
    CTalvorReader::ApplyWedgeSelectionImage(keyboard, wedge);
    const int usbCom = ImageBit(interfaceBytes[1], 7);
    // Without the bit the choice is set to 0, RS232.
    LoadImageValue(kindOfInterface, usbCom ? kUsbCom : 0);
    virtualConnection = usbCom;
}

int CTalvorUsbReader::NeedsDeviceQuery(int)
{
    // Always 1, online or not; QueryDevice itself does nothing unless its query argument is
    // nonzero.
    return 1;
}

void CTalvorUsbReader::QueryDevice(int query, int)
{
    CConfigImageTalvor layout;
    QueryVirtualConnection(query, layout);
}

void CTalvorUsbReader::QueryVirtualConnection(int query, CConfigImageTalvor& layout)
{
    IReaderHost* host = GetReaderHost();
    // With no query or no host the flag keeps its value.
    if (!query || !host)
        return;
    const std::string answer = host->AskDeviceImage(std::string(ReaderProtocol::kConfigQuery));
    if (answer.empty()) {
        // The caller opens the port again for its next step.
        host->ReleaseDevicePort();
        return;
    }
    // An answer the layout cannot load also leaves the flag as it was.
    if (layout.LoadImage(answer))
        virtualConnection = layout.GetVirtualConnectionFlag();
}

void CTalvorUsbReader::UpdateAvailability()
{
    CReaderModel::UpdateAvailability();
    // The keyboard type is disabled whatever the interface.
    keyboardType.SetEnabled(0);
    // The USB virtual COM port has no line settings.
    const int lineSettings = kindOfInterface.GetCurrent() != kUsbCom ? 1 : 0;
    for (CParamItem* item : {&baudRate, &parity, &dataBits, &stopBits})
        item->SetEnabled(lineSettings);
}
