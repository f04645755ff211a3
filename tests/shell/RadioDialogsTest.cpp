// The radio, cradle, gun, network, gate and radio modem dialogs on models made by the device
// factory, opened through their group items: an edit is stored on OK and forgotten on Cancel; a
// refused entry keeps the dialog open with its message and stores nothing.
#include "model/readers/ReaderFactory.h"
#include "readers/RadioGunSystem.h"
#include "readers/ReaderCatalogue.h"
#include "readers/VorskBaseStation.h"
#include "shell/dialogs/ModemDlgs.h"
#include "shell/dialogs/RadioDlgs.h"
#include "shell/dialogs/RfGunDlgs.h"
#include "shell/views/GroupSettingsItems.h"
#include "tests/symbology/dialogs/ModelDialogFixture.h"
#include "ui/qt/BalloonTip.h"
#include "ui/qt/HintLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// An edit made on the open dialog, whatever its class.
using Edit = std::function<void(ui::qt::ControlTable&)>;

// Each builder returns an edit that captures its arguments by value, so the edit can be stored in
// a case table and run later on any dialog. Text sets the text of the control with that id.
Edit Text(int id, const char* text)
{
    return [=](ui::qt::ControlTable& dlg) { dlg.SetText(id, text); };
}

// Pick sets the combo's selection directly, so the dialog's rules that follow a user's change are
// not run, unlike UserPick.
Edit Pick(int id, int index)
{
    return [=](ui::qt::ControlTable& dlg) { dlg.SetCurSel(id, index); };
}

// As the user picks: the dialog's own rules follow the change.
Edit UserPick(int id, int index)
{
    return [=](ui::qt::ControlTable& dlg) { dlg.ControlAs<QComboBox>(id)->setCurrentIndex(index); };
}

// Check sets the check state of the button with that id, for example 1 for checked.
Edit Check(int id, int state)
{
    return [=](ui::qt::ControlTable& dlg) { dlg.SetCheck(id, state); };
}

// Runs two edits in order on the same dialog, so a pick that the second edit depends on is made
// first.
Edit Both(Edit first, Edit second)
{
    return [=](ui::qt::ControlTable& dlg) {
        first(dlg);
        second(dlg);
    };
}

// Builds on the model dialog fixture for its list, message boxes and change record. Every test
// installs a device type with UseType before opening a group.
class RadioDialogs : public symtest::ModelDialogTest {
protected:
    void SetUp() override
    {
        symtest::ModelDialogTest::SetUp();
        // The reader catalogue is installed for every test, since UseType makes its models through
        // the device factory.
        InstallReaderCatalogue();
    }

    CReaderModel* UseType(int type)
    {
        // Uses release 300 for both release arguments. The factory may answer null for a type, and
        // then nothing is installed and null is returned.
        std::unique_ptr<CReaderModel> model = CreateReaderModel(static_cast<unsigned>(type), 0, 300, 300, 0);
        if (!model)
            return nullptr;
        // readerType is set here because Run picks the settings item by it.
        model->readerType = type;
        CReaderModel* raw = model.get();
        // The document takes ownership of the model; the raw pointer is returned for the test to
        // read and change.
        doc->SetMainModel(std::move(model));
        return raw;
    }

    // Opens the group's dialog through its item and runs the steps on it.
    int Run(int code, const std::vector<std::function<void(CModelParamDlg&)>>& steps)
    {
        std::unique_ptr<CSettingsItem> item = CreateSettingsItem(code, doc->currentModel->readerType);
        item->Show(&list);
        test::DialogDriver driver;
        // Each step runs on one showing of the dialog. The first acts on the dialog Edit opens,
        // and a later step acts on the same dialog when a refused OK has left it open.
        for (const auto& step : steps)
            driver.Then([step] {
                auto* dlg = test::DialogDriver::Shown<CModelParamDlg>();
                ASSERT_NE(dlg, nullptr);
                step(*dlg);
            });
        const int result = driver.RunWhile([&] { return item->Edit(&list); });
        // Every step must have run, so a dialog that closed sooner than the steps expect makes the
        // test fail here.
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(steps.size()));
        return result;
    }
};

