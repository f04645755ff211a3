// Every dialog and page of the program, as the registry lists it: laid out
// soundly at the font this machine resolves, and renderable for the screens.
#include "tests/dialogs/DialogLayout.h"
#include "tests/dialogs/DialogRegistry.h"
#include "tests/dialogs/SampleWorld.h"

#include "ui/qt/ControlTable.h"
#include "ui/qt/ListView.h"

#include <QApplication>
#include <QListWidget>
#include <QStyle>

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

using test::AllDialogs;
using test::RegisteredDialog;

// Dialog ids are numbered per program (the utilities have their own 100 and 102), so a
// template is known by itself and its class with its id (one class may own several
// templates, and the screens are named after both).
TEST(DialogRegistry, ListsEachTemplateOnce)
{
    std::set<const ui::DialogTemplate*> tables;
    std::set<std::pair<std::string, int>> names;
    for (const RegisteredDialog& entry : AllDialogs()) {
        EXPECT_TRUE(tables.insert(&entry.table()).second) << entry.name << " repeats dialog " << entry.table().id;
        EXPECT_TRUE(names.insert({entry.name, entry.table().id}).second) << entry.name << " is listed twice";
    }
}

// Each dialog built by its class in the sample world, as the user opens it.
class RegisteredDialogs : public ::testing::Test {
protected:
    test::SampleWorld world;
};

TEST_F(RegisteredDialogs, EachIsLaidOutSoundlyAsItStarts)
{
    for (const RegisteredDialog& entry : AllDialogs()) {
        for (const std::string& fault : test::LayoutFaults(entry))
            ADD_FAILURE() << entry.name << " (dialog " << entry.table().id << "): " << fault;
    }
}

// The lists whose columns are shares of the list's width, as the dialogs set them up: each
// column its share of the inside width, whatever a scroll bar leaves of it.
TEST_F(RegisteredDialogs, ListColumnsAreTheirSharesOfTheWidth)
{
    struct Shares {
        const char* dialog;
        int list;
        std::vector<int> numerators;
        int denominator;
    };
    const Shares cases[] = {
        {"CppSelectPort", 2046, {5, 5, 5}, 16},
        {"CUpgradeDlg", 1000, {10, 7, 7, 7}, 32},
        {"CppChooseReader", 1000, {4, 2, 11, 3}, 20},
        {"CChangesPane", 2052, {15, 8, 8}, 32},
        {"CConsolePane", 2097, {6, 6, 19}, 32},
        {"CCheckSerialPage", 2046, {5, 5, 4}, 16},
        {"CAddressBookDlg", 2078, {7, 4, 4}, 16},
        {"CSyncDeviceDlg", 2046, {5, 5, 6}, 16},
        {"CCustomCodeIdDlg", 2161, {15, 8, 8}, 32},
        {"CReleaseListPage", 2217, {1, 7}, 8}, // the answer takes the rest, not the whole width
        {"CChooseFile", 2062, {14}, 16},
        {"CRemoteServerList", 2171, {5, 5, 6}, 16},
        {"CReaderTerminalDlg", 2161, {4, 1}, 5},
    };
    for (const Shares& c : cases) {
        SCOPED_TRACE(c.dialog);
        const RegisteredDialog* entry = nullptr;
        for (const RegisteredDialog& e : AllDialogs())
            if (std::string(e.name) == c.dialog)
                entry = &e;
        ASSERT_NE(entry, nullptr);
        bool checked = false;
        test::WithBuilt(*entry, [&](ui::qt::ControlTable& table) {
            auto* list = table.ControlAs<ui::qt::ListView>(c.list);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->columnCount(), static_cast<int>(c.numerators.size()));
            const int inside = list->viewport()->width();
            for (int column = 0; column < list->columnCount(); ++column)
                EXPECT_EQ(list->columnWidth(column), inside * c.numerators[static_cast<std::size_t>(column)] / c.denominator)
                    << "column " << column;
            checked = true;
        });
        EXPECT_TRUE(checked);
    }
}

TEST_F(RegisteredDialogs, EachRendersAtItsSize)
{
    for (const RegisteredDialog& entry : AllDialogs()) {
        const QImage shot = test::RenderDialog(entry);
        EXPECT_FALSE(shot.isNull()) << entry.name;
        EXPECT_GT(shot.width(), entry.table().width) << entry.name;
    }
}

// The checker itself: each fault it must see, and the exceptions it must allow.
constexpr ui::ControlSpec kOverlapping[] = {
    {-1, ui::ControlKind::GroupBox, " BOX ", 4, 4, 100, 40},
    {10, ui::ControlKind::Edit, "", 10, 16, 40, 12},      // inside the box: fine
    {11, ui::ControlKind::Edit, "", 30, 16, 40, 12},      // overlaps 10
    {12, ui::ControlKind::ComboList, "", 10, 16, 40, 60}, // shares 10's place, declared
    {13, ui::ControlKind::Button, "OK", 90, 30, 40, 14},  // half out of the box, out of the dialog
    {-1, ui::ControlKind::Static, "A label far too long for its place", 4, 50, 20, 8},
};
constexpr ui::SharedPlace kShared[] = {{10, 12}};
constexpr ui::DialogTemplate kFaulty{1, "Faulty", 120, 60, kOverlapping, ui::Units::DialogUnits, "Verdana", 8,
                                     kShared};

