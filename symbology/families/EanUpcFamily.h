#pragma once

#include "symbology/families/CodeFamily.h"

// EAN/UPC: the member (single choice) decides which of EAN 8, EAN 13, UPC E and UPC A it
// covers; only those get a check-digit transmission choice (general options, one pair per
// symbology). Family options: four conversions and, on most readers, an ISBN/ISSN choice.
class CEanUpcFamily : public CCodeFamily {
public:
    CEanUpcFamily();

    void InitOptions() override;
    int Exchange(ui::IDialogControls& dialog, int save) override;
    void AppendCommands(IConfigSender& sender) override;
    void OnMembersChanged(ui::IDialogControls& dialog) override;
    void OnGeneralOptionsChanged(ui::IDialogControls& dialog) override;
    void OnFamilyOptionsChanged(ui::IDialogControls& dialog) override;
    void LoadFromImage(int members, int low, int high, int minLength, int maxLength) override;
    // The check-digit transmission byte.
    void LoadImageExtraA(int value) override;
    // The ISBN/ISSN byte.
    void LoadImageExtraB(int value) override;

    // The reader has the four ISBN/ISSN rows.
    bool HasIsbnRows() const;

protected:
    std::vector<const CParamItem*> SummaryRows() const override;
    std::vector<CParamItem*> XmlParams() override;

private:
    // Symbologies of the chosen member (0 when none is chosen).
    int MemberMask() const;
};
