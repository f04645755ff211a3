/*
 * Drives property sheets in wizard and plain mode through a DialogDriver whose Then steps run in
 * turn while the sheet is up and whose Run returns the sheet's result. The Page subclass hands
 * back answers a test sets in its public fields and counts init, activation and apply calls, so
 * each step can check which page the sheet showed, loaded or applied. OnWizardNext and
 * OnWizardBack answer with a page id: 0 moves to the neighbour in sheet order, -1 stays.
 * WizardTest adds four pages whose ids are not ascending, so a move by id and a move by order lead
 * to different pages.
 */
#include "tests/support/DialogDriver.h"
#include "ui/qt/PropertyPage.h"
#include "ui/qt/PropertySheet.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ui::qt::PropertySheet;

constexpr ui::ControlSpec kPageControls[] = {
    {1000, ui::ControlKind::Edit, "", 10, 10, 80, 12},
};

// A page whose answers the test sets; it counts what the sheet calls.
class Page : public ui::qt::PropertyPage {
public:
    Page(const ui::DialogTemplate& t, int buttons) : PropertyPage(t), buttons_(buttons) {}

    // Id returned by OnWizardNext: 0 for the next page in sheet order, -1 to stay, otherwise the
    // id to go to.
    int next = 0;
    int back = 0;
    bool finish = true;
    // OnKillActive's answer; false keeps the page active whatever next says.
    bool leave = true;
    // OnApply's answer; false keeps a plain sheet open on OK.
    bool apply = true;
    int inits = 0;
    int activations = 0;
    int applies = 0;

protected:
    bool OnInitDialog() override
    {
        ++inits;
        // The edit's text carries the page id, so a test can tell from the text which page loaded.
        SetText(1000, "page " + std::to_string(DialogId()));
        return true;
    }
    void OnSetActive() override
    {
        ++activations;
        // Each activation sets the wizard buttons this page was built with.
        Sheet()->PostWizardButtons(buttons_);
    }
    bool OnKillActive() override { return leave; }
    int OnWizardNext() override { return next; }
    int OnWizardBack() override { return back; }
    bool OnWizardFinish() override { return finish; }
    bool OnApply() override
    {
        ++applies;
        return apply;
    }

private:
    int buttons_;
};

class WizardTest : public ::testing::Test {
protected:
    WizardTest() : sheet("Devices connection wizard ...")
    {
        // The first page shows Next only, the second Back and Next, and the last two Back and
        // Finish.
        const int buttons[] = {ui::PSWIZB_NEXT, ui::PSWIZB_BACK | ui::PSWIZB_NEXT,
                               ui::PSWIZB_BACK | ui::PSWIZB_FINISH, ui::PSWIZB_BACK | ui::PSWIZB_FINISH};
        for (int i = 0; i < 4; ++i) {
            // Pages are added in array order, so sheet order is 425, 219, 247, 276.
            templates[i] = ui::DialogTemplate{ids[i], "Page", 200, 100, kPageControls};
            pages.push_back(std::make_unique<Page>(templates[i], buttons[i]));
            sheet.AddPage(pages.back().get());
        }
        sheet.SetWizardMode();
    }
    // Gives -1 when no page is active.
    int ActiveId() const { return sheet.ActivePage() ? sheet.ActivePage()->DialogId() : -1; }

    const int ids[4] = {425, 219, 247, 276};
    ui::DialogTemplate templates[4];
    PropertySheet sheet;
    std::vector<std::unique_ptr<Page>> pages;
    test::DialogDriver driver;
};

