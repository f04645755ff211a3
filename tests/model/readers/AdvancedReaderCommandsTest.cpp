/*
 * Checks the command text the advanced reader writes for changed settings, through the fixture's
 * WriteAll and WriteGroup helpers. Each test builds a fresh reader with MakeReader and changes
 * items with SetValue, or with LoadValue for values the device already holds. It then compares the
 * whole wire string, in which each group goes out between "$+" and "$-\r". RowNamed finds a code's
 * row in the reader's code table by name. FactoryFormat builds the expected text of one advanced
 * format at its factory values, so several tests can compare format frames without spelling them
 * out.
 */
#include "tests/model/readers/AdvancedReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using advreadertest::MakeReader;
using advreadertest::RowNamed;

namespace {

// Adds nothing to the fixture; the clock, log and write helpers all come from
// AdvancedReaderFixture.
class AdvancedReaderCommands : public advreadertest::AdvancedReaderFixture {};

// The commands of a format at its factory values but for its number.
std::string FactoryFormat(int n)
{
    // The format number goes out zero-based: FactoryFormat(2) gives d "1", so the text opens with
    // "HA1" and ends with "HM1\r".
    const std::string d = std::to_string(n - 1);
    // Only HA and HM carry the number; every other command is fixed factory text, split into three
    // parts by "\r".
    return "HA" + d + "HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM" + d + "\r";
}

} // namespace

TEST_F(AdvancedReaderCommands, AFreshReaderWritesNothing)
{
    auto reader = MakeReader();
    // With no item changed, WriteAll returns an empty string, not an empty frame.
    EXPECT_EQ(WriteAll(*reader), "");
}

TEST_F(AdvancedReaderCommands, FieldDefinitionIsOneCommandOfThreeParts)
{
    auto reader = MakeReader();
    const int ean8 = RowNamed(*reader, "EAN 8");
    ASSERT_GE(ean8, 0);
    // Field code identifiers hold the code's row plus one, because 0 is the field without a code.
    reader->fieldCodeIdentifier[2].SetValue(ean8 + 1, 0);
    reader->fieldAdjustmentType[2].SetValue(1, 0);
    reader->fieldNumberOfChars[2].SetValue(5, 0);
    // Field 7: a code with every part at its default still goes out in full.
    reader->fieldCodeIdentifier[6].SetValue(RowNamed(*reader, "Code 39") + 1, 0);
    reader->fieldAdjustmentCharacter.SetValue('*', 0);
    reader->codeLengthTx.SetValue(2, 0);
    // Field 3 and field 7 both have a code, so both go out in a single frame; field 7 goes out
    // even though its type and count are at their defaults.
    EXPECT_EQ(WriteAll(*reader), "$+EFA105EFV000EG2AEE2$-\r");
}

TEST_F(AdvancedReaderCommands, AFieldWithoutCodeAndThePenInterfaceSendNothing)
{
    auto reader = MakeReader();
    reader->fieldAdjustmentType[0].SetValue(3, 0);
    reader->fieldNumberOfChars[0].SetValue(12, 0);
    // Field 1 has a type and a count but no code, so the group writes only the empty frame.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::FieldAdjustment), "$+$-\r");

    reader->fieldCodeIdentifier[0].SetValue(1, 0);
    reader->codeLengthTx.SetValue(1, 0);
    reader->kindOfInterface.SetValue(1, 0);
    // Field 1 now has a code, but with kindOfInterface 1 the group still writes only the empty
    // frame.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::FieldAdjustment), "$+$-\r");
}

TEST_F(AdvancedReaderCommands, ReplacementClearsFirstThenSendsTheEnabledEntries)
{
    auto reader = MakeReader();
    reader->charToBeReplace[0].SetValue('A', 0);
    // Changing a character of a disabled entry still sends the clearing command "EO0", with no
    // entry after it.
    EXPECT_EQ(WriteAll(*reader), "$+EO0$-\r");

    reader->characterReplacementState[1].SetValue(1, 0);
    reader->replaceCode[1].SetValue(RowNamed(*reader, "EAN 13"), 0);
    reader->charToBeReplace[1].SetValue('-', 0);
    reader->charToReplace[1].SetValue('/', 0);
    // Entry 3 enabled at its defaults: both characters "Disabled".
    reader->characterReplacementState[2].SetValue(1, 0);
    // Entry 1 stays disabled, so after the clear only entries 2 and 3 follow.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::CharReplacement), "$+EO0EO2B2D2FEO3NFFFF$-\r");
}

