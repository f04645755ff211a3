#pragma once

#include "readers/VeyraModem.h"

#include <memory>

// The radio card, device type 12: a plug-in radio unit with the radio modem's parameter set
// (it is built as class type 7, so its code-identifier table and item lists are the modem's).
// It differs in its identity text, its system-mode default (VEYRA-System), no nationality query
// (it stays European) and no interface-selection command.
class CRadioCard : public CVeyraModem {
public:
    CRadioCard(int pdf, int softwareRelease, int classType, int programmingRequest,
               std::unique_ptr<CReaderSetup> setup);
    ~CRadioCard() override;

    void SetDefaults() override;
    void FillIdentityRows(ui::IGroupRows& item) override;
    int NeedsDeviceQuery(int online) override;
    int UsesInterfaceSelection() override;
};

namespace radiocardcat {

inline constexpr int kCardType = 12;
inline constexpr int kSystemMode = 1; // "Receive/Transmit in VEYRA-System mode"

} // namespace radiocardcat
