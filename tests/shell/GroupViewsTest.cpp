// The group tree and the parameter list on factory-made models: the tree's groups, the rows a
// node shows (a gun node's from the attached model), the editor on Return, Properties and a
// double-click, the highlight colours, rebuilds that drop the highlighted node, and the tree's
// pictures: every node of every device type of the catalogue shows the one its image names.
#include "model/document/AppSettings.h"
#include "model/items/GroupCodes.h"
#include "model/items/ParamItem.h"
#include "model/readers/ReaderFactory.h"
#include "readers/ReaderCatalogue.h"
#include "shell/dialogs/ReadingDlgs.h"
#include "shell/views/GroupSettingsItems.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "symbology/advanced/AdvancedFormattingItem.h"
#include "symbology/dialogs/CharReplacementItem.h"
#include "symbology/dialogs/CustomCodeIdItem.h"
#include "symbology/dialogs/DataFormatItem.h"
#include "symbology/dialogs/FieldAdjustmentItem.h"
#include "symbology/dialogs/TimeStampingItem.h"
#include "tests/model/document/DocFixture.h"
#include "tests/shell/RecordingFrame.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FakeListRows.h"
#include "tests/support/SpinUntil.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kGun = 0xFFFF0000u;

constexpr int kPictures = 22;
constexpr int kSide = 16;
constexpr int kMasterDevicePicture = 21;
constexpr int kDevicePicture = 1;

// The icon each index of the image list stands for: indexes of one icon show one picture,
// indexes of different icons different pictures.
constexpr int kIconOfIndex[kPictures] = {250, 250, 251, 261, 336, 263, 264, 265, 271, 272, 279,
                                         296, 313, 355, 358, 391, 433, 496, 499, 500, 507, 511};

