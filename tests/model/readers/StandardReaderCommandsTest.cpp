// Programming commands of the Standard reader: exact wire of changed models.
#include "tests/model/readers/StandardReaderTestSupport.h"
#include "tests/model/readers/TestReaderModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stdtest::MakeReader;
using stdtest::Reader;

class StandardReaderCommands : public rmtest::ReaderModelFixture {
protected:
    // Writes the model's pending changes through the fixture's sender, expects the call to return
    // 1 even when nothing goes out, and returns Wire(); tests that write more than once call
    // com1->TakeWritten() first, so each expected string holds one write only.
    std::string Write(CReaderModel& model)
    {
        EXPECT_EQ(model.WriteConfiguration(*sender, 0), 1);
        return Wire();
    }
};

// An unchanged model gives neither a frame nor a log line, unlike the cases below where changed
// items that cannot be sent still leave the empty frame $+$-\r.
TEST_F(StandardReaderCommands, AFreshModelWritesNothing)
{
    auto model = MakeReader();
    EXPECT_EQ(Write(*model), "");
    EXPECT_EQ(log, "");
}

// Each group gets its own $+...$-\r frame, in the order reading, decoding, power save, with
// interface and data format sharing the last one. Inside a group the codes keep the model's order,
// so BR50 from sleepTimeOut follows BN1 although sleepTimeOut was set first. The log names each
// group and splits the shared frame into its two parts.
TEST_F(StandardReaderCommands, EveryGroupInSetOrderWithInterfaceAndDataFormatLast)
{
    auto model = MakeReader();
    model->flashOnDuration.SetValue(20, 0);
    model->triggerType.SetValue(0, 0);
    model->softwareFocusRange.SetValue(1, 0);
    model->decodingSafety.SetValue(2, 0);
    model->sleepTimeOut.SetValue(50, 0);
    model->standby.SetValue(0, 0);
    model->illuminatorLaserDriver.SetValue(1, 0);
    model->ackNackProtocol.SetValue(1, 0);
    model->fifoMode.SetValue(0, 0);
    model->codeIdentifier.SetValue(2, 0);

    EXPECT_EQ(Write(*model), "$+BK0BB020BS1$-\r"
                             "$+ED2$-\r"
                             "$+BN1BR50BM0$-\r"
                             "$+EC0CF3EB2$-\r");
    EXPECT_EQ(log, "\nReading Parameters\n$+BK0BB020BS1$-\n\nDecoding Parameters\n$+ED2$-\n"
                   "\nPower Save\n$+BN1BR50BM0$-\n$+\nInterface\nEC0CF3\nData Format\nEB2$-\n");
}

// The serial trigger lock on release 600 and later, with the characters as given.
struct LockCase {
    const char* name;
    int release;
    int lock;
    // The case names treat 255 as a character left unchanged; on the wire it goes out as FF, each
    // character being two hex digits, so 0x0D and 0x0A give 0D0A.
    int enable;
    int disable;
    // $+$-\r is the empty frame that the changed items still open when CR is not sent.
    const char* wire;
};

class SerialTriggerLock : public StandardReaderCommands, public testing::WithParamInterface<LockCase> {};

TEST_P(SerialTriggerLock, CommandsFollowTheLock)
{
    const LockCase& c = GetParam();
    auto model = MakeReader(c.release);
    model->serialTriggerLock.SetValue(c.lock, 0);
    model->serialTriggerEnableCharacter.SetValue(c.enable, 0);
    model->serialTriggerDisableCharacter.SetValue(c.disable, 0);
    EXPECT_EQ(Write(*model), c.wire);
}

