// The battery charger: its one group, the battery type from its image, the write and file of
// group 86, and the reader model it holds.
#include "readers/BatteryCharger.h"
#include "readers/TalvorReader.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/readers/ReaderTestSupport.h"
#include "tests/support/FakeTreeNodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

using namespace readertest;

namespace {

// Builds a charger with no attached reader, using release 100 and chargercat::kType. Each test
// calls it again, so no state carries over between cases.
std::unique_ptr<CBatteryCharger> Charger()
{
    return std::make_unique<CBatteryCharger>(0, 100, chargercat::kType, MakeSetup());
}

// Returns the hex text of a 504-byte image that is zero except for byte 5. Only that byte can then
// decide the battery type that ApplyConfigurationImage reads back.
std::string ImageWithByte5(std::uint8_t value)
{
    std::array<std::uint8_t, 504> image{};
    image[5] = value;
    return imagetest::Hex(image);
}

// A charger holding a Talvor reader, as the factory links them.
std::unique_ptr<CBatteryCharger> ChargerWithReader()
{
    // The flag is set to 1 and the CTalvorReader, made at release 310 with type 2, is attached.
    // After this, GetAttachedModel returns that reader to the tests below.
    auto charger = Charger();
    charger->hasAttached = 1;
    charger->SetAttachedModel(Spec{310}.Make<CTalvorReader>(2));
    return charger;
}

class BatteryCharger : public Fixture {};

} // namespace

// The charger reports reader type 13 and a single group, GroupCode::Charger, holding only "Battery
// Type". It returns 0 from UsesInterfaceSelection.
TEST_F(BatteryCharger, OneGroupOfItsOwn)
{
    auto charger = Charger();
    EXPECT_EQ(charger->readerType, 13);
    EXPECT_EQ(stdtest::GroupCodes(*charger), (std::vector<int>{GroupCode::Charger}));
    EXPECT_EQ(stdtest::MemberNames(*charger, GroupCode::Charger), (Labels{"Battery Type"}));
    EXPECT_EQ(charger->UsesInterfaceSelection(), 0);
    stdtest::ExpectCatalogued(charger->batteryType, "BatteryType", "Battery Type", GroupCode::Charger,
                              ControlKind::Combo, 1946, 1);

    // FillIdentityRows gives four rows in this order: the fixed type and name, then the two texts
    // set here.
    charger->softwareReleaseText = "1.00";
    charger->identificationAnswer = "CHARGER 1.00";
    ShownList identity;
    charger->FillIdentityRows(identity.item);
    EXPECT_EQ(identity.Rows(), (Rows{"Device Type|Battery Charger", "Device Name|STANDARD READER",
                                     "Software Release|1.00", "Device Answer|CHARGER 1.00"}));
}

TEST_F(BatteryCharger, BatteryTypeFromBitZeroOfByteFive)
{
    struct Case {
        std::uint8_t byte;
        const char* label;
    };
    // Each case runs on a fresh charger. 0x01 and 0xFF have bit 0 set and give "Ni-Mh"; 0x00 and
    // 0xFE have it clear and give "Alkaline". The other seven bits of byte 5 do not matter.
    for (const Case c : {Case{0x01, "Ni-Mh"}, Case{0x00, "Alkaline"}, Case{0xFE, "Alkaline"}, Case{0xFF, "Ni-Mh"}}) {
        auto charger = Charger();
        ASSERT_EQ(charger->ApplyConfigurationImage(ImageWithByte5(c.byte)), 1);
        EXPECT_EQ(charger->batteryType.ValueText(0), c.label) << int{c.byte};
        // A change state of 0 against the device means the image also set the value the device is
        // compared with. A freshly read value is therefore not shown as changed.
        EXPECT_EQ(charger->batteryType.GetChangeState(1), 0) << "the device's value as well";
    }
    auto charger = Charger();
    // Setting 0 first, away from the default 1, lets the next checks show that the one-byte image
    // "01" returns 0 and overwrites nothing.
    charger->batteryType.SetValue(0, 0);
    EXPECT_EQ(charger->ApplyConfigurationImage("01"), 0);
    EXPECT_EQ(charger->batteryType.GetCurrent(), 0);
}