TEST_F(AdvancedReaderCommands, ConcatenationSendsEverythingOnlyWhenEnabled)
{
    auto reader = MakeReader();
    reader->concatenationTimeOut.SetValue(25, 0);
    // The timeout changed while the status is off: no changes are reported and nothing is written.
    EXPECT_EQ(reader->HasConcatenationChanges(), 0);
    EXPECT_EQ(WriteAll(*reader), "");

    reader->concatenationStatus.SetValue(1, 0);
    // Once the status is on, every concatenation item goes out, at defaults included, with the
    // timeout as 25.
    EXPECT_EQ(WriteAll(*reader), "$+EI1EK0NEL001EK1NEL101EN0EJ25EM0$-\r");

    reader->concatCodeIdentifier[0].SetValue(RowNamed(*reader, "UPC A"), 0);
    reader->concatCodeIdentifier[1].SetValue(RowNamed(*reader, "Code 128"), 0);
    reader->concatCodeLength[0].SetValue(12, 0);
    reader->concatCodeLength[1].SetValue(8, 0);
    reader->concatenationResultCodeId.SetValue(1, 0);
    reader->transmissionAfterTimeOut.SetValue(3, 0);
    EXPECT_EQ(WriteGroup(*reader, GroupCode::Concatenation), "$+EI1EK0CEL012EK1TEL108EN1EJ25EM3$-\r");
}

TEST_F(AdvancedReaderCommands, EachFormatAndStatusTravelsInAFrameOfItsOwn)
{
    auto reader = MakeReader();
    reader->status[1].SetValue(1, 0);
    // One changed status gives three frames: the format at factory values, its status as "HN21",
    // and a frame holding only "\r".
    EXPECT_EQ(WriteAll(*reader), "$+" + FactoryFormat(2) + "$-\r$+HN21$-\r$+\r$-\r");
    // The fixture clock records seven sleeps during this one write.
    EXPECT_EQ(clock.Sleeps().size(), 7u);
}

TEST_F(AdvancedReaderCommands, NoMatchResultIsSentAgainstItsDefault)
{
    // The write restores the factory values first, so a value the device already holds must
    // still go out.
    auto reader = MakeReader();
    // LoadValue makes 1 the device value, yet the group still counts as changed.
    reader->noMatchResult.LoadValue(1);
    EXPECT_EQ(reader->HasAdvancedFormattingChanges(), 1);
    EXPECT_EQ(WriteAll(*reader), "$+HO1$-\r$+\r$-\r");

    reader->status[0].SetValue(1, 0);
    reader->status[3].SetValue(1, 0);
    // Formats 1 and 4 each get a frame, then one frame per status, then the no-match result, then
    // the closing "\r" frame.
    EXPECT_EQ(WriteGroup(*reader, GroupCode::AdvancedFormatting),
              "$+" + FactoryFormat(1) + "$-\r$+" + FactoryFormat(4) + "$-\r$+HN11$-\r$+HN41$-\r$+HO1$-\r$+\r$-\r");
}

// Each case gives release, reader type, enable character and expected text; only the listed
// combinations send the lock command.
TEST_F(AdvancedReaderCommands, SerialTriggerLockFromRelease206)
{
    struct Case {
        int release;
        int readerType;
        int enable;
        const char* wire;
    };
    // Release 205 and the enable character 'x' send an empty frame; release 206 with 0x0D, and
    // type 8 at 600, send "CR1" with both characters in hex.
    for (const Case c : {Case{206, 0, 0x0D, "$+CR10D0A$-\r"}, Case{205, 0, 0x0D, "$+$-\r"},
                         Case{206, 0, 'x', "$+$-\r"}, Case{600, 8, 0x0D, "$+CR10D0A$-\r"}}) {
        SCOPED_TRACE(c.wire);
        auto reader = MakeReader(0, c.release);
        reader->readerType = c.readerType;
        reader->serialTriggerLock.SetValue(1, 0);
        reader->serialTriggerEnableCharacter.SetValue(c.enable, 0);
        reader->serialTriggerDisableCharacter.SetValue(0x0A, 0);
        EXPECT_EQ(WriteAll(*reader), c.wire);
    }
}

