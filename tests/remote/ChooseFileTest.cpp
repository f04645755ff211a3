// The configuration file page: browsing, recent files, loading a saved configuration into the
// wizard until Finish, and a file that is no configuration.
#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/ReaderModel.h"
#include "platform/Volumes.h"
#include "readers/ReaderCatalogue.h"
#include "remote/wizard/ChooseFile.h"
#include "remote/wizard/ChooseMode.h"
#include "remote/wizard/ChooseReader.h"
#include "remote/wizard/ReleaseListPage.h"
#include "remote/wizard/FolderListing.h"
#include "remote/wizard/InfoRelease.h"
#include "remote/wizard/InitWizard.h"
#include "remote/wizard/RecentFiles.h"
#include "tests/remote/TypedPath.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateDataFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "ui/qt/ListView.h"

#include <QComboBox>
#include <QPushButton>
#include <QListWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <optional>

namespace {

// Each device section's Answer1 names a further section that gives the device name and its
// release. This is how "TALVOR 3.10" leads to Talvor 2 at release 3.10.
constexpr const char* kDevices =
    "[Devices]\nDev1=Talvor 2\nDev2=Vorsk Base\n"
    "[Talvor 2]\nKind=2\nType=1\nCCD=2\nPDF=1\nTrigger=2\nAnswer1=TALVOR 3.10\n"
    "[Vorsk Base]\nKind=5\nType=3\nCCD=0\nPDF=0\nTrigger=3\nAnswer1=VORSK BASE 2.00\n"
    "[TALVOR 3.10]\nName_Device1=Talvor 2\nSW_Release=3.10\nSWRelease=310\n"
    "[VORSK BASE 2.00]\nName_Device1=Vorsk Base\nSW_Release=2.00\nSWRelease=200\n";

// The file is read in binary mode so that line endings reach the comparison unchanged, which lets
// the saved and re-saved files be compared byte for byte.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ChooseFileTest : public ::testing::Test {
protected:
    // The catalogue and Devices.cfg must be in place before the document is built. The "sub"
    // folder gives the browser a subfolder to list.
    void SetUp() override
    {
        InstallReaderCatalogue();
        folders.emplace("choosefile");
        ASSERT_TRUE(folders->Ok());
        test::WriteText(folders->DataFolder() + "Devices.cfg", kDevices);
        doc = std::make_unique<CTVCConfigDoc>();
        files = folders->Root() + "files/";
        std::filesystem::create_directories(files + "sub");
    }
    // The document is destroyed before the folders it was built on.
    void TearDown() override
    {
        doc.reset();
        folders.reset();
    }

    // A configuration the program itself saved: a Talvor reader with a value off its default.
    std::string SaveTalvor(const std::string& name)
    {
        // Builds the model through the factory with a reader setup, then sets the fields a saved
        // configuration carries. A triggerFlag of 0 appears later in the summary as "Without
        // Button Trigger".
        auto model = CreateReaderModel(2, 1, 310, 310, 1, std::make_unique<CReaderSetup>(2, 0, 1, 0, 0, -1, 0));
        model->deviceName = "Talvor 2";
        model->softwareReleaseText = "3.10";
        model->identificationAnswer = "TALVOR 3.10";
        model->readerType = 2;
        model->triggerFlag = 0;
        model->kindOfInterface.SetValue(1, 0);
        // The raw pointer is kept to check that saving leaves the document holding the same model.
        CReaderModel* saved = model.get();
        doc->SetMainModel(std::move(model));
        std::string log;
        std::vector<std::string> sheet;
        // The transfer saves from the document's current model. The log and sheet are outputs that
        // these tests do not read.
        CConfigTransfer transfer(log, sheet);
        const std::string path = files + name;
        // SaveToFile returns 1 on success.
        EXPECT_EQ(transfer.SaveToFile(path), 1);
        EXPECT_EQ(doc->currentModel, saved);
        return path;
    }

    std::unique_ptr<CInitWizard> MakeWizard()
    {
        auto wizard = std::make_unique<CInitWizard>("Devices connection wizard ...", nullptr, 0);
        wizard->SetWizardMode();
        return wizard;
    }

