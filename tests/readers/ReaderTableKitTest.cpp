// The table kit's parts no model of this folder exercises fully: group rows, nested tree rows,
// relabels and the word and non-zero image fields.
#include "model/items/ConfigGroupSet.h"
#include "model/readers/ReaderTableKit.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace readertest;

namespace {

// Three bare items for the kit's tables to bind through member pointers; the release bounds and
// IsRelease300 below expect softwareRelease to be 300 here.
class KitModel : public CReaderModel {
public:
    KitModel() : CReaderModel(0, 300, 2, MakeSetup()) {}

    CParamItem channel;
    CParamItem address;
    CParamItem flag;
};

inline constexpr ParamChoice kChannels[] = {{"One", "RC1"}, {"Two", "RC2"}};
inline constexpr ParamChoice kMoreChannels[] = {{"Two", "RC2"}, {"Three", "RC3"}};
inline constexpr ParamChoice kRenamed[] = {{"First", nullptr}, {"Second", nullptr}, {"Third", nullptr}};

// Used as the condition of the flag's Append row, so that row applies only at release 300.
bool IsRelease300(const KitModel& m)
{
    return m.softwareRelease == 300;
}

// The last number of each row is the default index that InitDefaults gives the item; the channel
// starts at 1.
inline constexpr readerkit::ItemRow<KitModel> kItems[] = {
    {&KitModel::channel, readerkit::Combo("Channel", "Channel", GroupCode::Radio, 2000, kChannels), 1},
    {&KitModel::address, readerkit::Edit("Address", "Address", GroupCode::Radio, 2001, "RF", ValueKind::FourDigits),
     0},
    {&KitModel::flag, readerkit::Check("Flag", "Flag", GroupCode::Radio, 2002, kChannels), 0},
};
// Applied in order at release 300: AppendMissing adds only Three/RC3 because Two is present,
// Rename then relabels all three and keeps RC1 to RC3, Append adds both labels to the flag even
// though Two repeats, and Replace is skipped because its range ends at 299.
inline constexpr readerkit::ChoiceRow<KitModel> kRelabels[] = {
    {&KitModel::channel, readerkit::Relabel::AppendMissing, kMoreChannels},
    {&KitModel::channel, readerkit::Relabel::Rename, kRenamed, {readerkit::Releases{300, 300}}},
    {&KitModel::flag, readerkit::Relabel::Append, kMoreChannels, {{}, IsRelease300}},
    {&KitModel::flag, readerkit::Relabel::Replace, kChannels, {readerkit::Releases{-1, 299}}},
};
inline constexpr readerkit::GroupRow<KitModel> kGroups[] = {
    {GroupCode::Radio, 1}, {GroupCode::Gate, 0, {readerkit::Releases{400}}}};
// A level 1 row goes under the latest level 0 row, and level 0 rows go under the given root; in
// the dump the first number is the row's own and the second comes from its group code.
inline constexpr readerkit::TreeRow kTree[] = {
    {readerkit::Node::Group, 0, "RADIO", 3, GroupCode::Radio},
    {readerkit::Node::Group, 1, "GATE", 4, GroupCode::Gate, 0},
    {readerkit::Node::Group, 1, "NETWORK", 4, GroupCode::Network, 0},
    {readerkit::Node::Group, 0, "POWER SAVE", 5, GroupCode::PowerSave},
};
// Each field reads from a byte offset, a shift and a bit width and then adds the last number: the
// address reads 11 bits of the word at byte 0, so FF FF gives 2047, and the channel reads 2 bits
// at shift 4 of byte 3, so 0x20 gives 2 and with -1 gives 1.
inline constexpr readerkit::ImageField<KitModel> kFields[] = {
    {&KitModel::address, 0, 0, 11, 0, readerkit::Field::Word},
    {&KitModel::flag, 2, 0, 8, 0, readerkit::Field::NonZero},
    {&KitModel::channel, 3, 4, 2, -1},
};
// The word field takes bytes 0 and 1 and the channel field byte 3, so four bytes hold every field
// and three do not.
static_assert(readerkit::FieldsFit(kFields, 4));
static_assert(!readerkit::FieldsFit(kFields, 3));

} // namespace

TEST(ReaderTableKit, ItemsRelabelsAndGroups)
{
    KitModel m;
    readerkit::DefineItems(m, readerkit::Table(kItems));
    readerkit::InitDefaults(m, readerkit::Table(kItems));
    // Relabels come after DefineItems and InitDefaults because they change the labels and codes
    // those two set up.
    readerkit::ApplyChoices(m, readerkit::Table(kRelabels));
    EXPECT_EQ(m.channel.GetLabels(), (Labels{"First", "Second", "Third"}));
    EXPECT_EQ(m.channel.GetCodes(), (Labels{"RC1", "RC2", "RC3"}));
    EXPECT_EQ(m.channel.GetCurrent(), 1);
    EXPECT_EQ(m.flag.GetLabels(), (Labels{"One", "Two", "Two", "Three"}));

    readerkit::AddGroups(m, readerkit::Table(kGroups));
    const CConfigGroupSet& set = m.GetGroupSet();
    EXPECT_EQ(set.GetAt(set.Count() - 1)->GetKey(), GroupCode::Radio);
    EXPECT_EQ(set.GetAt(set.Count() - 1)->GetState(), 1);
}

TEST(ReaderTableKit, TreeLevelsAndImageFields)
{
    KitModel m;
    readerkit::DefineItems(m, readerkit::Table(kItems));
    test::FakeTreeNodes tree;
    const ui::TreeHandle root = tree.InsertNode(ui::TreeNone, "ROOT", 0, 0);
    // InsertTree hands back the node it was given as the root.
    EXPECT_EQ(readerkit::InsertTree(m, tree, root, kTree), root);
    EXPECT_EQ(tree.Dump(), "ROOT (0, 0)\n  RADIO (3, 73)\n    GATE (4, 79)\n    NETWORK (4, 80)\n"
                           "  POWER SAVE (5, 35)\n");

    const std::uint8_t area[] = {0xFF, 0xFF, 7, 0x20};
    // The flag field is NonZero, so byte 2 holding 7 sets it to 1 instead of 7.
    readerkit::ApplyImageFields(m, area, readerkit::Table(kFields));
    EXPECT_EQ(m.address.GetCurrent(), 2047);
    EXPECT_EQ(m.flag.GetCurrent(), 1);
    EXPECT_EQ(m.channel.GetCurrent(), 1);
    const std::uint8_t none[] = {0, 0, 0, 0};
    // Zeros give the channel 0 + -1 = -1, which names no label, so the item keeps its 1; the
    // flag's zero byte gives 0.
    readerkit::ApplyImageFields(m, none, readerkit::Table(kFields));
    EXPECT_EQ(m.channel.GetCurrent(), 1); // -1 names no label
    EXPECT_EQ(m.flag.GetCurrent(), 0);
}