QImage Drawn(const QIcon& icon)
{
    return icon.pixmap(kSide, kSide).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

struct Device {
    int type;
    int character; // the device list's "Type"
    int release;
    int gunType;   // the reader a charger holds; -1 none
};

// Every row of the catalogue at a release with all its groups, and the charger with a reader
// in it, whose device node is a master's.
constexpr Device kDevices[] = {
    {0, 1, 206, -1},  {1, 1, 600, -1},  {2, 1, 310, -1},   {3, 1, 300, -1},    {4, 1, 300, -1},
    {5, 1, 300, -1},  {6, 1, 300, -1},  {7, 1, 103, -1},   {8, 1, 300, -1},    {9, 1, 310, -1},
    {10, 1, 300, -1}, {11, 1, 310, -1}, {12, 1, 200, -1},  {13, 1, 100, -1},   {13, 1, 100, 2},
    {14, 1, 310, -1}, {15, 1, 300, -1}, {16, 1, 300, -1},  {17, 1, 300, -1},   {18, '%', 300, -1},
    {18, '\'', 300, -1}, {19, 1, 300, -1},
};

class GroupViews : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        InstallReaderCatalogue();
        MakeDoc();
        tree = std::make_unique<CLeftView>();
        list = std::make_unique<CTVCConfigView>();
        tree->SetListView(list.get());
        list->SetTree(tree.get());
        list->SetFrame(&frame);
    }
    void TearDown() override
    {
        tree.reset();
        list.reset();
        DocFixture::TearDown();
    }

    // A factory-made model of the device type, current in the document with a configuration.
    CReaderModel* Use(int type, int release, std::unique_ptr<CReaderSetup> setup = nullptr)
    {
        auto model = CreateReaderModel(static_cast<unsigned>(type), 0, release, 310, 1, std::move(setup));
        EXPECT_NE(model, nullptr);
        CReaderModel* raw = model.get();
        raw->readerType = type;
        raw->deviceName = "Device " + std::to_string(type);
        doc->SetMainModel(std::move(model));
        doc->configurationPresent = 1;
        return raw;
    }
    // A battery charger holding a gun: the gun's groups hang in the tree too.
    CReaderModel* UseStationWithGun()
    {
        CReaderModel* station = Use(13, 100, std::make_unique<CReaderSetup>(1, 0, 1, 1, 1, 2, 0));
        CReaderModel* gun = station->GetAttachedModel();
        EXPECT_NE(gun, nullptr);
        if (gun) {
            gun->readerType = 2;
            gun->deviceName = "Gun";
        }
        doc->attachedModel = gun;
        return station;
    }

    // The device's model, current in the document, and the tree built from it.
    CReaderModel* Show(const Device& d)
    {
        const bool holdsReader = d.gunType >= 0;
        auto setup = std::make_unique<CReaderSetup>(1, 0, 1, holdsReader ? 1 : 0, holdsReader ? 1 : 0, d.gunType, 0);
        auto model = CreateReaderModel(static_cast<unsigned>(d.type), 0, d.release, holdsReader ? 310 : d.release,
                                       d.character, std::move(setup));
        if (!model)
            return nullptr;
        CReaderModel* raw = model.get();
        raw->readerType = d.type;
        raw->deviceName = "Device " + std::to_string(d.type);
        if (CReaderModel* gun = raw->GetAttachedModel())
            gun->deviceName = "Gun";
        doc->SetMainModel(std::move(model));
        doc->configurationPresent = 1;
        tree->RebuildTree();
        return raw;
    }

    // Every node under the parent checked against the image list; the count of nodes seen.
    int CheckNodes(QTreeWidgetItem* parent, const std::string& device)
    {
        int seen = 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* node = parent->child(i);
            const int index = tree->NodeImage(ui::qt::TreeView::Handle(node));
            const std::string where = device + ", node " + node->text(0).toStdString();
            EXPECT_GE(index, 0) << where;
            EXPECT_LT(index, kPictures) << where;
            // What the view draws: the item's decoration.
            const QIcon shown = tree->model()->data(tree->indexFromItem(node), Qt::DecorationRole).value<QIcon>();
            EXPECT_FALSE(shown.isNull()) << where;
            if (index >= 0 && index < kPictures && !shown.isNull()) {
                EXPECT_EQ(Drawn(shown), Drawn(tree->ImageList()[index])) << where << ", image " << index;
            }
            seen += 1 + CheckNodes(node, device);
        }
        return seen;
    }

    std::vector<std::string> Rows(ui::IListRows& rows) const
    {
        std::vector<std::string> texts;
        for (int r = 0; r < rows.Count(); ++r)
            texts.push_back(rows.Text(r, 0) + "=" + rows.Text(r, 1));
        return texts;
    }

    ui::TreeHandle Find(const std::function<bool(std::uint32_t)>& match, ui::TreeHandle parent = ui::TreeNone) const
    {
        for (ui::TreeHandle n = tree->FirstChild(parent); n != ui::TreeNone; n = tree->NextSibling(n)) {
            if (match(tree->NodeData(n)))
                return n;
            if (ui::TreeHandle found = Find(match, n); found != ui::TreeNone)
                return found;
        }
        return ui::TreeNone;
    }

    test::RecordingFrame frame;
    std::unique_ptr<CLeftView> tree;
    std::unique_ptr<CTVCConfigView> list;
};

TEST_F(GroupViews, RebuildShowsTheModelsGroupsAndHighlightsTheRoot)
{
    Use(1, 600);
    tree->RebuildTree();
    const ui::TreeHandle root = tree->FirstChild(ui::TreeNone);
    ASSERT_NE(root, ui::TreeNone);
    EXPECT_EQ(tree->NodeText(root), "Device 1");
    EXPECT_EQ(tree->NodeData(root), 1u);
    EXPECT_NE(tree->FindByData(GroupCode::Interface), ui::TreeNone);
    EXPECT_NE(tree->FindByData(GroupCode::Slot(5)), ui::TreeNone);

    EXPECT_EQ(tree->Selected(), root);
    EXPECT_EQ(tree->CurrentItem(), root);
    EXPECT_TRUE(tree->IsItemBold(root));
    EXPECT_EQ(tree->GetItemBackColor(root), static_cast<long>(ui::qt::ToColorRef(tree->palette().color(QPalette::Highlight))));
    EXPECT_EQ(list->IsRootShown(), 1);
    EXPECT_EQ(list->Count(), 0);
}