    // Returns 0 when no page is active, so the check compares cleanly against a page's dialog id.
    static int Active(const CInitWizard& wizard) { return wizard.ActivePage() ? wizard.ActivePage()->DialogId() : 0; }
    // Returns the first row whose first column matches the text, or -1 when there is none.
    static int RowOf(ui::qt::ListView& list, const std::string& text)
    {
        for (int row = 0; row < list.Count(); ++row)
            if (list.Text(row, 0) == text)
                return row;
        return -1;
    }
    static void SelectRow(ui::qt::ListView& list, int row) { list.setCurrentItem(list.topLevelItem(row)); }
    // Typing a path into the drop-down, as the user does.
    static void Type(CInitWizard& wizard, const std::string& path)
    {
        // setEditText only changes the combo's text without pressing Return. This lets a test
        // check what the page does on Next alone, unlike TypePathAndReturn.
        wizard.GetChooseFile().ControlAs<QComboBox>(CChooseFile::kRecentCombo)->setEditText(QString::fromStdString(path));
    }

    test::TestClock clock;
    test::MessageBoxRecorder boxes;
    // This is optional so TearDown can destroy it after the document.
    std::optional<test::PrivateDataFolders> folders;
    std::unique_ptr<CTVCConfigDoc> doc;
    std::string files;
};

} // namespace

// Mode 2 leads to the file page, which opens in lastOpenFolder. It lists My Computer, "..", the
// subfolder and only files with the XML extension in any case, so notes.txt is left out. Next
// stays off until a file is selected. Next then loads the file and shows the summary with Finish.
// The document swaps in the loaded model only at Finish, and it records the mode, folder, path and
// recent-file entry.
TEST_F(ChooseFileTest, ASavedFileIsLoadedIntoTheWizardAndTheDocumentTakesItAtFinish)
{
    const std::string path = SaveTalvor("dock.XML");
    const std::string savedText = ReadAll(path);
    test::WriteText(files + "notes.txt", "not listed");
    CReaderModel* before = doc->currentModel;
    doc->lastOpenFolder = files;
    auto wizard = MakeWizard();
    std::vector<std::string> rows;
    std::string summary;
    CReaderModel* duringWizard = nullptr;
    std::chrono::nanoseconds loading{};
    test::DialogDriver driver;
    // The comma operator runs SetMode before PressNext in one step.
    driver.Then([&] { wizard->GetChooseMode().SetMode(2), wizard->PressNext(); })
        .Then([&] {
            auto& list = wizard->GetChooseFile().List();
            for (int row = 0; row < list.Count(); ++row)
                rows.push_back(list.Text(row, 0));
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
            SelectRow(list, RowOf(list, "dock.XML"));
        })
        .Then([&] {
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_NEXT);
            // Only the Next press that loads the file is timed.
            const auto start = std::chrono::steady_clock::now();
            wizard->PressNext();
            loading = std::chrono::steady_clock::now() - start;
        })
        .Then([&] {
            EXPECT_EQ(Active(*wizard), CInfoRelease::IDD);
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
            summary = wizard->GetInfoRelease().SummaryText();
            duringWizard = doc->currentModel;
            wizard->PressFinish();
        });
    // The driver runs its steps in order while the wizard runs, and Run returns the wizard's end
    // code.
    EXPECT_EQ(driver.Run(*wizard), ui::ID_WIZFINISH);
    EXPECT_EQ(rows, (std::vector<std::string>{"My Computer", "..", "sub", "dock.XML"}));
    EXPECT_EQ(summary, "Load From File Detection Mode.\n\nTalvor 2 Without Button Trigger\n\n\n\nSw. Rel.  3.10\n\n");
    EXPECT_EQ(duringWizard, before) << "the document keeps its model until Finish";
    ASSERT_NE(doc->currentModel, before);
    EXPECT_EQ(doc->currentModel->deviceName, "Talvor 2");
    EXPECT_EQ(doc->connectionMode, 2);
    EXPECT_EQ(doc->lastOpenFolder, files);
    EXPECT_EQ(doc->configurationPath, path);
    // The recent list is kept by extension and now holds the whole loaded path.
    EXPECT_EQ(recentfiles::Load("XML"), (std::vector<std::string>{path}));

    // The loaded model equals the saved one: saved again, the same text.
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer transfer(log, sheet);
    // The document's current model is now the loaded one, so this saves what was loaded.
    ASSERT_EQ(transfer.SaveToFile(files + "again.xml"), 1);
    EXPECT_EQ(ReadAll(files + "again.xml"), savedText);
    // The time is printed for reading only and nothing asserts on it.
    std::printf("[ figure ] Next on the file page to the summary (file load): %.2f ms\n",
                std::chrono::duration<double, std::milli>(loading).count());
}

