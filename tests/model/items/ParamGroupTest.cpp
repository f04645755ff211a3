/*
 * Checks CParamGroup through FakeMember, a member whose name, page, value text, release window and
 * key are fixed at construction. The group holds member pointers in insertion order. SelectByPage
 * and SelectByRelease return a separate group named "Selection" with the source's kind, sharing
 * those pointers in the same order. RemovePage, RemoveByKey and RemoveAt change the group itself.
 * Dump writes a header line for the group, then one tab-indented line per member built from
 * Describe.
 */
#include "model/items/GroupCodes.h"
#include "model/items/ParamGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A member with a release window, as the registry sees it.
class FakeMember : public IParamMember {
public:
    // A release bound of -1 leaves that end of the window open, and the key defaults to 0 like a
    // parameter item's.
    FakeMember(std::string name, int page, std::string value = "", int minRelease = -1, int maxRelease = -1,
               int key = 0)
        : m_name(std::move(name))
        , m_value(std::move(value))
        , m_page(page)
        , m_min(minRelease)
        , m_max(maxRelease)
        , m_key(key)
    {
    }
    int GetKey() const override { return m_key; }
    const char* GetName() const override { return m_name.c_str(); }
    int GetMinRelease() const override { return m_min; }
    int GetMaxRelease() const override { return m_max; }
    int GetPageId() const override { return m_page; }
    // Dump prints this text after "[member name]", so the value follows the bracketed name.
    std::string Describe() const override { return "[" + m_name + "]" + m_value; }
    void ApplyImage(Image) override {}

private:
    std::string m_name;
    std::string m_value;
    int m_page;
    int m_min;
    int m_max;
    int m_key;
};

// Collects member names in group order, so a whole group can be compared in one expectation.
std::vector<std::string> Names(const CParamGroup& group)
{
    std::vector<std::string> names;
    for (int i = 0; i < group.Count(); ++i)
        names.push_back(group.GetAt(i)->GetName());
    return names;
}

TEST(ParamGroup, SelectByPageSharesMembersInRegistryOrder)
{
    FakeMember format("Format", GroupCode::DataFormat);
    FakeMember beeper("Beeper", GroupCode::Reading);
    FakeMember mode("Mode", GroupCode::Reading);
    FakeMember decoding("Decoding", GroupCode::Decoding);
    CParamGroup registry(0, "READER MEMEBERS");
    for (IParamMember* m : std::initializer_list<IParamMember*>{&format, &beeper, &mode, &decoding})
        registry.Add(m);

    {
        // The selection lives only in this block; the registry still holds all four members after
        // it is gone.
        const auto selection = registry.SelectByPage(GroupCode::Reading);
        EXPECT_EQ(selection->GetName(), "Selection");
        EXPECT_EQ(selection->GetKind(), 0);
        ASSERT_EQ(selection->Count(), 2);
        EXPECT_EQ(selection->GetAt(0), &beeper);
        EXPECT_EQ(selection->GetAt(1), &mode);
    }
    EXPECT_EQ(registry.Count(), 4);
    // A page with no members yields an empty selection, not a null one.
    EXPECT_EQ(registry.SelectByPage(GroupCode::Network)->Count(), 0);
}