// A node's text is never cut: in a narrow tree every node keeps the room of its picture and
// its whole text, and the tree scrolls sideways.
TEST_F(GroupViews, NodeTextsAreNeverCutTheTreeScrollsSideways)
{
    Use(0, 206);
    tree->resize(140, 300);
    tree->show();
    tree->RebuildTree();
    tree->expandAll();
    QApplication::processEvents();
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree.get()); *it; ++it, ++nodes) {
        const QTreeWidgetItem* node = *it;
        const int needed = QFontMetrics(node->font(0)).horizontalAdvance(node->text(0)) + tree->iconSize().width();
        EXPECT_GE(tree->visualItemRect(node).width(), needed) << node->text(0).toStdString();
    }
    EXPECT_GT(nodes, 20);
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
}

TEST_F(GroupViews, RebuildWithoutConfigurationLeavesTheTree)
{
    Use(1, 600);
    tree->RebuildTree();
    const int before = tree->topLevelItem(0)->childCount();
    doc->configurationPresent = 0;
    doc->SetMainModel(nullptr);
    tree->RebuildTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), before);
}

TEST_F(GroupViews, ModelWithoutNodesSelectsNothing)
{
    Use(1, 600);
    tree->RebuildTree();
    doc->currentModel = nullptr;
    tree->RebuildTree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->CurrentItem(), ui::TreeNone);
}

// The highlighted node dies with every rebuild; the new root alone carries the highlight, and
// a node selected after it takes the highlight from the root.
TEST_F(GroupViews, RebuildForgetsTheHighlightedNode)
{
    Use(1, 600);
    tree->RebuildTree();
    tree->SelectGroupNode(GroupCode::Interface);
    ASSERT_EQ(tree->NodeData(tree->CurrentItem()), static_cast<std::uint32_t>(GroupCode::Interface));
    tree->RebuildTree();
    const ui::TreeHandle root = tree->FirstChild(ui::TreeNone);
    EXPECT_EQ(tree->CurrentItem(), root);
    EXPECT_TRUE(tree->IsItemBold(root));
    tree->SelectGroupNode(GroupCode::Slot(2));
    EXPECT_FALSE(tree->IsItemBold(root));
    EXPECT_EQ(tree->GetItemColor(root), 0);
    EXPECT_TRUE(tree->IsItemBold(tree->CurrentItem()));
}

TEST_F(GroupViews, NodeFillsTheListWithItsGroupsRows)
{
    CReaderModel* model = Use(1, 600);
    tree->RebuildTree();
    tree->SelectGroupNode(GroupCode::Interface);
    ASSERT_EQ(tree->NodeData(tree->Selected()), static_cast<std::uint32_t>(GroupCode::Interface));
    EXPECT_EQ(list->IsRootShown(), 0);

    test::FakeListRows expected({"Parameter", "Value"});
    std::unique_ptr<CSettingsItem> item = CreateSettingsItem(GroupCode::Interface, 1);
    item->Show(&expected);
    ASSERT_GT(expected.Count(), 0);
    EXPECT_EQ(Rows(*list), Rows(expected));
    EXPECT_EQ(doc->currentModel, model);
}