// Each case types a path into the drop-down and presses Return. A saved file goes straight to the
// summary with Finish. A missing path or a folder keeps the file page with Next off and shows no
// box. A file that fails to parse also keeps the page but shows one error box. None of the failed
// cases changes the document's model.
TEST_F(ChooseFileTest, ATypedPathLoadsAsAPickedOneAndWhatLoadsNothingKeepsThePage)
{
    const std::string saved = SaveTalvor("typed.xml");
    test::WriteText(files + "broken.xml", "<Configuration><Reader><Name>Talvor 2");
    struct Case {
        const char* what;
        std::string path;
        bool loads;
        std::string box; // the message shown, empty for none
    };
    const Case cases[] = {
        {"a saved configuration", saved, true, ""},
        {"a path that names no file", files + "missing.xml", false, ""},
        {"a folder", files + "sub", false, ""},
        {"a file that does not parse", files + "broken.xml", false, "Error Parsing Configuration File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        CReaderModel* before = doc->currentModel;
        auto wizard = MakeWizard();
        int onReturn = 0, afterNext = 0, buttons = 0;
        // It starts true, so a step that never records the buttons fails the "Next stays off"
        // check.
        bool nextOffered = true;
        test::DialogDriver driver;
        driver.Then([&] { wizard->GetChooseMode().SetMode(2), wizard->PressNext(); })
            .Then([&] { test::TypePathAndReturn(*wizard, wizard->GetChooseFile(), c.path); })
            .Then([&] {
                onReturn = Active(*wizard);
                buttons = wizard->WizardButtons();
                nextOffered = wizard->Button(ui::ID_WIZNEXT)->isVisible() && wizard->Button(ui::ID_WIZNEXT)->isEnabled();
                // What the summary page offers is what the user meets: Finish, or Next (which stays).
                if (c.loads && !wizard->PressFinish())
                    wizard->PressNext();
            })
            .Then([&] {
                afterNext = Active(*wizard);
                wizard->PressCancel();
            });
        const int result = driver.Run(*wizard);
        if (c.loads) {
            EXPECT_EQ(onReturn, CInfoRelease::IDD);
            EXPECT_EQ(buttons, ui::PSWIZB_BACK | ui::PSWIZB_FINISH);
            EXPECT_EQ(result, ui::ID_WIZFINISH);
            ASSERT_NE(doc->currentModel, before);
            EXPECT_EQ(doc->currentModel->deviceName, "Talvor 2");
            EXPECT_EQ(doc->configurationPath, saved);
        } else {
            EXPECT_EQ(onReturn, CChooseFile::IDD);
            EXPECT_EQ(afterNext, CChooseFile::IDD);
            EXPECT_EQ(result, ui::IDCANCEL);
            EXPECT_EQ(doc->currentModel, before);
            if (c.box.empty()) {
                EXPECT_FALSE(nextOffered) << "Next stays off";
            }
        }
        // ASSERT stops before Last() is read when no box was expected but one came, or the
        // reverse.
        ASSERT_EQ(boxes.Count(), c.box.empty() ? 0 : 1);
        if (!c.box.empty()) {
            EXPECT_EQ(boxes.Last().text, c.box);
            EXPECT_EQ(boxes.Last().caption, "Error");
        }
    }
}

// A truncated XML file, a binary file and a missing path are tried in turn on the same page.
// Pressing Next on either bad file returns true, yet the page stays and the document keeps its
// model. The missing path leaves only Back enabled, so PressNext returns false. Nothing is added
// to the recent list.
TEST_F(ChooseFileTest, AFileThatIsNoConfigurationKeepsThePageAndTheDocument)
{
    SaveTalvor("good.xml");
    CReaderModel* before = doc->currentModel;
    test::WriteText(files + "bad.xml", "<Configuration><Reader><Name>Talvor 2");
    // The length argument makes the string take exactly 10 bytes, including the zero-free binary
    // prefix.
    test::WriteText(files + "garbage.xml", std::string("\x01\x02\xff binary", 10));
    auto wizard = MakeWizard();
    std::vector<int> pages;
    test::DialogDriver driver;
    driver.Then([&] { wizard->GetChooseMode().SetMode(2), wizard->PressNext(); })
        .Then([&] { Type(*wizard, files + "bad.xml"); })
        .Then([&] {
            EXPECT_TRUE(wizard->PressNext());
        })
        .Then([&] {
            pages.push_back(Active(*wizard));
            Type(*wizard, files + "garbage.xml");
        })
        .Then([&] { EXPECT_TRUE(wizard->PressNext()); })
        .Then([&] {
            pages.push_back(Active(*wizard));
            // A typed path that names nothing: Next stays disabled.
            Type(*wizard, files + "missing.xml");
        })
        .Then([&] {
            EXPECT_EQ(wizard->WizardButtons(), ui::PSWIZB_BACK);
            EXPECT_FALSE(wizard->PressNext());
        })
        .Then([&] { pages.push_back(Active(*wizard)), wizard->PressCancel(); });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
    // All three records are the same page id: no attempt moved the wizard off the file page.
    EXPECT_EQ(pages, (std::vector<int>{276, 276, 276}));
    // Two boxes were shown in all, and the last is the parse error.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, "Error Parsing Configuration File");
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(doc->currentModel, before);
    EXPECT_TRUE(recentfiles::Load("XML").empty());
}

// After a file has been loaded, Back twice returns to the mode page. A manual run then picks the
// first reader and its first release. Its summary carries nothing from the file, and after Cancel
// the document still holds its original model.
TEST_F(ChooseFileTest, CancelAfterALoadAndBackToManualModeLeaveNothingOfTheFile)
{
    const std::string path = SaveTalvor("a.xml");
    CReaderModel* before = doc->currentModel;
    auto wizard = MakeWizard();
    std::string summary;
    test::DialogDriver driver;
    driver.Then([&] { wizard->GetChooseMode().SetMode(2), wizard->PressNext(); })
        .Then([&] { Type(*wizard, path); })
        .Then([&] { EXPECT_TRUE(wizard->PressNext()); })
        .Then([&] { wizard->PressBack(); })
        .Then([&] { wizard->PressBack(); })
        .Then([&] { wizard->GetChooseMode().SetMode(1), wizard->PressNext(); })
        .Then([&] { wizard->GetChooseReader().List().setCurrentRow(0); })
        .Then([&] { wizard->PressNext(); })
        .Then([&] {
            auto& list = wizard->GetReleaseListPage().List();
            list.setCurrentItem(list.topLevelItem(0));
            wizard->PressNext();
        })
        .Then([&] {
            summary = wizard->GetInfoRelease().SummaryText();
            wizard->PressCancel();
        });
    EXPECT_EQ(driver.Run(*wizard), ui::IDCANCEL);
    EXPECT_EQ(summary, "Manual Detection Mode.\n\nTalvor 2\n\nSoftware Release: 3.10\n\n");
    EXPECT_EQ(doc->currentModel, before);
}

// Inside "sub", the mixed-case inner.Xml is listed and the dot-named file is not. The folder text
// ends with a slash. Opening a file row does nothing. ".." returns to the files folder. My
// Computer shows an empty current folder whose list starts with the root volume.
TEST_F(ChooseFileTest, BrowsingFoldersParentAndMyComputer)
{
    test::WriteText(files + "sub/inner.Xml", "x");
    test::WriteText(files + "sub/.hidden.xml", "x");
    doc->lastOpenFolder = files;
    auto wizard = MakeWizard();
    std::vector<std::string> inSub, atTop;
    std::string folderText, top;
    test::DialogDriver driver;
    driver.Then([&] { wizard->GetChooseMode().SetMode(2), wizard->PressNext(); })
        .Then([&] {
            CChooseFile& page = wizard->GetChooseFile();
            page.OpenRow(RowOf(page.List(), "sub"));
            for (int row = 0; row < page.List().Count(); ++row)
                inSub.push_back(page.List().Text(row, 0));
            folderText = page.GetText(CChooseFile::kFolderText);
            page.OpenRow(RowOf(page.List(), "inner.Xml")); // a file: nothing happens
            page.OpenRow(RowOf(page.List(), ".."));
            EXPECT_EQ(page.CurrentFolder(), files);
            page.OpenRow(RowOf(page.List(), "My Computer"));
            EXPECT_EQ(page.CurrentFolder(), "");
            top = page.GetText(CChooseFile::kFolderText);
            for (int row = 0; row < page.List().Count(); ++row)
                atTop.push_back(page.List().Text(row, 0));
            wizard->PressCancel();
        });
    // The end code is not checked: the test cares only about what was listed.
    driver.Run(*wizard);
    EXPECT_EQ(inSub, (std::vector<std::string>{"My Computer", "..", "inner.Xml"}));
    EXPECT_EQ(folderText, files + "sub/");
    EXPECT_EQ(top, "My Computer");
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop[0], "/");
}