TEST_F(BatteryCharger, WritesFilesListsAndMarksGroup86)
{
    auto charger = Charger();
    // With every value at its default nothing is sent. After battery type 0 ("Alkaline") one
    // framed command goes out, and the log names the group.
    EXPECT_EQ(WriteAll(*charger), "");
    charger->batteryType.SetValue(0, 0);
    EXPECT_EQ(WriteAll(*charger), "$+RB0$-\r");
    EXPECT_NE(log.find("Charger Properties"), std::string::npos) << log;

    // The saved text holds the group element and the label, not the index. Loading it into a fresh
    // charger gives value 0 again.
    const std::string text = SaveXml(*charger);
    EXPECT_NE(text.find("<ChargerProperties>"), std::string::npos) << text;
    EXPECT_NE(text.find(advreadertest::Element("BatteryType", "Alkaline")), std::string::npos) << text;
    if (advreadertest::HaveXmllint()) {
        EXPECT_TRUE(advreadertest::XmllintAccepts(text));
    }
    auto loaded = Charger();
    ASSERT_TRUE(LoadXml(*loaded, text));
    EXPECT_EQ(loaded->batteryType.GetCurrent(), 0);

    // MarkGroupRows works on the rows FillGroupRows just built; the single row takes state 2.
    ShownList rows;
    charger->FillGroupRows(rows.item, GroupCode::Charger);
    charger->MarkGroupRows(rows.item, GroupCode::Charger, 2);
    EXPECT_EQ(rows.Rows(), (Rows{"Battery Type|Alkaline"}));
    EXPECT_EQ(rows.States(), (States{2}));
}

TEST_F(BatteryCharger, TheReaderItHoldsFollowsIt)
{
    // Both the charger's battery type and the reader's scan rate are moved off their defaults.
    // SetDefaults on the charger then returns them to 1 and 2, so the reset reaches the held
    // reader too.
    auto charger = ChargerWithReader();
    auto* reader = static_cast<CTalvorReader*>(charger->GetAttachedModel());
    reader->scanRate.SetValue(0, 0);
    charger->batteryType.SetValue(0, 0);
    charger->SetDefaults();
    EXPECT_EQ(charger->batteryType.GetCurrent(), 1);
    EXPECT_EQ(reader->scanRate.GetCurrent(), 2);

    // The gun image goes to the reader, as its gun image and as its own.
    imagetest::ImageBuilder image;
    // The image fills only the CTalvorReader reading area. Applied as a gun image, it sets the
    // reader's hand-held and operating modes and leaves the charger's battery type at 1.
    image.SetArea(imagelayout::kTalvor, imagelayout::Reading2, {0x0C, 0, 0x02});
    ASSERT_EQ(charger->ApplyGunConfigurationImage(image.Hex(504)), 1);
    EXPECT_EQ(reader->handHeldMode.GetCurrent(), 3);
    EXPECT_EQ(reader->operatingMode.GetCurrent(), 2);
    EXPECT_EQ(charger->batteryType.GetCurrent(), 1);

    test::FakeTreeNodes tree;
    charger->InsertTreeNodes(tree);
    const std::string dump = tree.Dump();
    // The charger's own group sits under CONFIGURATION with data 86, and the reader's tree follows
    // it, found by its "SLOT 5" node.
    EXPECT_NE(dump.find("  CONFIGURATION (11, 2)\n    CHARGER PROPERTIES (2, 86)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SLOT 5"), std::string::npos) << "the reader's tree follows\n" << dump;

    // Without a reader the gun image is ignored.
    auto alone = Charger();
    // Without a reader the call still returns 1, and the charger's tree has no SLOT node at all.
    EXPECT_EQ(alone->ApplyGunConfigurationImage(image.Hex(504)), 1);
    test::FakeTreeNodes own;
    alone->InsertTreeNodes(own);
    EXPECT_EQ(own.Dump().find("SLOT"), std::string::npos);
}
