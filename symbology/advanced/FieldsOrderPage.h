#pragma once

#include "symbology/advanced/AdvFormatPage.h"

#include <vector>

// FIELDS ORDER TRANSMISSION: which fields go out in which order, and whether the standard
// formatting applies. The last page: Finish stores the wizard.
class CFieldsOrderPage : public CAdvFormatPage {
    Q_OBJECT
public:
    enum { IDD = 218 };
    static constexpr int kTransmitCount = 1579;
    static constexpr int kOrder = 2157;
    static constexpr int kUp = 2060;
    static constexpr int kDown = 2061;
    static constexpr int kAdd = 2235;
    static constexpr int kRestore = 2236;
    static constexpr int kRemove = 2237;
    static constexpr int kStandard = 1637;
    static constexpr int kMaxFields = 7;

    static const ui::DialogTemplate& Template();

    explicit CFieldsOrderPage(CAdvFormatWizard& wizard);

    const std::vector<int>& Order() const { return order; }

protected:
    void OnSetActive() override;
    bool OnWizardFinish() override;

private:
    // The fields in use in ascending order: 1 to the field count, then the fixed fields.
    std::vector<int> ExpectedOrder() const;
    void Redraw(int selected = -1);
    void Move(int step);
    void OnAdd();
    void OnRestore();
    void OnRemove();
    void SelectLastTransmitCount();

    std::vector<int> order;
};
