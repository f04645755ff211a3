#pragma once

#include "symbology/advanced/AdvFormatPage.h"
#include "symbology/dialogs/CharListEditor.h"

// MATCH CODE: which codes the format takes (code type, code length) and the up to four
// characters the data must hold at a position.
class CMatchCodePage : public CAdvFormatPage {
    Q_OBJECT
public:
    enum { IDD = 213 };
    static constexpr int kCodeType = 2136;
    static constexpr int kCodeLength = 2137;
    static constexpr int kPosition = 2138;
    static constexpr int kAddChar = 2139;
    static constexpr int kMatchChars = 2140;
    static constexpr int kMatchLength = 2141;
    static constexpr int kAdd = 1942;
    static constexpr int kDeleteLast = 2142;

    static const ui::DialogTemplate& Template();

    explicit CMatchCodePage(CAdvFormatWizard& wizard);

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnMatchLengthChanged();
    void OnAdd();

    CCharListEditor chars;
    int matchLength = 0;
};
