/*
 * Checks how CReaderXmlScope narrows a loaded document to the part a model reads. A scope built
 * from a document covers the first Reader's children, or the top level when there is no Reader.
 * ModelPart splits those children at GunOnCradleAnswer: part 0 is everything before it and part 1
 * starts with it. Group narrows further to one named group's children. FindChild looks only at
 * direct children, while FindElement also finds elements nested deeper in the part.
 */
#include "model/xml/ReaderXmlScope.h"
#include "model/xml/XmlDocument.h"
#include "model/xml/XmlElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names of the elements directly inside the scope.
std::vector<std::string> Children(const CReaderXmlScope& scope)
{
    // Walks FirstChild and NextChild until null, so an empty scope gives an empty list.
    std::vector<std::string> names;
    for (CXmlElement* child = scope.FirstChild(); child; child = scope.NextChild(child))
        names.push_back(child->GetName());
    return names;
}

std::string TextOf(const CXmlElement* element)
{
    return element ? element->GetText() : "<none>";
}

// ReadingParameters appears on both sides of the gun answer. The nested BeeperTone must not be
// reached by a direct lookup, and the second Reader must not leak into the first one's scope.
constexpr const char* kStationWithGun =
    "<Configuration><Reader>"
    "<Name>S</Name><Trigger>1</Trigger>"
    "<ReadingParameters><BeeperTone>Tone 3</BeeperTone><Nested><BeeperTone>x</BeeperTone></Nested></ReadingParameters>"
    "<GunOnCradleAnswer>G</GunOnCradleAnswer>"
    "<ReadingParameters><SafetyTime>7</SafetyTime></ReadingParameters>"
    "</Reader><Reader><Name>second</Name></Reader></Configuration>";

} // namespace

TEST(ReaderModelXmlScope, MasterAndAttachedPartsSplitAtTheGunAnswer)
{
    CXmlDocument xml;
    ASSERT_EQ(xml.LoadText(kStationWithGun), 1);
    // The scope holds the first Reader's five children. "second" belongs to the other Reader and
    // is not among them.
    const CReaderXmlScope reader(xml);
    EXPECT_EQ(Children(reader), (std::vector<std::string>{"Name", "Trigger", "ReadingParameters",
                                                          "GunOnCradleAnswer", "ReadingParameters"}));

    // Part 0's ReadingParameters is the one before the answer, so it has BeeperTone but not the
    // SafetyTime that follows the answer.
    const CReaderXmlScope master = reader.ModelPart(0);
    EXPECT_EQ(Children(master), (std::vector<std::string>{"Name", "Trigger", "ReadingParameters"}));
    EXPECT_EQ(TextOf(master.Group("ReadingParameters").FindChild("BeeperTone")), "Tone 3");
    EXPECT_EQ(master.Group("ReadingParameters").FindChild("SafetyTime"), nullptr);

    // Part 1 holds the answer itself and everything after it, so the Trigger and Name that come
    // before it are not found.
    const CReaderXmlScope gun = reader.ModelPart(1);
    EXPECT_EQ(Children(gun), (std::vector<std::string>{"GunOnCradleAnswer", "ReadingParameters"}));
    EXPECT_EQ(gun.FindChild("Trigger"), nullptr);
    EXPECT_EQ(TextOf(gun.Group("ReadingParameters").FindChild("SafetyTime")), "7");
    EXPECT_EQ(TextOf(gun.FindElement("SafetyTime")), "7");
    EXPECT_EQ(gun.FindElement("Name"), nullptr); // the second reader is no part of it

    // A model part cut again is the same part, whichever part it was cut from.
    EXPECT_EQ(Children(master.ModelPart(1)), Children(gun));
    EXPECT_EQ(Children(gun.ModelPart(0)), Children(master));
}

TEST(ReaderModelXmlScope, GroupScopesHoldTheGroupsChildrenOnly)
{
    CXmlDocument xml;
    ASSERT_EQ(xml.LoadText(kStationWithGun), 1);
    // Narrowing to the group keeps its direct children, so Nested is listed but its inner
    // BeeperTone is not.
    const CReaderXmlScope group = CReaderXmlScope(xml).ModelPart(0).Group("ReadingParameters");
    EXPECT_EQ(Children(group), (std::vector<std::string>{"BeeperTone", "Nested"}));
    EXPECT_EQ(TextOf(group.FindChild("BeeperTone")), "Tone 3");
    // A group scope stays as it is when asked for a model part.
    EXPECT_EQ(Children(group.ModelPart(1)), Children(group));
    // A missing group gives an empty scope, and every lookup in it returns null rather than
    // failing.
    const CReaderXmlScope missing = group.Group("Absent");
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.FirstChild(), nullptr);
    EXPECT_EQ(missing.FindElement("BeeperTone"), nullptr);
}

TEST(ReaderModelXmlScope, WithoutAGunAnswerTheAttachedPartIsEmpty)
{
    CXmlDocument xml;
    // With no answer element, every child falls into part 0 and part 1 is empty.
    ASSERT_EQ(xml.LoadText("<Configuration><Reader><A>1</A><B>2</B></Reader></Configuration>"), 1);
    const CReaderXmlScope reader(xml);
    EXPECT_EQ(Children(reader.ModelPart(0)), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(reader.ModelPart(1).IsEmpty());
    EXPECT_EQ(reader.ModelPart(1).FindElement("A"), nullptr);
}

TEST(ReaderModelXmlScope, WithoutAReaderTheTopLevelIsTheScope)
{
    CXmlDocument xml;
    ASSERT_EQ(xml.LoadText("<Configuration><ReadingParameters/></Configuration>"), 1);
    // With no Reader, the only child is Configuration. ReadingParameters is a grandchild, so the
    // direct lookup misses it.
    const CReaderXmlScope scope(xml);
    EXPECT_EQ(Children(scope), (std::vector<std::string>{"Configuration"}));
    EXPECT_EQ(scope.ModelPart(0).FindChild("ReadingParameters"), nullptr);

    CXmlDocument empty;
    // An empty document gives an empty scope, and its model part is empty too.
    EXPECT_TRUE(CReaderXmlScope(empty).IsEmpty());
    EXPECT_EQ(CReaderXmlScope(empty).ModelPart(0).FirstChild(), nullptr);
}
