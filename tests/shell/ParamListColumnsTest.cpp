// The parameter list in the main window at the program's start size: its columns are 15/32 and
// 16/32 of the list's width and follow the window until the user drags a column's edge; the
// width the user gave then stands and the value column takes the rest. Every group of every
// device type of the catalogue shows its names and values, and the tree its labels, whole,
// without a horizontal scroll bar.
#include "model/readers/ReaderModel.h"
#include "readers/ReaderCatalogue.h"
#include "shell/frame/MainFrame.h"
#include "shell/views/LeftView.h"
#include "shell/views/TVCConfigView.h"
#include "tests/model/document/DocFixture.h"
#include "tests/readers/CatalogueDevices.h"
#include "tests/support/ItemViewText.h"
#include "tests/support/SpinUntil.h"
#include "ui/ManualWindowTimer.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::uint32_t kGun = 0xFFFF0000u;

class ParamListColumns : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        InstallReaderCatalogue();
        MakeDoc();
        frame = std::make_unique<CMainFrame>(*doc);
        frame->SetTimers(timers);
        frame->setAttribute(Qt::WA_DontShowOnScreen);
        frame->show();
        ASSERT_TRUE(test::SpinUntil([&] { return List().viewport()->width() > 0; }));
    }

    void TearDown() override
    {
        frame.reset();
        DocFixture::TearDown();
    }

    CTVCConfigView& List() const { return *frame->GetListView(); }
    CLeftView& Tree() const { return *frame->GetTreeView(); }

    void Use(const readertest::CatalogueDevice& d)
    {
        std::unique_ptr<CReaderModel> model = readertest::MakeCatalogueModel(d);
        ASSERT_NE(model, nullptr);
        model->deviceName = "Device " + std::to_string(d.type);
        doc->attachedModel = model->GetAttachedModel();
        doc->SetMainModel(std::move(model));
        doc->configurationPresent = 1;
        Tree().RebuildTree();
    }

    // Every node below the root, depth first.
    void Nodes(ui::TreeHandle parent, std::vector<ui::TreeHandle>& out) const
    {
        for (ui::TreeHandle n = Tree().FirstChild(parent); n != ui::TreeNone; n = Tree().NextSibling(n)) {
            out.push_back(n);
            Nodes(n, out);
        }
    }

    void ExpectColumnsAreShares() const
    {
        const int inside = List().viewport()->width();
        EXPECT_EQ(List().columnWidth(0), inside * 15 / 32);
        EXPECT_EQ(List().columnWidth(1), inside * 16 / 32);
    }

    // Drags the right edge of a column's header by dx pixels, as a user does with the mouse.
    void DragColumnEdge(int col, int dx) const
    {
        QHeaderView& header = *List().header();
        QWidget* at = header.viewport();
        const QPoint edge(header.sectionViewportPosition(col) + header.sectionSize(col) - 1, header.height() / 2);
        QTest::mousePress(at, Qt::LeftButton, Qt::NoModifier, edge);
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(at, edge + QPoint(dx * step / 3, 0));
        QTest::mouseRelease(at, Qt::LeftButton, Qt::NoModifier, edge + QPoint(dx, 0));
    }

    ui::ManualWindowTimer timers;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// The advanced formats' group of a serial reader: its first value is one of the longest.
TEST_F(ParamListColumns, AreSharesOfTheListsWidthAndFollowTheWindow)
{
    EXPECT_EQ(frame->size(), QSize(640, 480)) << "the program's start size";
    ExpectColumnsAreShares();
    Use(*readertest::FindCatalogueDevice(9));
    Tree().SelectGroupNode(39);
    ASSERT_EQ(List().Text(0, 1), "Clear data - No transmission");
    auto expectWhole = [&] {
        QApplication::processEvents();
        ExpectColumnsAreShares();
        EXPECT_FALSE(List().horizontalScrollBar()->isVisible());
        for (const test::CutText& cut : test::CutTexts(List()))
            ADD_FAILURE() << test::Describe(cut);
    };
    expectWhole();
    const int startRowHeight = List().visualItemRect(List().topLevelItem(0)).height();
    for (const QSize size : {QSize(900, 600), QSize(500, 400), QSize(640, 480)}) {
        frame->resize(size);
        ASSERT_TRUE(test::SpinUntil([&] { return frame->size() == size; }));
        SCOPED_TRACE(std::to_string(size.width()) + " px wide");
        expectWhole();
        if (size.width() == 900) {
            EXPECT_LT(List().visualItemRect(List().topLevelItem(0)).height(), startRowHeight)
                << "a wider window shows the value on one line";
        }
    }
    auto* splitter = qobject_cast<QSplitter*>(frame->centralWidget());
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({150, 490});
    SCOPED_TRACE("the splitter moved");
    expectWhole();
}

