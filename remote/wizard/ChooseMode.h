#pragma once

#include "remote/wizard/WizardPage.h"

// "CHOOSE MODE ...": the first page of the connection wizard, one radio button per
// connection mode, each with a hint label.
class CChooseMode : public CInitWizardPage {
    Q_OBJECT
public:
    enum { IDD = 425 };
    static const ui::DialogTemplate& Template();
    // Radio buttons of modes 0..4, in order.
    static constexpr int kFirstRadio = 1547;
    static constexpr int kAutoLabel = 2180;
    static constexpr int kManualLabel = 2181;
    static constexpr int kListenLabel = 2182;
    static constexpr int kRemoteLabel = 2183;
    static constexpr int kFileLabel = 2184;

    CChooseMode();

    // The radio group's value, -1 when none is set.
    int GetMode() const;
    void SetMode(int mode);

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
};
