#pragma once

#include "symbology/advanced/AdvFormatPage.h"

// DIVIDE CODE: into how many fields (1 to 5) the format divides the data.
class CDivideCodePage : public CAdvFormatPage {
    Q_OBJECT
public:
    enum { IDD = 214 };
    static constexpr int kFirstRadio = 2143; // "Divide Code into 1 Field" ... 2147 five fields
    static constexpr int kRadios = 5;

    static const ui::DialogTemplate& Template();

    explicit CDivideCodePage(CAdvFormatWizard& wizard);

protected:
    bool OnInitDialog() override;
    int OnWizardNext() override;
};