// The user narrows the names' column by 60 px: that width stands through resizes of the
// window, a splitter move and the vertical scroll bar coming and going, and the values' column
// fills the rest.
TEST_F(ParamListColumns, AWidthTheUserGivesStandsAndTheLastColumnTakesTheRest)
{
    Use(*readertest::FindCatalogueDevice(9));
    Tree().SelectGroupNode(39);
    QApplication::processEvents();
    const int start = List().columnWidth(0);
    DragColumnEdge(0, -60);
    const int given = start - 60;
    ASSERT_EQ(List().columnWidth(0), given) << "the drag reached the header";
    auto expectStands = [&] {
        QApplication::processEvents();
        EXPECT_EQ(List().columnWidth(0), given);
        EXPECT_EQ(List().columnWidth(1), List().viewport()->width() - given);
        EXPECT_FALSE(List().horizontalScrollBar()->isVisible());
        for (const test::CutText& cut : test::CutTexts(List()))
            ADD_FAILURE() << test::Describe(cut);
    };
    expectStands();
    bool scrolled = false;
    for (const QSize size : {QSize(900, 600), QSize(500, 400), QSize(640, 220), QSize(640, 480)}) {
        frame->resize(size);
        ASSERT_TRUE(test::SpinUntil([&] { return frame->size() == size; }));
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        expectStands();
        scrolled = scrolled || List().verticalScrollBar()->isVisible();
    }
    EXPECT_TRUE(scrolled) << "a low window shows the vertical scroll bar";
    auto* splitter = qobject_cast<QSplitter*>(frame->centralWidget());
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({150, 490});
    SCOPED_TRACE("the splitter moved");
    expectStands();
    // The values' own edge: the column still fills the list.
    DragColumnEdge(1, -40);
    expectStands();
}

TEST_F(ParamListColumns, EveryGroupOfEveryDeviceTypeShowsWholeAtTheStartSize)
{
    for (const readertest::CatalogueDevice& d : readertest::kCatalogueDevices) {
        SCOPED_TRACE("device type " + std::to_string(d.type) + " character " + std::to_string(d.character));
        Use(d);
        std::vector<ui::TreeHandle> nodes;
        Nodes(ui::TreeNone, nodes);
        ASSERT_GT(nodes.size(), 2u);
        for (ui::TreeHandle node : nodes) {
            Tree().Select(node);
            QApplication::processEvents();
            const std::uint32_t data = Tree().NodeData(node);
            const std::string group = Tree().NodeText(node) + " (" + (data >= kGun ? "gun " : "") + "code "
                                      + std::to_string(data >= kGun ? data - kGun : data) + ")";
            ExpectColumnsAreShares();
            EXPECT_FALSE(List().horizontalScrollBar()->isVisible()) << group;
            for (const test::CutText& cut : test::CutTexts(List()))
                ADD_FAILURE() << group << ": " << test::Describe(cut);
            // The selected label, bold in the tree's own font, fits the tree's sideways extent.
            const QFont selected = ui::qt::TreeView::Item(node)->font(0);
            EXPECT_TRUE(selected.bold()) << group;
            EXPECT_EQ(QFontInfo(selected).family(), QFontInfo(Tree().font()).family()) << group;
            EXPECT_EQ(QFontInfo(selected).pixelSize(), QFontInfo(Tree().font()).pixelSize()) << group;
            for (const test::CutText& cut : test::CutTexts(Tree()))
                ADD_FAILURE() << group << ", tree: " << test::Describe(cut);
        }
    }
}