TEST_F(GroupViews, GunNodeFillsFromTheAttachedModelAndLeavesTheMainModelCurrent)
{
    CReaderModel* station = UseStationWithGun();
    CReaderModel* gun = station->GetAttachedModel();
    ASSERT_NE(gun, nullptr);
    tree->RebuildTree();
    const ui::TreeHandle node = Find([](std::uint32_t data) {
        return data >= kGun && static_cast<int>(data - kGun) != GroupCode::ModelRoot && data - kGun != 2u;
    });
    ASSERT_NE(node, ui::TreeNone) << "the gun has group nodes";
    const int code = static_cast<int>(tree->NodeData(node) - kGun);

    tree->Select(node);
    EXPECT_EQ(doc->currentModel, station);

    // The same item filled with the gun current gives the same rows.
    test::FakeListRows expected({"Parameter", "Value"});
    doc->currentModel = gun;
    CreateSettingsItem(code, gun->readerType)->Show(&expected);
    doc->UseMainModel();
    EXPECT_EQ(Rows(*list), Rows(expected)) << "code " << code;
}

TEST_F(GroupViews, SelectGroupNodeMatchesTheLow16Bits)
{
    UseStationWithGun();
    tree->RebuildTree();
    // Only below the root the low 16 bits count: a gun node answers its plain code.
    const ui::TreeHandle gunNode = Find([](std::uint32_t data) { return data >= kGun && data - kGun > 2u; });
    ASSERT_NE(gunNode, ui::TreeNone);
    const std::uint32_t low = tree->NodeData(gunNode) & 0xFFFF;
    tree->SelectGroupNode(low);
    ASSERT_NE(tree->Selected(), ui::TreeNone);
    EXPECT_EQ(tree->NodeData(tree->Selected()) & 0xFFFF, low);

    tree->SelectGroupNode(GroupCode::ModelRoot);
    EXPECT_EQ(tree->Selected(), tree->FirstChild(ui::TreeNone));
    EXPECT_EQ(list->IsRootShown(), 1);
}

TEST_F(GroupViews, ContextMenuEntries)
{
    Use(1, 600);
    tree->RebuildTree();
    tree->SelectGroupNode(GroupCode::Slot(1));
    EXPECT_EQ(tree->ContextMenuEntries(), QStringList{"Properties"});
    tree->SelectGroupNode(GroupCode::CodeSelection);
    tree->topLevelItem(0)->setExpanded(true);
    tree->currentItem()->setExpanded(true);
    EXPECT_EQ(tree->ContextMenuEntries(), (QStringList{"Collapse", "Properties"}));
    tree->OnExpandCollapse();
    EXPECT_EQ(tree->ContextMenuEntries(), (QStringList{"Expand", "Properties"}));
}

// Return, Properties and a double-click on a row open the same editor; Cancel leaves the
// report alone, OK refreshes it.
TEST_F(GroupViews, ReturnPropertiesAndDoubleClickOpenTheGroupsEditor)
{
    Use(1, 600);
    tree->RebuildTree();
    tree->SelectGroupNode(GroupCode::Reading);
    ASSERT_GT(list->Count(), 0);

    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Return",
         [&] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(tree.get(), &press);
         }},
        {"Properties", [&] { tree->OnProperties(); }},
        {"double-click", [&] { emit list->rowDoubleClicked(0); }},
    };
    for (const auto& way : ways) {
        const auto& name = way.first;
        const auto& open = way.second;
        for (int answer : {ui::IDCANCEL, ui::IDOK}) {
            frame.calls.clear();
            test::DialogDriver driver;
            bool shown = false;
            driver.Then([&] {
                auto* dlg = test::DialogDriver::Shown<CReadingParamsDlg>();
                shown = dlg != nullptr;
                if (dlg)
                    dlg->Press(answer);
            });
            driver.RunWhile([&] {
                open();
                return 0;
            });
            EXPECT_TRUE(shown) << name;
            EXPECT_EQ(frame.calls, answer == ui::IDOK ? std::vector<std::string>{"RefreshReport"}
                                                      : std::vector<std::string>{})
                << name;
            EXPECT_EQ(doc->currentModel, doc->GetMainModel()) << name;
        }
    }
}

