// The layout each model line chooses by reader type and release, and the entry point's failures.
#include "model/image/ConfigImageChoice.h"
#include "model/image/ConfigImageTalvor.h"
#include "tests/model/image/ConfigImageTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

using namespace imagetest;
using Line = ImageModelLine;

struct ChoiceCase {
    Line line;
    int readerType;
    int release;
    // A null layout means ChooseImageLayout returns no decoder for that line, type and release.
    const char* layout; // null: none
};

std::string LayoutName(Line line, int readerType, int release)
{
    const auto decoder = ChooseImageLayout(line, readerType, release);
    // An empty decoder becomes "none", so null and named cases are compared in the same way, as
    // strings.
    return decoder ? decoder->GetLayout()->name : "none";
}

TEST(ConfigImageChoiceTest, LayoutByLineTypeAndReleaseAtTheBoundaries)
{
    // Boundary values around each release range. Advanced: 200 gives Adv200, 201 to 204 give
    // Adv201, and 206 to 207 give Adv206, with no layout at 199, 205 or from 208 on. Vorsk: 206 to
    // 208 and exactly 300 give Adv206. RadioGun ignores type and release. VorskBaseStation: 100 to
    // 101 give VorskBase, while 200 and 300 give VorskBase2. Talvor: type 2 switches at 310, type
    // 14 always gives TalvorBt, and any other type, even -1, gives TalvorOther.
    const ChoiceCase cases[] = {
        {Line::Advanced, 0, 199, nullptr},
        {Line::Advanced, 0, 200, "Adv200"},
        {Line::Advanced, 0, 201, "Adv201"},
        {Line::Advanced, 0, 204, "Adv201"},
        {Line::Advanced, 0, 205, nullptr},
        {Line::Advanced, 0, 206, "Adv206"},
        {Line::Advanced, 0, 207, "Adv206"},
        {Line::Advanced, 0, 208, nullptr},
        {Line::Advanced, 0, 300, nullptr},
        {Line::Vorsk, 6, 205, nullptr},
        {Line::Vorsk, 6, 206, "Adv206"},
        {Line::Vorsk, 6, 208, "Adv206"},
        {Line::Vorsk, 6, 209, nullptr},
        {Line::Vorsk, 6, 299, nullptr},
        {Line::Vorsk, 6, 300, "Adv206"},
        {Line::Vorsk, 6, 301, nullptr},
        {Line::VorskRadioGun, 6, 0, "RadioGun"},
        {Line::VorskRadioGun, 5, 999, "RadioGun"},
        {Line::VorskBaseStation, 5, 99, nullptr},
        {Line::VorskBaseStation, 5, 100, "VorskBase"},
        {Line::VorskBaseStation, 5, 101, "VorskBase"},
        {Line::VorskBaseStation, 5, 102, nullptr},
        {Line::VorskBaseStation, 5, 200, "VorskBase2"},
        {Line::VorskBaseStation, 5, 201, nullptr},
        {Line::VorskBaseStation, 5, 300, "VorskBase2"},
        {Line::Talvor, 2, 100, "TalvorOld"},
        {Line::Talvor, 2, 309, "TalvorOld"},
        {Line::Talvor, 2, 310, "Talvor"},
        {Line::Talvor, 2, 500, "Talvor"},
        {Line::Talvor, 14, 100, "TalvorBt"},
        {Line::Talvor, 14, 400, "TalvorBt"},
        {Line::Talvor, 4, 310, "TalvorOther"},
        {Line::Talvor, 11, 100, "TalvorOther"},
        {Line::Talvor, -1, 100, "TalvorOther"},
        {Line::TalvorSerial, 9, 100, "TalvorSerial"},
        {Line::TalvorBaseStation, 4, 100, "TalvorBase"},
        {Line::TalvorUsb, 11, 100, "Talvor"},
        {Line::MultiInterface, 15, 100, "MultiIf"},
        {Line::MultiInterface, 18, 100, "MultiIf"},
        {Line::Netrin, 19, 100, "Netrin"},
        {Line::Uss, 8, 100, "Uss"},
        {Line::Modem, 7, 100, "Modem"},
        {Line::Modem, 12, 100, "Modem"},
    };
    for (const ChoiceCase& c : cases) {
        // The line is printed as its number, so a failing case is named by line, type and release.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.line)) + " type " + std::to_string(c.readerType)
                     + " release " + std::to_string(c.release));
        EXPECT_EQ(LayoutName(c.line, c.readerType, c.release), c.layout ? c.layout : "none");
    }
}

