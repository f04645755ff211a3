// The group tree's pictures: its image list of 22, and every node of every device type of the
// catalogue showing the picture its image index names, in the real view.
#include "model/readers/ReaderFactory.h"
#include "readers/ReaderCatalogue.h"
#include "shell/views/LeftView.h"
#include "tests/model/document/DocFixture.h"

#include <QImage>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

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

class GroupTreePictures : public doctest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        InstallReaderCatalogue();
        MakeDoc();
        tree = std::make_unique<CLeftView>();
    }
    void TearDown() override
    {
        tree.reset();
        DocFixture::TearDown();
    }

    // Builds the device's model, current in the document, and the tree from it.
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

    std::unique_ptr<CLeftView> tree;
};

} // namespace

TEST_F(GroupTreePictures, TheImageListHoldsTwentyTwoPicturesDistinctWhereTheirIconsDiffer)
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

TEST_F(GroupTreePictures, EveryNodeOfEveryDeviceTypeShowsThePictureOfItsIndex)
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