// HasExtension ignores case, needs a dot before the extension, and looks only at the last one.
// ParentFolder stops at the root. ShortFolderText keeps 42 characters at each end around "...":
// the 102-character folder here becomes 87 characters, while a short one is unchanged. A missing
// folder lists as unreadable.
TEST(FolderListing, TextsOfTheBrowser)
{
    EXPECT_TRUE(HasExtension("a.xml", "XML"));
    EXPECT_TRUE(HasExtension("A.XmL", "xml"));
    EXPECT_FALSE(HasExtension("a.xml.bak", "XML"));
    EXPECT_FALSE(HasExtension("xml", "XML"));
    EXPECT_EQ(ParentFolder("/a/b/"), "/a/");
    EXPECT_EQ(ParentFolder("/a/"), "/");
    EXPECT_EQ(ParentFolder("/"), "/");
    const std::string longFolder = "/" + std::string(100, 'a') + "/";
    EXPECT_EQ(ShortFolderText(longFolder), longFolder.substr(0, 42) + "..." + longFolder.substr(longFolder.size() - 42));
    EXPECT_EQ(ShortFolderText("/short/"), "/short/");
    EXPECT_FALSE(ListFolder("/no/such/folder/", "XML").readable);
}

TEST(RecentFiles, WholePathsMostRecentFirstTenSavedNineRead)
{
    test::PrivateDataFolders folders("recent");
    ASSERT_TRUE(folders.Ok());
    std::vector<std::string> entries;
    const std::string longPath = "/" + std::string(400, 'p') + ".xml";
    recentfiles::Promote(entries, "/a/b.xml");
    recentfiles::Promote(entries, "/a/b.xml.old");
    recentfiles::Promote(entries, "/a/B.xml");
    recentfiles::Promote(entries, "/a/b.xml");
    recentfiles::Promote(entries, longPath);
    EXPECT_EQ(entries, (std::vector<std::string>{longPath, "/a/b.xml", "/a/B.xml", "/a/b.xml.old"}));
    for (int i = 0; i < 8; ++i)
        recentfiles::Promote(entries, "/f" + std::to_string(i) + ".xml");
    ASSERT_EQ(entries.size(), 12u);
    ASSERT_TRUE(recentfiles::Save("xml", entries));
    const auto read = recentfiles::Load("XML");
    ASSERT_EQ(read.size(), 9u);
    EXPECT_EQ(read, std::vector<std::string>(entries.begin(), entries.begin() + 9));
    EXPECT_TRUE(recentfiles::Load("HEX").empty()) << "the other list";
    EXPECT_NE(recentfiles::KeyFor("hex").find("LRUSHEX"), std::string::npos);
}

