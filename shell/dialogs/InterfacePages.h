#pragma once

#include "shell/dialogs/ModelParamDlg.h"
#include "ui/qt/PropertyPage.h"

#include <span>

class CReaderModel;

// Base of the pages of the device interface sheet. A page loads its controls from the current
// model once, when it is first activated, and stores them when the sheet's OK is pressed, for the
// interface kind it belongs to. Its integer fields are checked before it is left and before
// anything is stored; a refusal keeps the sheet open on the page.
class CInterfacePage : public ui::qt::PropertyPage {
    Q_OBJECT
public:
    // The exchange's page numbers.
    static constexpr int kSelectionPage = -1, kSerialPage = 0, kPenPage = 1, kWedgePage = 2, kModemPage = 3;
    // Stores on OK whatever the interface kind is.
    static constexpr int kAnyKind = -1;

    CInterfacePage(const ui::DialogTemplate& dialog, int page, int kind,
                   std::span<const IntegerFieldSpec> integerFields = {}, QWidget* parent = nullptr);

    int PageNumber() const { return page_; }
    bool IsLoaded() const { return loaded_; }

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool OnApply() override;
    // After the load: the page's enable rules.
    virtual void AfterLoad() {}
    // A store the model refused: the page's message, if it has one.
    virtual void Refused() {}

private:
    bool CheckIntegerFields();

    int page_;
    int kind_;
    std::span<const IntegerFieldSpec> integerFields_;
    bool loaded_ = false;
};

class CSelectInterfacePage : public CInterfacePage {
    Q_OBJECT
public:
    enum { IDD = 168 };
    static constexpr int kInterface = 1579, kRs232 = 1014, kPen = 1547, kWedge = 1548;
    static const ui::DialogTemplate& Template();
    explicit CSelectInterfacePage(QWidget* parent = nullptr);
};

class CPenInterfacePage : public CInterfacePage {
    Q_OBJECT
public:
    enum { IDD = 170 };
    static constexpr int kDelay = 1745, kDelayLabel = 1743, kConversion = 2116, kConversionLabel = 1744;
    static constexpr int kOutputLevel = 2112, kIdleLevel = 2113, kPulse = 2114, kOverflow = 2115, kIcon = 1084;
    static const ui::DialogTemplate& Template();
    explicit CPenInterfacePage(QWidget* parent = nullptr);
};

class CRS232InterfacePage : public CInterfacePage {
    Q_OBJECT
public:
    enum { IDD = 138 };
    static constexpr int kBaudRate = 1878, kDataBits = 1880, kStopBits = 1881, kParity = 1879;
    static constexpr int kHandshaking = 1882, kCharDelay = 1745, kRxTimeout = 1066, kFifo = 2204;
    static constexpr int kAckNack = 1579, kLock = 2085, kLockEnable = 1883, kLockDisable = 1884;
    static constexpr int kRadioRxLock = 1885, kSleep = 2237, kSleepEnable = 1617, kSleepDisable = 1620;
    static const ui::DialogTemplate& Template();
    explicit CRS232InterfacePage(QWidget* parent = nullptr);

    // Trigger-lock and sleep characters follow their check boxes.
    void ApplyEnableRules();

protected:
    void AfterLoad() override { ApplyEnableRules(); }
    void Refused() override;
};

class CWedgeInterfacePage : public CInterfacePage {
    Q_OBJECT
public:
    enum { IDD = 169 };
    static constexpr int kInterface = 1863, kKeyboardType = 1896, kNationality = 1897, kCapsLock = 1898;
    static constexpr int kNumLock = 1899, kCodeDelay = 1900, kCharDelay = 1901, kControlChars = 1902;
    static constexpr int kCapsAuto = 1904, kIcon = 1084;
    static const ui::DialogTemplate& Template();
    explicit CWedgeInterfacePage(QWidget* parent = nullptr);
};

// The radio modem's and radio card's second tab: frame packing.
class CModemRs232Page : public CInterfacePage {
    Q_OBJECT
public:
    enum { IDD = 498 };
    static constexpr int kFramePacking = 1579;
    static const ui::DialogTemplate& Template();
    explicit CModemRs232Page(QWidget* parent = nullptr);
};
