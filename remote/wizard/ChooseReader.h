#pragma once

#include "remote/wizard/WizardPage.h"

class QListWidget;

// "Select Reader ...": the devices of "Devices.cfg" with their pictures, for manual mode.
class CChooseReader : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 473 };
    static const ui::DialogTemplate& Template();
    static constexpr int kReaderList = 2208;
    static constexpr int kTriggerCheck = 2049;
    // Side of the list's pictures, in pixels.
    static constexpr int kPictureSide = 55;
    // The factory builds device kinds 0 to 19.
    static constexpr int kLastDeviceKind = 19;

    CChooseReader();

    QListWidget& List() const;

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    void OnSelectionChanged();
    void ScrollToRemembered();
    void FitNames();

    // Room between the cells of the list, in pixels.
    static constexpr int kCellGap = 10;

    int deviceKind = 0;
    int readerCharacter = 0;
    int triggerChoice = 0;
};