// Only the removable media mount, the network share and the /mnt disk are kept, in table order.
// The root, /boot, proc, the per-user tmpfs and the malformed line are dropped. The octal \040
// escape becomes a space, and each path gets a trailing slash. ListVolumes still puts the root
// first.
TEST(Volumes, TheMountTableGivesTheUsersVolumes)
{
    const std::string table = "/dev/sda1 / ext4 rw 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "/dev/sdb1 /media/tech/USB\\040STICK vfat rw 0 0\n"
                              "server:/export /srv/share nfs4 rw 0 0\n"
                              "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
                              "tmpfs /run/user/1000 tmpfs rw 0 0\n"
                              "/dev/sda2 /boot ext4 rw 0 0\n"
                              "garbage\n";
    const auto volumes = platform::MountedVolumes(table);
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].path, "/media/tech/USB STICK/");
    EXPECT_EQ(volumes[0].kind, platform::VolumeKind::Removable);
    EXPECT_EQ(volumes[1].path, "/srv/share/");
    EXPECT_EQ(volumes[1].kind, platform::VolumeKind::Network);
    EXPECT_EQ(volumes[2].path, "/mnt/backup/");
    EXPECT_EQ(volumes[2].kind, platform::VolumeKind::Fixed);
    EXPECT_EQ(platform::ListVolumes().front().path, "/");
}
