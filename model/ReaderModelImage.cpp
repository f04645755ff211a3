// Configuration image appliers, device query, availability and serial settings of a reader model.
#include "model/ReaderModel.h"

// At this level the text is not read, and the result is always 1.
int CReaderModel::ApplyConfigurationImage(const std::string&)
{
    return 1;
}

int CReaderModel::ApplyGunConfigurationImage(const std::string&)
{
    return 1;
}

// Each byte applier from here on ignores its arguments and leaves the model's parameters as they
// are.
void CReaderModel::ApplyExtraOptionsImage(Bytes) {}

void CReaderModel::ApplyDecodingImage(Bytes) {}

void CReaderModel::ApplyPenImage(Bytes) {}

void CReaderModel::ApplyWedgeImage(Bytes) {}

void CReaderModel::ApplyDataFormatFlagsImage(Bytes) {}

void CReaderModel::ApplySerialExtrasImage(Bytes) {}

void CReaderModel::ApplyDataFormatFlagsImage2(Bytes) {}

void CReaderModel::ApplyCodeIdentifierImage(Bytes) {}

void CReaderModel::ApplyCodeSelectionImage2(Bytes) {}

void CReaderModel::ApplyCustomCodeIdImage(Bytes) {}

void CReaderModel::ApplyReplacementImage(Bytes) {}

void CReaderModel::ApplyHeadersTerminatorsImage(Bytes) {}

void CReaderModel::ApplySerialExtrasImage2(Bytes) {}

void CReaderModel::ApplySerialImage2(Bytes) {}

void CReaderModel::ApplyPackedSerialImage(Bytes) {}

void CReaderModel::ApplySerialImage(Bytes) {}

void CReaderModel::ApplyPackedSerialImage2(Bytes) {}

void CReaderModel::ApplyReadingImage2(Bytes) {}

void CReaderModel::ApplyReadingImage(Bytes) {}

void CReaderModel::ApplyBeeperImage(Bytes) {}

void CReaderModel::ApplyBeeperImage2(Bytes) {}

void CReaderModel::ApplyInterfaceKindImage3(Bytes) {}

void CReaderModel::ApplyInterfaceKindImage2(Bytes) {}

void CReaderModel::ApplyInterfaceKindImage(Bytes) {}

void CReaderModel::ApplyInterfaceKindImage4(Bytes) {}

void CReaderModel::ApplyWordImage(Bytes) {}

void CReaderModel::ApplyWordFieldsImage(Bytes) {}

void CReaderModel::ApplyCodeSelectionImage(Bytes) {}

void CReaderModel::ApplyAimingImage(Bytes) {}

void CReaderModel::ApplyCodeSelectionFamiliesImage(Bytes) {}

void CReaderModel::ApplyWedgeSelectionImage2(Bytes, Bytes) {}

void CReaderModel::ApplyWedgeSelectionImage(Bytes, Bytes) {}

void CReaderModel::ApplyAdvancedFormatsImage(Bytes, Bytes) {}

void CReaderModel::ApplyReadingImage3(Bytes, Bytes) {}

void CReaderModel::ApplyNationalityImage(Bytes, Bytes) {}

void CReaderModel::ApplyFieldIdentifiersImage(Bytes, int, int) {}

// 0 here means no device query is needed, and QueryDevice does nothing.
int CReaderModel::NeedsDeviceQuery(int)
{
    return 0;
}

void CReaderModel::QueryDevice(int, int) {}

void CReaderModel::UpdateAvailability() {}

// Each configuration load ends by recomputing availability, which at this level changes nothing.
void CReaderModel::OnConfigurationLoaded()
{
    UpdateAvailability();
}

// The default serial settings are 9600 baud and 8 data bits, with parity and stop bits both
// returned as code 0.
int CReaderModel::GetSerialBaud()
{
    return 9600;
}

int CReaderModel::GetSerialParity()
{
    return 0;
}

int CReaderModel::GetSerialStopBits()
{
    return 0;
}

int CReaderModel::GetSerialDataBits()
{
    return 8;
}
