/*
 * Builds the radio card on the Veyra modem. It replaces the stored type code and the system-mode
 * default, gives its own identity text, and answers 0 to the device query and to interface
 * selection.
 */
#include "readers/RadioCard.h"

CRadioCard::CRadioCard(int pdf, int softwareRelease, int classType, int programmingRequest,
                       std::unique_ptr<CReaderSetup> setup)
    : CVeyraModem(pdf, softwareRelease, classType, std::move(setup), programmingRequest)
{
    // This runs after the modem's constructor, so the stored type is 12 whatever classType was
    // passed.
    readerType = radiocardcat::kCardType;
    CRadioCard::SetDefaults();
}

CRadioCard::~CRadioCard() = default;

void CRadioCard::SetDefaults()
{
    CVeyraModem::SetDefaults();
    sendToVeyraGate.InitValue(radiocardcat::kSystemMode);
}

void CRadioCard::FillIdentityRows(ui::IGroupRows& item)
{
    readerkit::FillIdentity(*this, item, veyracat::kIdentity, "OV Saltrin");
}

int CRadioCard::NeedsDeviceQuery(int)
{
    return 0;
}

int CRadioCard::UsesInterfaceSelection()
{
    return 0;
}
