#include "readers/TalvorUsbReader.h"

#include "link/ConfigTransfer.h"
#include "link/ReaderProtocol.h"
#include "link/SerialPort.h"
#include "link/TransferDocument.h"
#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageTalvor.h"

#include <string>
#include <vector>

using readerkit::Table;
using namespace talvorusbcat;

CTalvorUsbReader::CTalvorUsbReader(int pdf, int softwareRelease, int classType, std::unique_ptr<CReaderSetup> setup)
    : CTalvorReader(pdf, softwareRelease, classType, std::move(setup))
{
    // Rebuilt from nothing: the USB list shares no place with the Talvor reader's.
    kindOfInterface.Clear();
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
    return value >= kFirstUsbIbm ? kNoSettingsKind : 2;
}

int CTalvorUsbReader::ApplyConfigurationImage(const std::string& hex)
{
    return ApplyImageLayout(*this, ImageModelLine::TalvorUsb, hex);
}

void CTalvorUsbReader::ApplyWedgeSelectionImage2(Bytes keyboard, Bytes interfaceBytes)
{
    const std::uint8_t wedge[] = {interfaceBytes[0], interfaceBytes[3]};
    CTalvorReader::ApplyWedgeSelectionImage(keyboard, wedge);
    const int usbCom = ImageBit(interfaceBytes[1], 7);
    LoadImageValue(kindOfInterface, usbCom ? kUsbCom : 0);
    virtualConnection = usbCom;
}

int CTalvorUsbReader::NeedsDeviceQuery(int)
{
    return 1;
}

void CTalvorUsbReader::QueryDevice(int query, int)
{
    CConfigImageTalvor layout;
    QueryVirtualConnection(query, layout);
}

void CTalvorUsbReader::QueryVirtualConnection(int query, CConfigImageTalvor& layout)
{
    ITransferDocument* document = GetTransferDocument();
    if (!query || !document)
        return;
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    CSerialPort& port = document->SerialPort();
    std::string answer;
    if (transfer.ReadAnswer(port, 0, answer, std::string(ReaderProtocol::kConfigQuery)) == 0) {
        // The caller opens the port again for its next step.
        if (port.IsOpen())
            port.Close();
        return;
    }
    if (layout.LoadImage(answer))
        virtualConnection = layout.GetVirtualConnectionFlag();
}

void CTalvorUsbReader::UpdateAvailability()
{
    CReaderModel::UpdateAvailability();
    keyboardType.SetEnabled(0);
    // The USB virtual COM port has no line settings.
    const int lineSettings = kindOfInterface.GetCurrent() != kUsbCom ? 1 : 0;
    for (CParamItem* item : {&baudRate, &parity, &dataBits, &stopBits})
        item->SetEnabled(lineSettings);
}
