#pragma once

#include "tests/support/DialogDriver.h"
#include "ui/qt/ListView.h"
#include "ui/qt/PortList.h"
#include "utilities/devicelist/ChooseReaderPage.h"
#include "utilities/devicelist/MessagesPage.h"
#include "utilities/devicelist/SelectPortPage.h"
#include "utilities/devicelist/UpgradeWizard.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace lumbreltest {

// Runs the device-list wizard as a person would, one step per turn of its event loop:
// the steps read the page shown and press its buttons.
class WizardDriver {
public:
    WizardDriver() : wizard(std::make_unique<CpsUpgradeWizard>()) {}

    WizardDriver& Then(std::function<void(CpsUpgradeWizard&)> step)
    {
        driver.Then([this, step] { step(*wizard); });
        return *this;
    }
    // Next with the question of the messages page answered.
    WizardDriver& Next(bool question = true)
    {
        return Then([question](CpsUpgradeWizard& w) {
            if (w.ActivePage() == &w.Messages())
                w.Messages().SetCheck(CppMessagesDlg::kQuestion, question ? 1 : 0);
            EXPECT_TRUE(w.PressNext()) << "Next is not offered at status " << w.status;
        });
    }
    WizardDriver& Back()
    {
        return Then([](CpsUpgradeWizard& w) { EXPECT_TRUE(w.PressBack()) << "at status " << w.status; });
    }
    // Checks the status and, for the messages page, that it is the page shown.
    WizardDriver& Expect(int status)
    {
        return Then([status](CpsUpgradeWizard& w) {
            EXPECT_EQ(w.status, status);
            EXPECT_EQ(w.ActivePage()->DialogId(), wizardflow::PageOf(status));
        });
    }
    // Picks a row of the compatible-device page as the user does.
    WizardDriver& Pick(int row)
    {
        return Then([row](CpsUpgradeWizard& w) {
            ui::qt::ListView& list = w.ChooseReader().List();
            ASSERT_LT(row, list.topLevelItemCount());
            list.setCurrentItem(list.topLevelItem(row));
        });
    }
    WizardDriver& Finish()
    {
        return Then([](CpsUpgradeWizard& w) { EXPECT_TRUE(w.PressFinish()) << "at status " << w.status; });
    }
    WizardDriver& Cancel()
    {
        return Then([](CpsUpgradeWizard& w) { EXPECT_TRUE(w.PressCancel()); });
    }

    int Run() { return driver.Run(*wizard); }

    std::unique_ptr<CpsUpgradeWizard> wizard;

private:
    test::DialogDriver driver;
};

} // namespace lumbreltest