TEST_F(RadioDialogs, EditStoredOnOkForgottenOnCancel)
{
    using Ra = CTalvorRadioPage;
    using Gt = CVeyraGatePar;
    struct Case {
        const char* dialog;
        int type, code;
        Edit edit;
        Names changes;
    };
    // Device types 3, 4, 5 and 7 with their group codes. Each case's changes field holds the
    // parameter names that Changes must report after OK, in that order.
    const Case cases[] = {
        {"radio", 4, 73, Text(Ra::kCradleAddress, "12"), {"Cradle Address"}},
        {"identity", 5, 3, Check(CCradleGunIdentityDlg::kCradleCheck, 1), {"Send ZR Vorsk Identity"}},
        // The catalogue binds the edit labelled "Min" (2219) to the slave max range.
        {"network", 5, 80, Text(CNetworkDlg::kMinAddress, "3"), {"Slave Max Address Range"}},
        {"cradle", 3, 4, Pick(CRfCradlePar::kBattery, 1), {"Battery Selection"}},
        {"gun operating", 3, 9, Text(CRfGunOpPar::kRadioTimeout, "20"), {"Radio Timeout"}},
        {"gun reading", 3, 10, Text(CRfGunReadPar::kSafetyTime, "7"), {"Safety Time"}},
        {"gun display", 3, 7, Text(CRfGunDisplayPar::kTimeout, "9"), {"Display Time Out"}},
        {"gate", 4, 79, Both(UserPick(Gt::kCommunication, 1), Text(Gt::kMinAddress, "5")),
         {"Cradle Or VEYRAGATE", "Min VEYRAGATE\x99 Address"}},
        {"code format", 7, 76, Pick(CModemCodeFormatPar::kCodeLength, 1), {"Code Length TX"}},
        {"advanced", 7, 77, Text(CModemAdvancedPar::kTimeout, "5"), {"Radio Protocol Time Out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_NE(UseType(c.type), nullptr);
        // Cancel comes first. The same edit, once forgotten, leaves Changes empty, so the OK run
        // that follows starts from an unchanged model.
        EXPECT_EQ(Run(c.code, {[&](CModelParamDlg& dlg) {
                          c.edit(dlg);
                          dlg.Press(ui::IDCANCEL);
                      }}),
                  ui::IDCANCEL);
        EXPECT_TRUE(Changes().empty());
        EXPECT_EQ(Run(c.code, {[&](CModelParamDlg& dlg) {
                          c.edit(dlg);
                          dlg.Press(ui::IDOK);
                      }}),
                  ui::IDOK);
        // Only the parameters the edit touched are reported, and no message box was shown.
        EXPECT_EQ(Changes(), c.changes);
        EXPECT_EQ(boxes.Count(), 0);
    }
}

TEST_F(RadioDialogs, RefusedEntryKeepsTheDialogOpenAndStoresNothing)
{
    using Ra = CTalvorRadioPage;
    using Gt = CVeyraGatePar;
    struct Case {
        const char* dialog;
        int type, code;
        Edit edit;
        const char* text;
        const char* caption;
    };
    // Each case pairs an entry outside its range with the one message and caption the refusal
    // shows.
    const Case cases[] = {
        {"radio", 4, 73, Both(Text(Ra::kGunAddress, "7"), Text(Ra::kCradleAddress, "5000")),
         "Check the Radio Addresses", "Attention"},
        {"network", 5, 80, Text(CNetworkDlg::kMinAddress, "99999"), "Check the Data", "Attention"},
        {"gun operating", 3, 9, Text(CRfGunOpPar::kRadioTimeout, "300"), "Please enter an integer between 0 and 255.",
         "OV Quendrix"},
        {"gun reading", 3, 10, Text(CRfGunReadPar::kSafetyTime, "100"), "Please enter an integer between 0 and 99.",
         "OV Quendrix"},
        {"gun display", 3, 7, Text(CRfGunDisplayPar::kTimeout, "x"), "Please enter an integer.", "OV Quendrix"},
        {"gate", 4, 79, Both(UserPick(Gt::kCommunication, 1), Text(Gt::kMinAddress, "2500")),
         "Please enter an integer between 1 and 1999.", "OV Quendrix"},
        {"advanced", 7, 77, Text(CModemAdvancedPar::kTimeout, "50"), "Please check the parameters",
         "Orvane Quendrix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_NE(UseType(c.type), nullptr);
        // Message boxes are cleared for each case so that the count checks only this refusal.
        boxes.Clear();
        // The first step's OK is refused and the dialog stays open. The second step runs on that
        // same dialog, checks that nothing is stored yet, and cancels.
        EXPECT_EQ(Run(c.code, {[&](CModelParamDlg& dlg) {
                                   c.edit(dlg);
                                   dlg.Press(ui::IDOK);
                               },
                               [&](CModelParamDlg& dlg) {
                                   EXPECT_TRUE(Changes().empty()) << "nothing stored while open";
                                   dlg.Press(ui::IDCANCEL);
                               }}),
                  ui::IDCANCEL);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, c.text);
        EXPECT_EQ(boxes.Last().caption, c.caption);
        EXPECT_TRUE(Changes().empty());
    }
}

// The label beside the transmission mode follows its combo: off on the Talvor base, whose
// readers have no such choice, on for the Vorsk base.
TEST_F(RadioDialogs, TransmissionModeLabelFollowsItsCombo)
{
    // Type 4 is the Talvor base, where the label is disabled, and type 5 is the Vorsk base, where
    // it is enabled.
    for (const std::pair<int, bool>& typeEnabled : {std::pair{4, false}, std::pair{5, true}}) {
        const int type = typeEnabled.first;
        const bool enabled = typeEnabled.second;
        SCOPED_TRACE("device type " + std::to_string(type));
        ASSERT_NE(UseType(type), nullptr);
        EXPECT_EQ(Run(73, {[&](CModelParamDlg& dlg) {
                      const QLabel* label = nullptr;
                      // The label is found by its text among the dialog's child labels.
                      for (const QLabel* l : dlg.findChildren<QLabel*>())
                          if (l->text() == QStringLiteral("Transmission Mode"))
                              label = l;
                      ASSERT_NE(label, nullptr);
                      EXPECT_EQ(label->isEnabled(), enabled);
                      if (!enabled) {
                          // On the Talvor base the combo itself is disabled as well. On type 5
                          // only the label's state is checked.
                          EXPECT_FALSE(dlg.Control(CTalvorRadioPage::kTransmissionMode)->isEnabled());
                      }
                      dlg.Press(ui::IDCANCEL);
                  }}),
                  ui::IDCANCEL);
    }
}

TEST_F(RadioDialogs, IdentityLabelsCarryTheirHintBalloons)
{
    ASSERT_NE(UseType(5), nullptr);
    EXPECT_EQ(Run(3, {[](CModelParamDlg& dlg) {
                  const std::pair<int, const char*> hints[] = {
                      {CCradleGunIdentityDlg::kCradleLabel, "Choose the Cradle Identity"},
                      {CCradleGunIdentityDlg::kGunLabel, "Choose the Gun Identity"}};
                  // Each hint label must own a balloon holding exactly one line of text.
                  for (const auto& [id, line] : hints) {
                      ui::qt::CHintLabel* hint = dlg.HintLabel(id);
                      ASSERT_NE(hint, nullptr) << id;
                      ASSERT_NE(hint->Balloon(), nullptr) << id;
                      EXPECT_EQ(hint->Balloon()->Lines(), QStringList{QString(line)}) << id;
                  }
                  dlg.Press(ui::IDCANCEL);
              }}),
              ui::IDCANCEL);
}

TEST_F(RadioDialogs, CradleKeepsTheWedgeKeyCodesItAdds)
{
    auto* system = dynamic_cast<CRadioGunSystem*>(UseType(3));
    ASSERT_NE(system, nullptr);
    system->kindOfInterface.SetValue(2, 0); // a wedge: the key codes up to 154 are offered
    ASSERT_GE(system->headerLimit, 2);
    EXPECT_EQ(Run(4, {[](CModelParamDlg& dlg) {
                  for (int code : {128, 154}) {
                      // Each key code is selected and added with the Add button. OK then stores
                      // both codes in the headers list, in the order they were added.
                      dlg.SetCurSel(CRfCradlePar::kHeaderChar, code);
                      dlg.ControlAs<QAbstractButton>(CRfCradlePar::kAddHeader)->click();
                  }
                  dlg.Press(ui::IDOK);
              }}),
              ui::IDOK);
    EXPECT_EQ(system->headers.GetValueList(), (std::vector<int>{128, 154}));
    EXPECT_EQ(boxes.Count(), 0);

    // A character past the limit is refused with its message; the list stays as it was.
    const int limit = system->headerLimit;
    // The dialog opens with the two stored codes, so of the limit + 1 clicks, limit − 2 succeed
    // and 3 are refused. For example, with a limit of 4, two adds fit and three clicks are
    // refused, leaving the list at exactly the limit.
    EXPECT_EQ(Run(4, {[limit](CModelParamDlg& dlg) {
                  dlg.SetCurSel(CRfCradlePar::kHeaderChar, 'A');
                  for (int i = 0; i <= limit; ++i)
                      dlg.ControlAs<QAbstractButton>(CRfCradlePar::kAddHeader)->click();
                  EXPECT_EQ(static_cast<CRfCradlePar&>(dlg).HeaderList().Count(), limit);
                  dlg.Press(ui::IDCANCEL);
              }}),
              ui::IDCANCEL);
    // One message for each of the three refused clicks, each with an empty caption.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(3, "No more characters allowed")) << "the two loaded codes count";
    EXPECT_EQ(boxes.Last().caption, "");
    EXPECT_EQ(system->headers.GetValueList(), (std::vector<int>{128, 154})) << "Cancel keeps the headers";
}

TEST_F(RadioDialogs, NetworkReadsBracketCharactersLeftToRight)
{
    auto* station = dynamic_cast<CVorskBaseStation*>(UseType(5));
    ASSERT_NE(station, nullptr);
    const int codes[] = {'[', ']', 'A'};
    // The headers are loaded as if read from the device, with the bracket characters in front.
    station->cradleMasterHeaders.LoadValues(3, codes); // as read from the device
    // OK with no edit: the list must come back in the same order, and no change is recorded.
    EXPECT_EQ(Run(80, {[](CModelParamDlg& dlg) { dlg.Press(ui::IDOK); }}), ui::IDOK);
    EXPECT_EQ(station->cradleMasterHeaders.GetValueList(), (std::vector<int>{'[', ']', 'A'}))
        << "OK without an edit keeps the headers";
    EXPECT_TRUE(Changes().empty());
}

} // namespace