TEST(ParamGroup, RemovePageKeepsTheOthersInOrder)
{
    FakeMember a("A", 88), b("B", 17), c("C", 88), d("D", 18), e("E", 88);
    CParamGroup registry(0, "READER MEMEBERS");
    for (IParamMember* m : std::initializer_list<IParamMember*>{&a, &b, &c, &d, &e})
        registry.Add(m);

    // Returns how many members are left: A, C and E go and B and D remain, so 2; repeating it
    // removes nothing and still reports 2, and removing page 17 then leaves only D.
    EXPECT_EQ(registry.RemovePage(88), 2);
    EXPECT_EQ(Names(registry), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(registry.RemovePage(88), 2);
    EXPECT_EQ(registry.RemovePage(17), 1);
}

TEST(ParamGroup, SelectByReleaseHonoursEachEndOfTheWindow)
{
    struct Case {
        int minRelease;
        int maxRelease;
        bool takenAt300;
    };
    // At release 300 a bound equal to 300 still takes the member, as with 300..-1 and -1..300,
    // while 301 as minimum or 299 as maximum excludes it.
    const Case cases[] = {
        {-1, -1, true},   // every parameter item
        {300, -1, true},  {301, -1, false}, {-1, 300, true}, {-1, 299, false},
        {200, 310, true}, {310, 400, false}, {100, 206, false},
    };
    std::vector<FakeMember> members;
    members.reserve(std::size(cases));
    for (const Case& c : cases)
        members.emplace_back(std::to_string(c.minRelease) + ".." + std::to_string(c.maxRelease), 17, "", c.minRelease,
                             c.maxRelease);
    CParamGroup group(5, "G");
    for (FakeMember& m : members)
        group.Add(&m);

    const auto selection = group.SelectByRelease(300);
    // The selection takes kind 5 from the group it came from.
    EXPECT_EQ(selection->GetKind(), 5);
    EXPECT_EQ(selection->GetName(), "Selection");
    std::vector<std::string> expected;
    // Expected names follow the case order, since the selection keeps registry order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].takenAt300)
            expected.push_back(members[i].GetName());
    }
    EXPECT_EQ(Names(*selection), expected);
}

TEST(ParamGroup, DumpListsGroupThenEveryMember)
{
    FakeMember baud("Baud Rate", 17, "9600");
    FakeMember parity("Parity", 17, "None");
    CParamGroup group(3, "INTERFACE");
    EXPECT_EQ(group.Dump(), "[group name]INTERFACE\n");
    group.Add(&baud);
    group.Add(&parity);
    EXPECT_EQ(group.Dump(), "[group name]INTERFACE\n"
                            "\t[member name][Baud Rate]9600\n"
                            "\t[member name][Parity]None\n");
}

TEST(ParamGroup, KeyedLookupsFindTheFirstMatchOrNothing)
{
    FakeMember first("First", 17), second("Second", 18), keyed("Keyed", 18, "", -1, -1, 7);
    CParamGroup group(0, "READER MEMEBERS");
    EXPECT_EQ(group.FindByKey(0), nullptr);
    EXPECT_EQ(group.RemoveByKey(0), -1);
    EXPECT_EQ(group.Add(&first), 0);
    EXPECT_EQ(group.Add(&second), 1);
    EXPECT_EQ(group.Add(&keyed), 2);
    // Add returns the new member's index, and the same member can be added twice.
    EXPECT_EQ(group.Add(&first), 3); // no duplicate check

    // Parameter items all answer key 0: a registry finds its first member.
    EXPECT_EQ(group.FindByKey(0), &first);
    EXPECT_EQ(group.FindByKey(7), &keyed);
    EXPECT_EQ(group.FindByKey(8), nullptr);
    EXPECT_EQ(group.RemoveByKey(8), -1);
    // RemoveByKey returns the index of the member it removed, or -1; after Keyed goes from 2 and
    // the first First from 0, the duplicate First that was at 3 is left behind Second.
    EXPECT_EQ(group.RemoveByKey(7), 2);
    EXPECT_EQ(group.RemoveByKey(0), 0);
    EXPECT_EQ(Names(group), (std::vector<std::string>{"Second", "First"}));
}

TEST(ParamGroup, IndexesOutsideTheGroupAndNullMembersChangeNothing)
{
    FakeMember only("Only", 17);
    CParamGroup group(0, "G");
    EXPECT_EQ(group.Add(nullptr), -1);
    group.Add(&only);
    // Indexes below zero or at or past Count give nullptr from GetAt and are ignored by RemoveAt.
    for (int index : {-1, 1, 50}) {
        EXPECT_EQ(group.GetAt(index), nullptr);
        group.RemoveAt(index);
    }
    EXPECT_EQ(group.Count(), 1);
    group.RemoveAt(0);
    EXPECT_EQ(group.Count(), 0);
}

} // namespace