// Named by LockCase::name. The last four cases give only the empty frame: lock off, release 599,
// or an enable or disable character of 'x' each drop the whole CR command.
INSTANTIATE_TEST_SUITE_P(
    StandardReader, SerialTriggerLock,
    testing::Values(LockCase{"BothCharacters", 600, 1, 0x0D, 0x0A, "$+CR10D0A$-\r"},
                    // The characters carry no code: the reader takes the two after CR1, so both go,
                    // changed or not.
                    LockCase{"OnlyTheEnableCharacterChanged", 600, 1, 0x0D, 255, "$+CR10DFF$-\r"},
                    LockCase{"OnlyTheDisableCharacterChanged", 600, 1, 255, 0x0A, "$+CR1FF0A$-\r"},
                    LockCase{"NeitherCharacterChanged", 600, 1, 255, 255, "$+CR1FFFF$-\r"},
                    // Without the lock the characters mean nothing to the reader.
                    LockCase{"CharactersWithoutTheLock", 600, 0, 0x0D, 0x0A, "$+$-\r"},
                    LockCase{"BeforeRelease600", 599, 1, 0x0D, 0x0A, "$+$-\r"},
                    LockCase{"AnEnableCharacterX", 600, 1, 'x', 0x0A, "$+$-\r"},
                    LockCase{"ADisableCharacterX", 600, 1, 0x0D, 'x', "$+$-\r"}),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// The root's baud rate (CD7) and RX time-out (CL20) come first, then EC0CF3 for FIFO and ACK/NACK,
// then the lock with enable 0x02 and the unchanged disable character as FF.
TEST_F(StandardReaderCommands, SerialOptionsAfterTheRootsSerialItems)
{
    auto model = MakeReader();
    model->baudRate.SetValue(7, 0);
    model->rxTimeout.SetValue(20, 0);
    model->fifoMode.SetValue(0, 0);
    model->ackNackProtocol.SetValue(1, 0);
    model->serialTriggerLock.SetValue(1, 0);
    model->serialTriggerEnableCharacter.SetValue(0x02, 0);
    EXPECT_EQ(Write(*model), "$+CD7CL20EC0CF3CR102FF$-\r");
}

TEST_F(StandardReaderCommands, CustomCodeIdentifierGoesOutOnlyWithCustomCode)
{
    auto model = MakeReader();
    // GetPairs fills two ints per row for the table's 26 rows, so row 1 sits at indices 2 and 3.
    int pairs[52];
    model->customCodeIdentifier.GetPairs(nullptr, pairs);
    // Row 1 ("2/5 industrial", letter P): '#' and the pair list's "none" entry.
    pairs[2] = '#';
    pairs[3] = 128;
    model->customCodeIdentifier.SetValues(0, 26, pairs);

    model->codeIdentifier.SetValue(3, 0);
    // Code Identifier 3 sends EB3 and then the changed row as EH, its letter P, '#' as hex 23 and
    // the pair value 128 as FF.
    EXPECT_EQ(Write(*model), "$+EB3EHP23FF$-\r");

    com1->TakeWritten();
    model->codeIdentifier.SetValue(2, 0);
    // The table is still changed after the first write, so the data-format group reports changes,
    // yet with code 2 only EB2 goes out.
    EXPECT_EQ(model->HasDataFormatChanges(), 1);
    EXPECT_EQ(Write(*model), "$+EB2$-\r");

    // Whatever Code Identifier holds, a changed table alone opens the data-format frame.
    com1->TakeWritten();
    model->codeIdentifier.SetValue(0, 0);
    EXPECT_EQ(Write(*model), "$+$-\r");
}

// kindOfInterface 3 goes out as CP501, as in the wedge loop below; FJ0 follows every CP50x in this
// file.
TEST_F(StandardReaderCommands, IbmWedgeSendsKeyboardTypeNumLockAndControlCharacterEmulation)
{
    Reader reader;
    auto model = reader.Make();
    model->readerCharacter = 1;
    model->kindOfInterface.SetValue(3, 0);
    model->keyboardType.SetValue(0, 0);
    model->numLock.SetValue(0, 0);
    model->controlCharacterEmulation.SetValue(1, 0);
    model->capsLock.SetValue(1, 0);
    EXPECT_EQ(Write(*model), "$+CP501FJ0FE1FK0FL1FO1$-\r");
}

TEST_F(StandardReaderCommands, ControlCharacterEmulationOnlyWhereTheReaderHasIt)
{
    struct Case {
        int character;
        int readerType;
        int release;
        bool sent;
    };
    // Emulation (FO1) is sent for characters 1 and 3 of reader type 1 from release 600 and for
    // character 0 of reader type 6 from release 206; the other rows get only CP500FJ0.
    const Case cases[] = {
        {1, 1, 600, true}, {3, 1, 600, true}, {3, 1, 599, false}, {8, 1, 700, false},
        {0, 6, 206, true}, {0, 6, 205, false}, {0, 1, 600, false},
    };
    for (const Case& c : cases) {
        auto model = MakeReader(c.release);
        model->readerCharacter = c.character;
        model->readerType = c.readerType;
        model->kindOfInterface.SetValue(2, 0);
        model->controlCharacterEmulation.SetValue(1, 0);
        com1->TakeWritten();
        EXPECT_EQ(Write(*model), c.sent ? "$+CP500FJ0FO1$-\r" : "$+CP500FJ0$-\r")
            << c.character << " " << c.readerType << " " << c.release;
    }
}

// Interface value v goes out as CP50 followed by v-2, so 5 gives CP503FJ0; only values 3 and 4 add
// FK0 for the keyboard type.
TEST_F(StandardReaderCommands, KeyboardTypeOnlyForTheWedgesThatHaveIt)
{
    for (int value = 2; value <= 8; ++value) {
        auto model = MakeReader();
        model->kindOfInterface.SetValue(value, 0);
        model->keyboardType.SetValue(0, 0);
        com1->TakeWritten();
        const std::string code = "CP50" + std::to_string(value - 2);
        const bool typed = value == 3 || value == 4;
        EXPECT_EQ(Write(*model), "$+" + code + "FJ0" + (typed ? "FK0" : "") + "$-\r") << value;
    }
}

// Interface 1 goes out as CP6 and keeps the root's DG4 for outputPulse 4, while the changed
// fifoMode adds nothing to the frame.
TEST_F(StandardReaderCommands, PenKeepsTheRootsCommands)
{
    auto model = MakeReader();
    model->kindOfInterface.SetValue(1, 0);
    model->outputPulse.SetValue(4, 0);
    model->fifoMode.SetValue(0, 0);
    EXPECT_EQ(Write(*model), "$+CP6DG4$-\r");
}

} // namespace
