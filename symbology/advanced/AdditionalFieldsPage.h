#pragma once

#include "symbology/advanced/AdvFormatPage.h"
#include "symbology/dialogs/CharListEditor.h"

// ADDITIONAL FIELDS: two fixed fields of up to six characters each that the format can send
// besides the fields of the data.
class CAdditionalFieldsPage : public CAdvFormatPage {
    Q_OBJECT
public:
    enum { IDD = 217 };
    // Per fixed field (0 first, 1 second): length combo, characters, add combo, add, delete.
    static constexpr int kLength[2] = {1620, 1621};
    static constexpr int kChars[2] = {2154, 2156};
    static constexpr int kAddChar[2] = {1579, 1580};
    static constexpr int kAdd[2] = {1941, 1942};
    static constexpr int kDeleteLast[2] = {2155, 2157};

    static const ui::DialogTemplate& Template();

    explicit CAdditionalFieldsPage(CAdvFormatWizard& wizard);

protected:
    bool OnInitDialog() override;
    int OnWizardNext() override;

private:
    void OnLengthChanged(int k);
    void OnAdd(int k);
    void ShowLists();

    CCharListEditor lists[2];
    int lengths[2] = {0, 0};
};
