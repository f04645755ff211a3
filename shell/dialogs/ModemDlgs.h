/*
 * Declares the modem dialog classes, each with its control ids, its template accessor and the
 * CModelParamDlg hooks it overrides.
 */
#pragma once

#include "shell/dialogs/ModelParamDlg.h"

// The radio modem's and radio card's address, code-formatting and advanced dialogs (groups 75
// to 77) and the radio gate dialog (group 79).

class CVeyraGatePar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 387 };
    static constexpr int kCommunication = 1579, kMinAddress = 2013, kMaxAddress = 2023, kIcon = 1084;
    // Inclusive range that both address edits are checked against in kGateFields.
    static constexpr int kAddressMin = 1, kAddressMax = 1999;

    static const ui::DialogTemplate& Template();
    explicit CVeyraGatePar(QWidget* parent = nullptr);

protected:
    // The gate dialog keeps the default answer handling: no store answer is read, and OK without a
    // model closes.
    int Exchange(CReaderModel& model, int save) override;
    void AfterLoad(CReaderModel& model) override;

private:
    // Enables the two address edits unless Communication has index 0; it runs after each load and
    // on every selection change.
    void ApplyGateRule();
};

class CModemCodeFormatPar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 435 };
    static constexpr int kCodeLength = 1579, kHeaderPosition = 1952, kIcon = 1084;

    static const ui::DialogTemplate& Template();
    explicit CModemCodeFormatPar(QWidget* parent = nullptr);

protected:
    // Keeps all CModelParamDlg defaults: the store's answer is ignored and OK closes even without
    // a model.
    int Exchange(CReaderModel& model, int save) override;
};

// The icons of a radio modem (2235) and of a radio card (2234) share one place.
class CModemAdvancedPar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 436 };
    static constexpr int kTimeout = 2194, kTransmission = 1952, kAckNack = 2197, kSystem = 2198;
    static constexpr int kSingleStore = 1949, kBeacon = 1950, kBaudRate = 1951, kCardIcon = 2234;
    static constexpr int kModemIcon = 2235;

    static const ui::DialogTemplate& Template();
    explicit CModemAdvancedPar(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnShowWindow() override;
    int Exchange(CReaderModel& model, int save) override;
    // A refused store keeps the dialog open with this warning, and OK without a current model does
    // nothing.
    bool UsesStoreAnswer() const override { return true; }
    RefusalMessage Refusal() const override { return {"Please check the parameters", "Orvane Quendrix"}; }
    bool ClosesWithoutModel() const override { return false; }
};

class CModemAddressPar : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 434 };
    static constexpr int kModemAddress = 2187, kModemLabel = 2188, kMinAddress = 2189, kMinLabel = 2190;
    static constexpr int kMaxAddress = 2191, kMaxLabel = 2192, kCardIcon = 2234, kModemIcon = 2235;

    static const ui::DialogTemplate& Template();
    explicit CModemAddressPar(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnShowWindow() override;
    int Exchange(CReaderModel& model, int save) override;
    // Same refusal handling as the advanced dialog, with a warning about the address range.
    bool UsesStoreAnswer() const override { return true; }
    RefusalMessage Refusal() const override { return {"Check the range of the addresses", "Attention"}; }
    bool ClosesWithoutModel() const override { return false; }
};