TEST_F(AdvancedReaderCommands, ExtraWedgeWithNumLockAndBaudRate38400)
{
    auto reader = MakeReader();
    reader->kindOfInterface.SetValue(14, 0);
    reader->numLock.SetValue(0, 0);
    // Interface kind 14 with numLock 0 goes out in a single frame.
    EXPECT_EQ(WriteAll(*reader), "$+CP514FJ0FL1$-\r");

    auto serial = MakeReader();
    serial->baudRate.SetValue(8, 0);
    const int headers[] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    serial->headers.SetValues(0, 8, headers);
    // The eight headers 'A' to 'H' go out as the hex pairs 41 to 48 after their count "08".
    EXPECT_EQ(WriteAll(*serial), "$+CD8EA084142434445464748$-\r");
}

TEST_F(AdvancedReaderCommands, AChangedModelInGroupOrder)
{
    auto reader = MakeReader();
    reader->kolvix.SetValue(1, 0);
    reader->decodingSafety.SetValue(2, 0);
    reader->characterReplacementState[0].SetValue(1, 0);
    reader->replaceCode[0].SetValue(RowNamed(*reader, "EAN 8"), 0);
    reader->charToBeReplace[0].SetValue(' ', 0);
    reader->charToReplace[0].SetValue('_', 0);
    reader->fieldCodeIdentifier[0].SetValue(RowNamed(*reader, "UPC E") + 1, 0);
    reader->fieldNumberOfChars[0].SetValue(2, 0);
    reader->concatenationStatus.SetValue(1, 0);
    reader->status[2].SetValue(1, 0);
    reader->formats[2].CodeLength().SetValue(13, 0);
    reader->baudRate.SetValue(7, 0);
    // Items are set in mixed order, but the frames come out in a fixed group order, with the
    // interface last.
    EXPECT_EQ(WriteAll(*reader), "$+ED2AU1$-\r"
                                 "$+EO0EO1A205F$-\r"
                                 "$+EFD002$-\r"
                                 "$+EI1EK0NEL001EK1NEL101EN0EJ00EM0$-\r"
                                 "$+HA2HB0HC13HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM2\r$-\r$+HN31$-\r$+\r$-\r"
                                 "$+CD7$-\r");
    // The log opens with the decoding group's header at position 0.
    EXPECT_EQ(log.find("\nDecoding Parameters\n"), 0u);
    EXPECT_NE(log.find("\nCharacter Replacement\n"), std::string::npos);
    EXPECT_NE(log.find("\nAdvanced Formatting\n"), std::string::npos);
}

TEST_F(AdvancedReaderCommands, MatchCharacterFieldKindOnlyWithTheExtendedFlag)
{
    struct Case {
        int classType;
        int release;
        int flag;
    };
    // SetField returns the extended flag: 1 for class types 2, 11 and 4 at release 310 and type 19
    // at 100, and 0 at 309 and for type 0 at 206.
    for (const Case c : {Case{2, 310, 1}, Case{11, 310, 1}, Case{4, 310, 1}, Case{19, 100, 1}, Case{2, 309, 0},
                         Case{4, 309, 0}, Case{0, 206, 0}}) {
        SCOPED_TRACE(std::to_string(c.classType) + "/" + std::to_string(c.release));
        auto reader = MakeReader(c.classType, c.release);
        reader->status[0].SetValue(1, 0);
        EXPECT_EQ(reader->formats[0].SetField(0, 3, 0, '#', 0, 0, 0, 0), c.flag);
        const std::string wire = WriteGroup(*reader, GroupCode::AdvancedFormatting);
        // Only with the flag does the field's kind 3 and character '#' reach the wire, as "HG323";
        // without it the factory "HG0000" stays.
        const std::string fields = c.flag ? "HG323HH0" : "HG0000HH0";
        EXPECT_EQ(wire, "$+HA0HB0HC00HD0HE00HF1\r" + fields + "HI0HJ0HK11HL0\rHM0\r$-\r$+HN11$-\r$+\r$-\r");
    }
}
