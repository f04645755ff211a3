/*
 * Checks two pointer containers. CKeyedArray holds IKeyed pointers in add order and finds or
 * removes the first entry whose GetKey matches. CIdList gives each added pointer a fresh id and
 * also addresses elements by a 1-based position. Both answer misses with nullptr or -1 and ignore
 * removals at indexes outside the list.
 */
#include "model/items/KeyedArray.h"
#include "model/xml/IdList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Minimal IKeyed whose key is fixed at construction; the tests keep these objects on the stack and
// compare the returned pointers with their addresses.
struct Keyed : IKeyed {
    explicit Keyed(int k) : key(k) {}
    int GetKey() const override { return key; }
    int key;
};

std::vector<int> Keys(const CKeyedArray& array)
{
    std::vector<int> keys;
    for (int i = 0; i < array.Count(); ++i)
        keys.push_back(array.GetAt(i)->GetKey());
    return keys;
}

TEST(KeyedArray, LooksUpAndRemovesByKey)
{
    Keyed a(5), b(7), c(9);
    CKeyedArray array;
    EXPECT_EQ(array.Add(&a), 0);
    EXPECT_EQ(array.Add(&b), 1);
    EXPECT_EQ(array.Add(&c), 2);
    EXPECT_EQ(array.IndexOfKey(7), 1);
    EXPECT_EQ(array.FindByKey(9), &c);
    EXPECT_EQ(array.FindByKey(4), nullptr);
    // RemoveByKey returns the index the entry had, and the later entries then move down by one.
    EXPECT_EQ(array.RemoveByKey(5), 0);
    EXPECT_EQ(Keys(array), (std::vector<int>{7, 9}));
    EXPECT_EQ(array.RemoveByKey(4), -1);
    EXPECT_EQ(array.RemoveByKey(9), 1); // the last entry as well
    EXPECT_EQ(Keys(array), (std::vector<int>{7}));
}

TEST(KeyedArray, FirstOfEqualKeysAndSafeIndexes)
{
    // Both keys are 0, so the lookup must prefer the earlier of two equal keys.
    Keyed a(0), b(0);
    CKeyedArray array;
    array.Add(&a);
    array.Add(&b);
    EXPECT_EQ(array.FindByKey(0), &a);
    EXPECT_EQ(array.GetAt(-1), nullptr);
    EXPECT_EQ(array.GetAt(2), nullptr);
    array.RemoveAt(5);
    array.RemoveAt(-1);
    EXPECT_EQ(array.Count(), 2);
    array.RemoveAt(0);
    EXPECT_EQ(array.GetAt(0), &b);
    array.RemoveAll();
    EXPECT_EQ(array.Count(), 0);
}

TEST(IdList, IdsAreNeverReused)
{
    int a = 1, b = 2, c = 3, d = 4;
    CIdList<int> list;
    // Ids start at 1 and grow by one per Add.
    EXPECT_EQ(list.Add(&a), 1);
    EXPECT_EQ(list.Add(&b), 2);
    EXPECT_EQ(list.Add(&c), 3);
    list.RemoveByData(&a);
    // A reused id would make GetById(3) ambiguous between c and d.
    EXPECT_EQ(list.Add(&d), 4);
    EXPECT_EQ(list.GetById(3), &c);
    EXPECT_EQ(list.GetById(4), &d);
    EXPECT_EQ(list.GetById(1), nullptr);
    list.RemoveById(3);
    EXPECT_EQ(list.GetById(3), nullptr);
    EXPECT_EQ(list.Count(), 2);
}

TEST(IdList, PositionsAndTheirEdges)
{
    int a = 1, b = 2, d = 4;
    CIdList<int> list;
    EXPECT_EQ(list.GetAt(1), nullptr);
    list.Add(&a);
    list.Add(&b);
    list.Add(&d);
    // Positions are 1-based, unlike CKeyedArray indexes.
    EXPECT_EQ(list.GetAt(1), &a);
    EXPECT_EQ(list.GetAt(2), &b);
    // Outside 1 .. Count() the last element answers.
    EXPECT_EQ(list.GetAt(0), &d);
    EXPECT_EQ(list.GetAt(9), &d);
    EXPECT_EQ(list.PositionOf(&b), 2);
    // Detach takes the element out by pointer without touching the pointee; afterwards PositionOf
    // answers 0 for it.
    EXPECT_EQ(list.Detach(&b), 2);
    EXPECT_EQ(list.PositionOf(&b), 0);
    EXPECT_EQ(list.Detach(&b), 2); // not there: nothing changes
    EXPECT_EQ(b, 2);                // a removed element stays with its owner
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetAt(1), nullptr);
}

} // namespace