TEST_F(WizardTest, WalkedByPageIds)
{
    Page& mode = *pages[0];
    Page& scan = *pages[1];
    Page& summary = *pages[2];
    Page& file = *pages[3];
    driver
        .Then([&] {
            EXPECT_EQ(425, ActiveId());
            EXPECT_EQ(1, mode.inits);
            EXPECT_EQ(0, scan.inits) << "pages load when first shown";
            EXPECT_EQ(ui::PSWIZB_NEXT, sheet.WizardButtons());
            EXPECT_FALSE(sheet.PressBack()) << "Back is disabled";
            EXPECT_FALSE(sheet.PressFinish()) << "Finish is not shown";
            // Next goes by id straight to the last page, skipping the two in between, which stay
            // unloaded.
            mode.next = 276;
            EXPECT_TRUE(sheet.PressNext());
            EXPECT_EQ(276, ActiveId());
            EXPECT_EQ(0, scan.inits);
            // file was loaded on its first show, so its edit reads "page 276".
            EXPECT_EQ("page 276", file.GetText(1000));
        })
        .Then([&] {
            EXPECT_EQ(ui::PSWIZB_BACK | ui::PSWIZB_FINISH, sheet.WizardButtons());
            EXPECT_FALSE(sheet.PressNext()) << "Finish shows in place of Next";
            EXPECT_FALSE(sheet.Button(ui::ID_WIZNEXT)->isVisible());
            EXPECT_TRUE(sheet.Button(ui::ID_WIZFINISH)->isVisible());
            file.back = 425;
            EXPECT_TRUE(sheet.PressBack());
            EXPECT_EQ(425, ActiveId());
            EXPECT_EQ(1, mode.inits) << "loaded once";
            // Going back shows the first page a second time without loading it again.
            EXPECT_EQ(2, mode.activations);
        })
        .Then([&] {
            mode.next = 0; // the next page in the sheet's order
            sheet.PressNext();
            EXPECT_EQ(219, ActiveId());
        })
        .Then([&] {
            scan.next = -1; // stays
            EXPECT_TRUE(sheet.PressNext());
            EXPECT_EQ(219, ActiveId());
            scan.leave = false; // refuses to be left
            scan.next = 247;
            sheet.PressNext();
            EXPECT_EQ(219, ActiveId());
            scan.leave = true;
            sheet.PressNext();
            EXPECT_EQ(247, ActiveId());
        })
        .Then([&] {
            summary.back = 0; // the previous page in the sheet's order
            sheet.PressBack();
            EXPECT_EQ(219, ActiveId());
            // SetActivePage takes an index, so 2 is summary, id 247.
            EXPECT_TRUE(sheet.SetActivePage(2));
        })
        .Then([&] {
            // A refused Finish leaves the sheet visible; PressFinish still returns true because
            // Finish is shown on this page.
            summary.finish = false;
            EXPECT_TRUE(sheet.PressFinish());
            EXPECT_TRUE(sheet.isVisible());
            summary.finish = true;
            sheet.PressFinish();
        });
    // A finished wizard returns the Finish button's id.
    EXPECT_EQ(ui::ID_WIZFINISH, driver.Run(sheet));
    // summary was shown twice, by Next and by SetActivePage, yet loaded once.
    EXPECT_EQ(1, summary.inits);
}

TEST_F(WizardTest, StartPageAndCancel)
{
    PropertySheet other("wizard", nullptr, 2);
    ui::DialogTemplate t{500, "Only", 100, 50, kPageControls};
    Page a(t, ui::PSWIZB_NEXT), b(t, ui::PSWIZB_NEXT);
    other.AddPage(&a);
    other.AddPage(&b);
    other.SetWizardMode();
    driver.Then([&] {
        EXPECT_EQ(1, other.ActiveIndex()) << "a start page beyond the last is the last";
        // Only the active page loads, so a, which is never shown, has no init.
        EXPECT_EQ(0, a.inits);
        other.PressCancel();
    });
    EXPECT_EQ(ui::IDCANCEL, driver.Run(other));
}

TEST(PropertySheetTest, OkAppliesTheInitialisedPages)
{
    ui::DialogTemplate t1{138, " RS232 Interface Parameters ", 150, 80, kPageControls};
    ui::DialogTemplate t2{500, "Modem", 150, 80, kPageControls};
    // Buttons are 0 because this sheet is not a wizard.
    Page rs232(t1, 0), modem(t2, 0), never(t2, 0);
    PropertySheet sheet("Device Interfaces");
    sheet.AddPage(&rs232);
    sheet.AddPage(&modem);
    sheet.AddPage(&never);
    test::DialogDriver driver;
    driver
        .Then([&] {
            EXPECT_FALSE(sheet.Button(ui::ID_WIZNEXT)->isVisible());
            // Showing modem loads it, so rs232 and modem are initialised and never is not.
            EXPECT_TRUE(sheet.SetActivePage(1));
            modem.apply = false;
            // OK applies each loaded page; modem refuses, so the sheet stays open on modem.
            EXPECT_TRUE(sheet.PressOk());
            EXPECT_TRUE(sheet.isVisible()) << "a refusing page keeps the sheet open";
            EXPECT_EQ(1, sheet.ActiveIndex());
        })
        .Then([&] {
            modem.apply = true;
            sheet.PressOk();
        });
    EXPECT_EQ(ui::IDOK, driver.Run(sheet));
    // rs232 comes before modem, so it was applied on both presses, including the refused one.
    EXPECT_EQ(2, rs232.applies);
    EXPECT_EQ(2, modem.applies);
    EXPECT_EQ(0, never.applies) << "a page never shown is not applied";
}

} // namespace