TEST_F(GroupViews, HighlightModesColourTheMarkedRows)
{
    CReaderModel* model = Use(1, 600);
    tree->RebuildTree();
    tree->SelectGroupNode(GroupCode::PowerSave);
    ASSERT_GT(list->Count(), 0);
    CParamItem* first = model->GetGroupItem(0, GroupCode::PowerSave);
    ASSERT_NE(first, nullptr);
    first->LoadValue(0);
    first->SetValue(1, 1);
    ASSERT_TRUE(first->IsChangedFromDevice());

    const AppSettings& app = GetAppSettings();
    list->SetHighlightMode(1);
    EXPECT_NE(list->RowState(0), 0);
    EXPECT_EQ(ui::qt::ToColorRef(list->RowBackColour(0)), app.changesBK);
    EXPECT_EQ(ui::qt::ToColorRef(list->RowTextColour(0, 0)), app.changesText);
    EXPECT_EQ(ui::qt::ToColorRef(list->RowTextColour(0, 1)), app.changesText);
    for (int r = 1; r < list->Count(); ++r) {
        if (list->RowState(r) == 0) {
            EXPECT_EQ(ui::qt::ToColorRef(list->RowTextColour(r, 0)), 0xFF0000u) << "blue name";
            EXPECT_EQ(ui::qt::ToColorRef(list->RowTextColour(r, 1)), 0u) << "black value";
        }
    }

    list->SetHighlightMode(0);
    EXPECT_EQ(ui::qt::ToColorRef(list->RowTextColour(0, 0)), 0xFF0000u);
    EXPECT_EQ(ui::qt::ToColorRef(list->RowTextColour(0, 1)), 0u);
    EXPECT_EQ(ui::qt::ToColorRef(list->RowBackColour(0)), ui::qt::ToColorRef(list->palette().color(QPalette::Base)));
}

TEST_F(GroupViews, SaveTargetFollowsTheCommands)
{
    list->SaveToRam();
    EXPECT_EQ(doc->saveToEeprom, 0);
    list->SaveToEeprom();
    EXPECT_EQ(doc->saveToEeprom, 1);
}

TEST(ConfigViewEncoding, EncodesLikeTheDrawnSymbol)
{
    const std::string abc = CTVCConfigView::EncodeCode128("abc");
    EXPECT_EQ(abc, std::string("\x88") + "abcz" + "\x8A");
    EXPECT_EQ(CTVCConfigView::EncodeCode128("a\tb"), "") << "no set B value: no symbol";
}

} // namespace