TEST(DialogLayout, CheckerReportsEachKindOfFault)
{
    const std::vector<std::string> faults = test::LayoutFaults(kFaulty);
    auto has = [&](const std::string& part) {
        for (const std::string& f : faults)
            if (f.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("control 11 (")) << "10 and 11 overlap";
    EXPECT_TRUE(has("control 13 \"OK\"") && has("outside the dialog"));
    EXPECT_TRUE(has("label \"A label far too long for its place\"") && has("does not fit"));
    for (const std::string& f : faults) {
        const bool tenAndTwelve = f.find("control 10 ") != std::string::npos && f.find("control 12 ") != std::string::npos;
        EXPECT_FALSE(tenAndTwelve) << "declared alternatives: " << f;
        EXPECT_FALSE(f.rfind("label \" BOX \"", 0) == 0 && f.find("overlaps control 10 ") != std::string::npos)
            << "a group box holds its contents: " << f;
    }
}

// What a person sees at once: a button showing nothing, a text wider than its place, and
// content standing right of a picture that is not drawn.
constexpr ui::ControlSpec kStranded[] = {
    {20, ui::ControlKind::Picture, "", 4, 4, 20, 20},
    {21, ui::ControlKind::Button, "", 40, 4, 14, 14},
    {22, ui::ControlKind::Button, "", 58, 4, 14, 14, 0, "list-add"},
    {23, ui::ControlKind::Button, "", 76, 4, 14, 14, ui::style::Hidden},
    {-1, ui::ControlKind::Static, "One line far too long for it", 40, 22, 40, 8},
    {-1, ui::ControlKind::Static, "Room for two lines", 90, 22, 60, 20},
    {24, ui::ControlKind::ComboList, "", 40, 46, 60, 60},
    {25, ui::ControlKind::ListView, "", 40, 62, 110, 36},
    {26, ui::ControlKind::ListBox, "", 40, 100, 110, 60},
};
constexpr ui::ControlSpec kDrawn[] = {
    {20, ui::ControlKind::Picture, "", 4, 4, 20, 20, 0, "dialog-information"},
    {22, ui::ControlKind::Button, "", 58, 4, 14, 14, 0, "list-add"},
};
constexpr ui::DialogTemplate kStrandedDialog{2, "Stranded", 160, 164, kStranded};
constexpr ui::DialogTemplate kDrawnDialog{3, "Drawn", 160, 104, kDrawn};

void DressStranded(ui::IDialogControls& dlg)
{
    dlg.AddString(24, "Short");
    dlg.AddString(24, "An entry far wider than its box");
    if (ui::IListRows* rows = dlg.ListRows(25)) {
        rows->InsertColumn(0, "A title far too long", 30);
        rows->InsertColumn(1, "Wide", 400);
        rows->InsertRow(0, "A value far too long for its column");
        rows->SetText(0, 1, "Whole");
    }
    // An icon view whose items all take the size of the last, short one.
    auto* table = dynamic_cast<ui::qt::ControlTable*>(&dlg);
    if (auto* icons = table ? table->ControlAs<QListWidget>(26) : nullptr) {
        icons->setViewMode(QListView::IconMode);
        icons->setIconSize(QSize(32, 32));
        icons->setWordWrap(true);
        icons->setUniformItemSizes(true);
        for (const char* name : {"A name of several words", "Short"})
            new QListWidgetItem(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon), name, icons);
    }
}

bool Reports(const std::vector<std::string>& faults, std::initializer_list<const char*> parts)
{
    for (const std::string& fault : faults) {
        bool all = true;
        for (const char* part : parts)
            all = all && fault.find(part) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

TEST(DialogLayout, CheckerSeesWhatStandsOutAtOnce)
{
    const std::vector<std::string> faults = test::LayoutFaults(kStrandedDialog, &DressStranded);
    EXPECT_TRUE(Reports(faults, {"control 21 ", "neither text nor picture"}));
    EXPECT_FALSE(Reports(faults, {"control 22 "})) << "a button with a picture shows something";
    EXPECT_FALSE(Reports(faults, {"control 23 "})) << "a hidden button is not seen";
    EXPECT_TRUE(Reports(faults, {"label \"One line far too long for it\"", "does not fit"}));
    EXPECT_FALSE(Reports(faults, {"Room for two lines"})) << "a label with room for two lines wraps";
    EXPECT_TRUE(Reports(faults, {"control 24 ", "\"An entry far wider than its box\"", "wider than its text field"}));
    EXPECT_FALSE(Reports(faults, {"\"Short\""}));
    EXPECT_TRUE(Reports(faults, {"control 25 column \"A title far too long\"", "title does not fit"}));
    EXPECT_TRUE(Reports(faults, {"control 25 column \"Wide\"", "beyond the list"}));
    EXPECT_TRUE(Reports(faults, {"control 25 row 0 column 0 \"A value far too long for its column\"", "is cut"}));
    EXPECT_FALSE(Reports(faults, {"\"Whole\""}));
    EXPECT_TRUE(Reports(faults, {"control 26 row 0 column 0 \"A name of several words\"", "is cut"}));
    EXPECT_FALSE(Reports(faults, {"\"Short\""}));
    EXPECT_TRUE(Reports(faults, {"leftmost control", "blank strip"})) << "the picture 20 is not drawn";

    for (const std::string& fault : test::LayoutFaults(kDrawnDialog))
        ADD_FAILURE() << "a drawn picture holds the left edge: " << fault;
}

} // namespace