TEST(ConfigImageChoiceTest, TheMultiInterfaceLayoutsAreTalvorLayouts)
{
    for (Line line : {Line::TalvorUsb, Line::MultiInterface, Line::Netrin}) {
        // Type and release 0 are passed on purpose; these lines still yield a decoder deriving
        // from CConfigImageTalvor.
        const auto decoder = ChooseImageLayout(line, 0, 0);
        EXPECT_NE(dynamic_cast<CConfigImageTalvor*>(decoder.get()), nullptr);
    }
}

// Each test starts with an empty recorder, so box counts are per test.
class ApplyImageLayoutTest : public testing::Test {
protected:
    test::MessageBoxRecorder boxes;
};

TEST_F(ApplyImageLayoutTest, AnUnsupportedReleaseWarnsAppliesNothingAndFails)
{
    ImageBuilder image;
    // Writes 3 and 12 into Adv206's beeper area; if a decoder were wrongly applied, the beeper
    // would move from its starting 1.
    image.SetArea(imagelayout::kAdv206, imagelayout::ImageOp::Beeper, {3, 12});
    // 205, 199 and 208 all fall outside every Advanced range in the choice table.
    for (int release : {205, 199, 208}) {
        ImageTestModel model(0, release);
        EXPECT_EQ(ApplyImageLayout(model, Line::Advanced, image.Hex()), 0) << release;
        EXPECT_EQ(model.beeperTone.GetCurrent(), 1);
    }
    // One warning per refused release, three in all; only the last one is inspected in detail.
    ASSERT_EQ(boxes.Count(), 3);
    const ui::MessageRequest box = boxes.Last();
    EXPECT_EQ(box.text, "Gun Configuration not supported");
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
    EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);

    // The Vorsk reader and, with no layout for its release, the Vorsk base station likewise.
    boxes.Clear();
    // Vorsk release 299 lies between 208 and 300, and base station release 150 lies between 101
    // and 200, so neither has a layout.
    ImageTestModel vorsk(6, 299);
    EXPECT_EQ(ApplyImageLayout(vorsk, Line::Vorsk, image.Hex()), 0);
    ImageTestModel station(5, 150);
    EXPECT_EQ(ApplyImageLayout(station, Line::VorskBaseStation, image.Hex()), 0);
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"Gun Configuration not supported", "Gun Configuration not supported"}));
}

