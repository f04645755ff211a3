#pragma once

#include "remote/wizard/WizardPage.h"

#include <string>

// "Select Button/Trigger": the reader found on the serial port (and the gun on a cradle or
// charger) with its picture; the trigger choice, and for an identity answer shared by
// several devices the exact device.
class CSelectTriggerPage : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 225 };
    static const ui::DialogTemplate& Template();
    static constexpr int kTriggerCheck = 2048;
    static constexpr int kDeviceList = 2050;
    static constexpr int kSummaryEdit = 1613;
    static constexpr int kDeviceLabel = 2051;
    // Where the device and the gun are drawn (pixels from the page's top).
    static constexpr int kDeviceTop = 40;
    static constexpr int kGunTop = 130;

    CSelectTriggerPage();

    // The name drawn in the upper place.
    std::string ShownDeviceName() const;
    const std::string& ChosenDevice() const { return chosenDevice; }

protected:
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnDeviceChosen();
    void SetCheckFromTrigger(int trigger);
    bool SharesItsAnswer() const;

    int triggerChoice = 0;
    std::string chosenDevice;
    int chosenCharacter = 0;
};
