#pragma once

#include "shell/dialogs/ModelParamDlg.h"

// The reading group's dialogs (group 37). The model binds its items to the controls, fills the
// lists and greys what the reader lacks; the dialogs add the operating-mode rule.

// Trigger, flash, safety time, beeper, focus and aiming (device types 0, 1, 5, 6).
class CReadingParamsDlg : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 140 };
    static constexpr int kTriggerType = 2115, kTriggerSignal = 2114, kTriggerOff = 1966;
    static constexpr int kFlashOn = 1109, kFlashOff = 1108, kReadsPerCycle = 1995, kSafetyTime = 1785;
    static constexpr int kBeeperIntensity = 1764, kBeeperTone = 1768, kFocusLevel = 1769, kFocusRange = 1770;
    static constexpr int kAiming = 1996, kDefault = 1085, kIcon = 1084;

    static const ui::DialogTemplate& Template();
    explicit CReadingParamsDlg(QWidget* parent = nullptr);

protected:
    int Exchange(CReaderModel& model, int save) override;
};

// Hand-held and stand operating modes (device types 2, 4, 9, 11, 14).
class CReadingModesDlg : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 229 };
    static constexpr int kOperatingMode = 1754, kHandHeldMode = 1753, kStandMode = 1755, kSafetyTime = 1785;
    static constexpr int kBeepType = 1766, kBeepIntensity = 1764, kBeepTone = 1768, kBeepLength = 1770;
    static constexpr int kReadsPerCycle = 1995, kTriggerSignal = 2114, kTriggerOff = 1966;
    static constexpr int kSpotDuration = 1773, kPdfIntensity = 1774, kFlashOn = 1787, kFlashOff = 1789;
    static constexpr int kDefault = 1748, kIcon = 1084;

    static const ui::DialogTemplate& Template();
    explicit CReadingModesDlg(QWidget* parent = nullptr);

    // Greys the mode list the chosen operating mode does not use.
    void ApplyOperatingModeRule();

protected:
    int Exchange(CReaderModel& model, int save) override;
    void AfterLoad(CReaderModel& model) override;
};

// The PDF reader's operating mode and beeper (device type 8).
class CPdfReadingParamsDlg : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 442 };
    static constexpr int kOperatingMode = 1753, kPdfIntensity = 1774, kBeepType = 1766;
    static constexpr int kBeepIntensity = 1764, kBeepTone = 1768, kBeepLength = 1770, kIcon = 1084;

    static const ui::DialogTemplate& Template();
    explicit CPdfReadingParamsDlg(QWidget* parent = nullptr);

protected:
    int Exchange(CReaderModel& model, int save) override;
};
