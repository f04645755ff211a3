/*
 * Declares the radio, identity and network dialog classes with their control ids and the
 * CModelParamDlg hooks each overrides.
 */
#pragma once

#include "shell/dialogs/ModelParamDlg.h"
#include "symbology/dialogs/CharListEditor.h"

// The radio parameters of a reader (group 73), the cradle-and-gun identity (group 3) and the
// network of a base station (group 80).

class CTalvorRadioPage : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 240 };
    static constexpr int kCradleAddress = 2012, kGunAddress = 2013, kGunDestination = 2014;
    static constexpr int kProtocolTimeout = 2010, kPowerOffTimeout = 2011, kBatteryType = 1946;
    static constexpr int kBeeperControl = 1948, kSingleStore = 1949, kTransmissionMode = 1952;
    static constexpr int kTransmissionModeLabel = 2027;
    // kBatchMode and its label are the controls that OnShowWindow hides below kBatchModeRelease.
    static constexpr int kBatchMode = 1579, kBatchModeLabel = 2218, kDefault = 1748, kPicture = 1084;
    // Readers from this release on have the batch mode.
    static constexpr int kBatchModeRelease = 200;

    static const ui::DialogTemplate& Template();
    explicit CTalvorRadioPage(QWidget* parent = nullptr);

protected:
    int Exchange(CReaderModel& model, int save) override;
    void OnShowWindow() override;
    // A refused radio store keeps the page open with the address warning; without a current model,
    // OK does nothing.
    bool UsesStoreAnswer() const override { return true; }
    RefusalMessage Refusal() const override { return {"Check the Radio Addresses", "Attention"}; }
    bool ClosesWithoutModel() const override { return false; }
};

class CCradleGunIdentityDlg : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 497 };
    static constexpr int kCradleLabel = 2212, kCradleMode = 1579, kCradleCheck = 2214;
    static constexpr int kGunLabel = 2213, kGunMode = 1580, kGunCheck = 1605, kIcon = 1084;

    static const ui::DialogTemplate& Template();
    explicit CCradleGunIdentityDlg(QWidget* parent = nullptr);

protected:
    int Exchange(CReaderModel& model, int save) override;
    // Keeps the default answer handling: OK closes whatever the store returns, and also closes
    // without a model.
    bool OnInitDialog() override;
};

// Headers and terminators of the master cradle are edited as lists of at most 8 characters,
// codes 0-127, shown as "[" name "]" per character.
class CNetworkDlg : public CModelParamDlg {
    Q_OBJECT
public:
    enum { IDD = 501 };
    static constexpr int kBaudRate = 1878, kWarning = 1617, kFrameHole = 1620, kFrameHoleLabel = 1619;
    static constexpr int kMinAddress = 2219, kMaxAddress = 1541, kHeaders = 2223, kAddHeader = 2220;
    static constexpr int kDeleteHeader = 2221, kHeaderChar = 2222, kTerminators = 2152, kAddTerminator = 1942;
    static constexpr int kDeleteTerminator = 2224, kTerminatorChar = 2140, kIcon = 1084;
    // kLimit caps each list at 8 characters, and kLastChar is the highest code a combo selection
    // may add.
    static constexpr int kLimit = 8, kLastChar = 127;

    static const ui::DialogTemplate& Template();
    explicit CNetworkDlg(QWidget* parent = nullptr);

    // Read-only views of the two lists as edited so far in this dialog.
    const CCharListEditor& Headers() const { return headers; }
    const CCharListEditor& Terminators() const { return terminators; }

protected:
    int Exchange(CReaderModel& model, int save) override;
    void AfterLoad(CReaderModel& model) override;
    // Store refusals keep the dialog open with a data warning, but OK without a model still
    // closes, since ClosesWithoutModel keeps its default.
    bool UsesStoreAnswer() const override { return true; }
    RefusalMessage Refusal() const override { return {"Check the Data", "Attention"}; }

private:
    void Add(CCharListEditor& list, int comboId);
    void DeleteLast(CCharListEditor& list);
    void ShowLists();

    // Each list is built with the 8-character limit, and its contents persist across shows of the
    // same dialog object.
    CCharListEditor headers{kLimit};
    CCharListEditor terminators{kLimit};
    // Set false by the first AfterLoad, so the combos are filled and the lists parsed once per
    // dialog object.
    bool firstShow = true;
};