namespace {

// The list's group codes that the symbology items answer, with the entry they select.
TEST(ConfigViewItems, SymbologyGroupsGetTheirItems)
{
    EXPECT_NE(dynamic_cast<CDataFormatItem*>(CreateSettingsItem(GroupCode::DataFormat, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CCustomCodeIdItem*>(CreateSettingsItem(GroupCode::CustomCodeId, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CTimeStampingItem*>(CreateSettingsItem(GroupCode::Operating, 5).get()), nullptr);
    EXPECT_EQ(dynamic_cast<CTimeStampingItem*>(CreateSettingsItem(GroupCode::Operating, 2).get()), nullptr);
    const struct {
        int code, entry;
    } fields[] = {{20, -1}, {21, 0}, {25, 4}, {30, 9}};
    for (const auto& f : fields) {
        auto item = CreateSettingsItem(f.code, 1);
        auto* adjustment = dynamic_cast<CFieldAdjustmentItem*>(item.get());
        ASSERT_NE(adjustment, nullptr) << f.code;
        EXPECT_EQ(adjustment->m_entry, f.entry) << f.code;
    }
}

} // namespace

namespace {

// The Print command's preview: the models see the view printing while it is open, and the
// sheet is kept for Ctrl+P after.
TEST_F(GroupViews, PreviewMarksThePrintingWhileOpen)
{
    const std::vector<std::string> lines = {"~INTERFACE", "#+ABC1", "", "#+DEF2"};
    test::DialogDriver driver;
    int printingInside = -1;
    driver.Then([&] {
        printingInside = list->IsPrinting() && CReaderModel::IsViewPrinting();
        ASSERT_NE(list->PreviewDialog(), nullptr);
        list->PreviewDialog()->reject();
    });
    driver.RunWhile([&] {
        list->SetPrintLines(lines);
        return 0;
    });
    EXPECT_EQ(printingInside, 1);
    EXPECT_EQ(list->IsPrinting(), 0);
    EXPECT_EQ(CReaderModel::IsViewPrinting(), 0);
    EXPECT_EQ(list->GetPrintLines(), lines);
}

} // namespace

namespace {

// Concatenation and address stamping open their own dialogs on an advanced reader.
TEST_F(GroupViews, ConcatenationAndAddressStampingHaveRows)
{
    Use(8, 310);
    tree->RebuildTree();
    for (int code : {GroupCode::Concatenation}) {
        if (tree->FindByData(static_cast<std::uint32_t>(code)) == ui::TreeNone)
            continue;
        tree->SelectGroupNode(static_cast<std::uint32_t>(code));
        EXPECT_GT(list->Count(), 0) << code;
    }
    EXPECT_NE(dynamic_cast<CTableSettingsItem*>(CreateSettingsItem(GroupCode::Concatenation, 8).get()), nullptr);
    EXPECT_NE(dynamic_cast<CTableSettingsItem*>(CreateSettingsItem(GroupCode::AddressStamping, 8).get()), nullptr);
}

} // namespace

namespace {

TEST(ConfigViewItems, ReplacementAndAdvancedFormatsSelectTheirEntry)
{
    for (int code = 32; code <= 34; ++code) {
        auto item = CreateSettingsItem(code, 8);
        auto* replacement = dynamic_cast<CCharReplacementItem*>(item.get());
        ASSERT_NE(replacement, nullptr) << code;
        EXPECT_EQ(replacement->m_entry, code - 31);
    }
    const struct {
        int code, format, field;
    } formats[] = {{39, 0, -1}, {40, 1, -1}, {43, 4, -1}, {44, 1, 1}, {50, 1, 7}, {51, 2, 1}, {65, 4, 1}, {71, 4, 7}};
    for (const auto& f : formats) {
        auto item = CreateSettingsItem(f.code, 8);
        auto* adv = dynamic_cast<CAdvancedFormattingItem*>(item.get());
        ASSERT_NE(adv, nullptr) << f.code;
        EXPECT_EQ(adv->m_format, f.format) << f.code;
        EXPECT_EQ(adv->m_field, f.field) << f.code;
    }
}

} // namespace

namespace {

TEST_F(GroupViews, TheImageListHoldsTwentyTwoPicturesDistinctWhereTheirIconsDiffer)
{
    EXPECT_EQ(tree->iconSize(), QSize(kSide, kSide));
    const QList<QIcon>& pictures = tree->ImageList();
    ASSERT_EQ(pictures.size(), kPictures);
    for (int i = 0; i < kPictures; ++i) {
        ASSERT_FALSE(pictures[i].isNull()) << "image " << i;
        const QImage image = Drawn(pictures[i]);
        EXPECT_EQ(image.size(), QSize(kSide, kSide)) << "image " << i;
        EXPECT_FALSE(Blank(image)) << "image " << i;
    }
    for (int i = 0; i < kPictures; ++i)
        for (int j = i + 1; j < kPictures; ++j)
            EXPECT_EQ(Drawn(pictures[i]) == Drawn(pictures[j]), kIconOfIndex[i] == kIconOfIndex[j])
                << "images " << i << " and " << j;
}

// Before any configuration and while the root is shown, the list shows the program's picture,
// centred across and 10 pixels below the middle; a group's rows show without it.
TEST_F(GroupViews, TheEmptyListAndTheRootShowTheProgramsPictureBelowTheMiddle)
{
    list->resize(400, 300);
    list->setAttribute(Qt::WA_DontShowOnScreen);
    list->show();
    ASSERT_TRUE(test::SpinUntil([&] { return list->viewport()->height() > 200; }));
    const QColor base = list->palette().color(QPalette::Base);
    auto pictureShown = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRect at = list->BackgroundPictureRect();
        const QSize inside = list->viewport()->size();
        EXPECT_FALSE(at.isEmpty());
        EXPECT_EQ(at.x(), (inside.width() - at.width()) / 2);
        EXPECT_EQ(at.y(), (inside.height() - at.height()) / 2 + 10);
        // The picture's coloured frame, above its white label.
        const QImage shown = list->viewport()->grab().toImage();
        EXPECT_NE(shown.pixelColor(at.center().x(), at.top() + at.height() / 12), base);
        return at;
    };
    doc->configurationPresent = 0;
    pictureShown("no configuration");
    Use(9, 310);
    tree->RebuildTree();
    ASSERT_EQ(list->IsRootShown(), 1);
    const QRect at = pictureShown("the root");
    tree->SelectGroupNode(85);
    ASSERT_EQ(list->IsRootShown(), 0);
    ASSERT_GT(list->Count(), 0);
    EXPECT_TRUE(list->BackgroundPictureRect().isEmpty());
    EXPECT_EQ(list->viewport()->grab().toImage().pixelColor(at.center().x(), at.top() + at.height() / 12), base)
        << "a group's rows alone";
}

// A picture scaled down from a larger one comes out faint at 16 pixels: each has its own at 16,
// and the drawn bar code's bars fill whole pixels, black or white, none grey.
TEST_F(GroupViews, EveryPictureIsDrawnForSixteenPixels)
{
    const QList<QIcon>& pictures = tree->ImageList();
    ASSERT_EQ(pictures.size(), kPictures);
    for (int i = 0; i < kPictures; ++i)
        EXPECT_TRUE(pictures[i].availableSizes().contains(QSize(kSide, kSide))) << "image " << i;
    constexpr int kBarcode = 6;
    const QImage barcode = Drawn(pictures[kBarcode]);
    const int middle = kSide / 2;
    for (int x = 2; x < kSide - 2; ++x) {
        const QRgb pixel = barcode.pixel(x, middle);
        EXPECT_TRUE(pixel == qRgba(0, 0, 0, 255) || pixel == qRgba(255, 255, 255, 255))
            << "x " << x << ": " << std::hex << pixel;
    }
}

TEST_F(GroupViews, EveryNodeOfEveryDeviceTypeShowsThePictureOfItsIndex)
{
    for (const Device& d : kDevices) {
        const std::string device = "type " + std::to_string(d.type) + " character " + std::to_string(d.character)
                                   + (d.gunType >= 0 ? " with a reader" : "");
        CReaderModel* model = Show(d);
        ASSERT_NE(model, nullptr) << device;
        // The device node: a master's own picture, every other device's the plain one; the
        // reader a charger holds follows with its own device node.
        EXPECT_EQ(model->masterFlag != 0, d.gunType >= 0) << device;
        ASSERT_EQ(tree->topLevelItemCount(), d.gunType >= 0 ? 2 : 1) << device;
        EXPECT_EQ(tree->NodeImage(ui::qt::TreeView::Handle(tree->topLevelItem(0))),
                  model->masterFlag ? kMasterDevicePicture : kDevicePicture)
            << device;
        if (d.gunType >= 0) {
            EXPECT_EQ(tree->NodeImage(ui::qt::TreeView::Handle(tree->topLevelItem(1))), kDevicePicture) << device;
        }
        const int nodes = CheckNodes(tree->invisibleRootItem(), device);
        EXPECT_GE(nodes, 4) << device << ": device, CONFIGURATION, PROPERTIES and DEVICE at least";
    }
}

} // namespace
