// The forms both loaders have, side by side: what the engine reports reaches the progress
// form alike, the error boxes and about boxes are each program's own.
#include "loader/engine/BootLoaderEngine.h"
#include "loader/engine/LoaderErrors.h"
#include "loader/gui/TAboutBox.h"
#include "loader/gui/TForm2.h"
#include "loader/gui/TForm6.h"
#include "loader/legacy/TAboutBox.h"
#include "loader/legacy/TForm2.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace BootLoaderEngineNamespace;

namespace test {
namespace {

// One program's progress form, reached through what both share.
struct Progress {
    const char* program;
    std::function<std::unique_ptr<ui::qt::TableDialog>()> make;
    int memo, gauge, cancel;
    const char* errorSix; // the box of error 6
    bool showsCode12;
};

IBootLoaderEvents& Events(ui::qt::TableDialog& form)
{
    return *dynamic_cast<IBootLoaderEvents*>(&form);
}

TBootLoaderEngine& EngineOf(ui::qt::TableDialog& form)
{
    if (auto* loader = dynamic_cast<LoaderGui::TForm2*>(&form))
        return loader->Engine();
    return dynamic_cast<Brenvik::TForm2&>(form).Engine();
}

const Progress kPrograms[] = {
    {"Loader", [] { return std::make_unique<LoaderGui::TForm2>(nullptr); }, LoaderGui::TForm2::Memo1,
     LoaderGui::TForm2::CGauge1, LoaderGui::TForm2::CancelBtn,
     "Error code #6:\r\n\r\nThe software that you are trying to load is not compatible with the device connected now.",
     true},
    {"Brenvik", [] { return std::make_unique<Brenvik::TForm2>(); }, Brenvik::TForm2::Memo1, Brenvik::TForm2::CGauge1,
     Brenvik::TForm2::CancelBtn,
     "Error code: #6\r\nThe software that you are trying to load is not compatible with the device actually "
     "connected.",
     false},
};

TEST(BothProgressForms, ShowWhatTheEngineReports)
{
    for (const Progress& p : kPrograms) {
        SCOPED_TRACE(p.program);
        MessageBoxRecorder boxes;
        const auto form = p.make();
        IBootLoaderEvents& events = Events(*form);
        EXPECT_EQ(form->Caption(), "Device check");

        events.OnShowMessage("Searching device.", MSG_STATUS);
        events.OnShowMessage("Writing boot section...", MSG_APPEND);
        events.OnShowMessage("Device upgrading", MSG_CAPTION);
        for (int ignored : {2, int {MSG_STATE}, int {MSG_PROTOCOL}, 9})
            events.OnShowMessage("not for the memo", ignored);
        EXPECT_EQ(form->GetText(p.memo), "Searching device.\r\nWriting boot section...");
        EXPECT_EQ(form->Caption(), "Device upgrading");
        events.OnShowMessage("Device upgrading. Wait please", MSG_STATUS);
        EXPECT_EQ(form->GetText(p.memo), "Device upgrading. Wait please");

        // The data transfer: Cancel gives way to the gauge, which shows the percentage.
        form->Show(p.gauge, false);
        form->Show(p.cancel, true);
        events.OnDownloadStarted();
        EXPECT_FALSE(form->IsVisible(p.cancel));
        EXPECT_TRUE(form->IsVisible(p.gauge));
        events.OnGaugeUpdate(40);
        EXPECT_EQ(form->ControlAs<QProgressBar>(p.gauge)->value(), 40);

        // Questions: the warning box with Yes and No.
        boxes.Answer({ui::IDYES, ui::IDNO});
        EXPECT_TRUE(events.OnQuestion("You are loading an older software release. Continue?"));
        EXPECT_FALSE(events.OnQuestion("PIDs don't correspond!"));
        EXPECT_EQ(boxes.Last().caption, "Warning");
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Warning);
        EXPECT_EQ(boxes.Last().buttons, ui::MsgButtons::YesNo);

        // Errors: each program's texts.
        boxes.Clear();
        events.OnError(ERR_NOT_COMPATIBLE);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, p.errorSix);
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Error);
        events.OnError(ERR_BOOT_OVERWRITE);
        EXPECT_EQ(boxes.Count(), p.showsCode12 ? 2 : 1);

        // Cancel with no task running stops nothing.
        form->Show(p.cancel, true);
        EXPECT_TRUE(form->Press(p.cancel));
        EXPECT_FALSE(EngineOf(*form).TaskRunning());
    }
}

TEST(BothAboutBoxes, TheirTextsAndPicture)
{
    struct Case {
        const char* program;
        std::function<std::unique_ptr<ui::qt::TableDialog>()> make;
        const char* caption;
        const char* name;
        bool engineVersion;
    };
    const Case cases[] = {
        {"Loader", [] { return std::make_unique<LoaderGui::TAboutBox>(); }, "About ORVANE - MRD Firmware Downloader",
         "ORVANE - MRD Firmware Downloader", true},
        {"Brenvik", [] { return std::make_unique<Brenvik::TAboutBox>(); }, "About this program",
         "Orvane Firmware Downloader 3.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const auto box = c.make();
        EXPECT_EQ(box->Caption(), c.caption);
        std::vector<std::string> labels;
        bool picture = false;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            labels.push_back(label->text().toStdString());
            picture = picture || !label->pixmap().isNull();
        }
        EXPECT_NE(std::find(labels.begin(), labels.end(), c.name), labels.end());
        const std::string version = "Engine Ver: " + TBootLoaderEngine::getEngineVersion();
        EXPECT_EQ(std::find(labels.begin(), labels.end(), version) != labels.end(), c.engineVersion);
        EXPECT_TRUE(picture);
    }
}

} // namespace
} // namespace test
