#pragma once

#include "symbology/advanced/AdvFormatPage.h"
#include "symbology/dialogs/CharListEditor.h"

// FIELD SEPARATOR n (n 1 to 5): how field n ends (a separator character, a length, the last
// field, a match character) and its up to two terminators. One class, five page tables.
class CFieldSeparatorPage : public CAdvFormatPage {
    Q_OBJECT
public:
    static constexpr int kKind = 2148;
    static constexpr int kInclude = 2149;
    static constexpr int kLength = 2150;
    static constexpr int kSeparator = 2151;
    static constexpr int kTerminators = 2152;
    static constexpr int kTerminatorCount = 2153;
    static constexpr int kAddChar = 2139;
    static constexpr int kAdd = 1942;
    static constexpr int kDeleteLast = 2142;

    // The table of field n (1 to 5).
    static const ui::DialogTemplate& Template(int field);
    static const ui::DialogTemplate& Template1() { return Template(1); }
    static const ui::DialogTemplate& Template2() { return Template(2); }
    static const ui::DialogTemplate& Template3() { return Template(3); }
    static const ui::DialogTemplate& Template4() { return Template(4); }
    static const ui::DialogTemplate& Template5() { return Template(5); }

    CFieldSeparatorPage(CAdvFormatWizard& wizard, int field);

    int Field() const { return field; }

protected:
    bool OnInitDialog() override;
    int OnWizardNext() override;

private:
    void ApplyEnableRule();
    void OnTerminatorCountChanged();
    void OnAdd();

    int field;
    int terminatorCount = 0;
    CCharListEditor terminators;
};