TEST_F(ApplyImageLayoutTest, ASupportedReleaseAppliesTheImageQuietly)
{
    ImageBuilder image;
    image.SetArea(imagelayout::kAdv206, imagelayout::ImageOp::Beeper, {3, 12});
    // 204 chooses Adv201 and 206 chooses Adv206; both return 1 and raise no box.
    for (int release : {204, 206}) {
        ImageTestModel model(0, release);
        EXPECT_EQ(ApplyImageLayout(model, Line::Advanced, image.Hex()), 1);
        // 204 reads its beeper at 45, where this image holds zeros.
        EXPECT_EQ(model.beeperTone.GetCurrent(), release == 206 ? 3 : 0) << release;
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ApplyImageLayoutTest, AMalformedTextFailsWithoutAWarningOrAValue)
{
    ImageTestModel model(0, 206);
    // Too short for a 512-byte layout; the second text has the full length but holds no hex digit.
    // Both return 0 with no warning, unlike an unsupported release, and the beeper keeps its 1.
    EXPECT_EQ(ApplyImageLayout(model, Line::Advanced, "0A1B"), 0);
    EXPECT_EQ(ApplyImageLayout(model, Line::Advanced, std::string(1024, 'Z')), 0);
    EXPECT_EQ(model.beeperTone.GetCurrent(), 1);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ApplyImageLayoutTest, TheTalvorRuleChoosesByTheStoredReaderType)
{
    // A Talvor base station's gun image (type 4) and a Bluetooth reader (type 14) choose by
    // the model's reader type; the image areas then differ.
    struct Case {
        int readerType;
        std::size_t headersAt; // where the chosen layout reads its headers; 0: it reads none
    };
    // The model is built as type 2 with release 400, then its type is changed. Type 4 picks
    // TalvorOther, which reads no headers; type 14 picks TalvorBt, with headers at 402; type 2 at
    // release 400 picks Talvor, with headers at 355.
    for (const Case& c : {Case{4, 0}, Case{14, 402}, Case{2, 355}}) {
        ImageTestModel model(2, 400);
        model.readerType = c.readerType;
        ImageBuilder image;
        // Each header area starts with its own first byte, 0x41 or 0x42, so the header list the
        // model ends with shows which layout ran.
        image.Set(402, {0x41, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF}).Set(355, {0x42, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF});
        EXPECT_EQ(ApplyImageLayout(model, Line::Talvor, image.Hex(504)), 1);
        const std::vector<int> want = c.headersAt == 402   ? std::vector<int>{0x41}
                                      : c.headersAt == 355 ? std::vector<int>{0x42}
                                                                 : std::vector<int>{};
        EXPECT_EQ(model.headers.GetValueList(), want) << c.readerType;
    }
}

// The Talvor models' interface rules, as their own Parts give them, to show that the layouts'
// order decides the interface: the wedge selection takes the low four bits of its second area,
// the fourth interface-kind applier 3 -> 1, 2 keeps, else 0.
class TalvorLikeModel : public ImageTestModel {
public:
    // Four interface choices are added before any image is applied.
    TalvorLikeModel() : ImageTestModel(2, 400)
    {
        for (const char* label : {"Wedge", "USB", "Other", "Fifth"})
            kindOfInterface.AddChoice(label, nullptr);
    }
    // Both wedge-selection appliers take the low four bits of the first byte of their second area.
    void ApplyWedgeSelectionImage(Bytes, Bytes q) override { kindOfInterface.LoadValue(q[0] & 0x0F); }
    void ApplyWedgeSelectionImage2(Bytes, Bytes q) override { kindOfInterface.LoadValue(q[0] & 0x0F); }
    // 3 loads 1, 2 leaves the current value, and any other byte loads 0.
    void ApplyInterfaceKindImage4(Bytes b) override
    {
        if (b[0] != 2)
            kindOfInterface.LoadValue(b[0] == 3 ? 1 : 0);
    }
};

TEST(ConfigImageOrderTest, TheLastOfTheTwoInterfaceAppliersDecides)
{
    TalvorLikeModel old;
    // TalvorOld (release 300) selects the wedge at 368 before the interface kind at 367. The wedge
    // loads 5, then byte 3 at 367 overrides it with 1.
    ASSERT_EQ(ChooseImageLayout(Line::Talvor, 2, 300)->Decode(ImageBuilder().Set(367, {3, 5}).Hex(504), old), 1);
    EXPECT_EQ(old.kindOfInterface.GetCurrent(), 1);

    TalvorLikeModel current;
    // Talvor (release 310) reverses the order: byte 3 at 371 loads 1 first, then the wedge at 372
    // loads 5 & 0x0F = 5, which stays.
    ASSERT_EQ(ChooseImageLayout(Line::Talvor, 2, 310)->Decode(ImageBuilder().Set(371, {3, 5}).Hex(504), current), 1);
    EXPECT_EQ(current.kindOfInterface.GetCurrent(), 5);
}

} // namespace
