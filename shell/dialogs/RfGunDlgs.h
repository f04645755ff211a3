/*
 * Declares the radio gun system's four parameter dialogs on top of CModelParamDlg. Each has its
 * resource id, its control ids and a static Template() returning the layout defined in the source.
 * All four override Exchange. The cradle, display and operating dialogs also override AfterLoad to
 * reapply their enable rules, and the display dialog fills its key lists in OnInitDialog. Only the
 * cradle dialog holds state of its own: its two character-list editors.
 */
#pragma once

#include "shell/dialogs/ModelParamDlg.h"
#include "symbology/dialogs/CharListEditor.h"

// The radio gun system's dialogs: cradle (group 4), gun operating (9) and gun reading (10)
// parameters, and the gun display of a cordless model (7).

// Header and terminator are edited as character lists up to the model's maximum lengths.
class CRfCradlePar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 236 };
    static constexpr int kHeader = 1931, kAddHeader = 1954, kDeleteHeader = 1935, kHeaderChar = 1937;
    static constexpr int kTerminator = 1933, kAddTerminator = 1955, kDeleteTerminator = 1939;
    // kTerminatorChar and kGunDelimiter share 1580 and 1581 with CRfGunDisplayPar's center and
    // right keys, and kCradleDelimiter shares 1951 with CRfGunOpPar's kDelimiterOn, so ids repeat
    // between dialogs.
    static constexpr int kTerminatorChar = 1580, kBattery = 1946, kFieldbus = 1949, kGunStamping = 1938;
    static constexpr int kGunDelimiterOn = 1948, kGunDelimiter = 1581, kCradleStamping = 1940;
    static constexpr int kCradleDelimiterOn = 1950, kCradleDelimiter = 1951;

    static const ui::DialogTemplate& Template();
    explicit CRfCradlePar(QWidget* parent = nullptr);

    // Const access to the codes as edited, including additions and deletions made since loading.
    const CCharListEditor& HeaderList() const { return header; }
    const CCharListEditor& TerminatorList() const { return terminator; }

protected:
    int Exchange(CReaderModel& model, int save) override;
    void AfterLoad(CReaderModel& model) override;

private:
    void Add(CCharListEditor& list, int comboId, int limit);
    void DeleteLast(CCharListEditor& list);
    void ShowLists();
    void ApplyDelimiterRules();
    void FieldbusChanged();

    // Loaded from the model in AfterLoad and changed by Add and DeleteLast; ShowLists writes them
    // into kHeader and kTerminator.
    CCharListEditor header;
    CCharListEditor terminator;
};

// Display settings of a cordless gun, where the keypad check box greys the three key lists.
class CRfGunDisplayPar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 252 };
    static constexpr int kFontSize = 1977, kTimeout = 1991, kContrast = 1979, kMode = 1981;
    static constexpr int kBacklight = 1983, kKeypad = 1985, kLeftKey = 2001, kCenterKey = 1580;
    static constexpr int kRightKey = 1581;

    static const ui::DialogTemplate& Template();
    explicit CRfGunDisplayPar(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    int Exchange(CReaderModel& model, int save) override;
    void AfterLoad(CReaderModel& model) override;

private:
    void ApplyKeypadRule();
};

class CRfGunOpPar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 237 };
    static constexpr int kCodeIdentifier = 1996, kStampingFormat = 1997, kDelimiterOn = 1951;
    static constexpr int kDelimiter = 1998, kRadioTimeout = 1999, kAckFromHost = 1956;

    static const ui::DialogTemplate& Template();
    explicit CRfGunOpPar(QWidget* parent = nullptr);

protected:
    int Exchange(CReaderModel& model, int save) override;
    void AfterLoad(CReaderModel& model) override;

private:
    void ApplyDelimiterRule();
};

class CRfGunReadPar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 238 };
    static constexpr int kTriggerSignal = 1962, kTriggerTimeout = 1966, kReadsPerCycle = 1995;
    static constexpr int kSafetyTime = 1785, kPowerOffTimeout = 1786, kSingleStore = 1967;
    static constexpr int kBeeperIntensity = 1764, kBeeperTone = 1768, kTransmissionBeep = 1971;

    static const ui::DialogTemplate& Template();
    explicit CRfGunReadPar(QWidget* parent = nullptr);

protected:
    int Exchange(CReaderModel& model, int save) override;
};
