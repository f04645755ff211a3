// An advanced reader written to the simulated reader and read back from the image the reader
// serves, in process on the fake port.
#include "link/IdentifyReader.h"
#include "model/readers/AdvancedReader.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/model/readers/AdvancedReaderTestSupport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using advreadertest::MakeReader;
using advreadertest::RowNamed;
using Lines = std::vector<std::string>;

namespace {

// The identity the simulated reader answers. The write test asks for it again after the line has
// moved, so getting it back shows the reader still answers at the new speed.
constexpr const char* kIdentity = "ADVANCED 2.06";

} // namespace

// Each test calls Start first. It builds the simulated reader's profile and plugs the model in,
// and until then `model` is null.
class AdvancedReaderEndToEnd : public SimReaderFixture {
protected:
    // Ownership of the model passes to Plug. An empty `image` is the default for tests that only
    // write.
    void Start(std::unique_ptr<CAdvancedReader> owned, const std::string& image = {})
    {
        sim::ReaderProfile profile;
        profile.identity = kIdentity;
        profile.image = image;
        // The fixture keeps only the pointer that Plug returns. The owned model is moved into Plug
        // and is not used here again.
        model = Plug(std::move(owned), profile);
    }

    // Non-owning, and null until Start runs.
    CAdvancedReader* model = nullptr;
};

TEST_F(AdvancedReaderEndToEnd, WriteSendsTheAdvancedGroupsInTheirFrames)
{
    Start(MakeReader());
    model->kolvix.SetValue(1, 0);
    model->characterReplacementState[0].SetValue(1, 0);
    model->replaceCode[0].SetValue(RowNamed(*model, "EAN 8"), 0);
    model->charToBeReplace[0].SetValue('-', 0);
    model->charToReplace[0].SetValue('/', 0);
    // Field code identifiers take the row plus one, while concatenation identifiers below take the
    // row itself. The read-back test expects the same offsets, so the two kinds of setting count
    // table rows differently.
    model->fieldCodeIdentifier[2].SetValue(RowNamed(*model, "EAN 13") + 1, 0);
    model->fieldAdjustmentType[2].SetValue(1, 0);
    model->fieldNumberOfChars[2].SetValue(5, 0);
    model->concatenationStatus.SetValue(1, 0);
    model->concatCodeIdentifier[0].SetValue(RowNamed(*model, "UPC A"), 0);
    model->concatCodeIdentifier[1].SetValue(RowNamed(*model, "Code 128"), 0);
    model->concatCodeLength[0].SetValue(12, 0);
    model->concatCodeLength[1].SetValue(8, 0);
    model->status[1].SetValue(1, 0);
    model->formats[1].CodeLength().SetValue(13, 0);
    model->noMatchResult.SetValue(1, 0);
    // The check after the write expects the port and the reader at 38400 baud, so this baud value
    // is the one that moves the line.
    model->baudRate.SetValue(8, 0);

    // Dry run is off, so the commands really reach the simulated reader rather than only the sheet
    // or log.
    transfer->SetMode(TransferMode::WriteWizard, 0);
    // Write reports success as 1. ReadConfiguration below reports success as 0.
    ASSERT_EQ(transfer->Write(), 1);
    // Received holds all the simulated reader took, in order. Each group is framed by "$+" and
    // "$-" and ended with a carriage return, so this text pins both the groups and their order.
    EXPECT_EQ(Core().Received(), "\r$+$*\r$+CP0$-\r"
                                 "$+AU1$-\r"
                                 "$+EO0EO1A2D2F$-\r"
                                 "$+EFB105$-\r"
                                 "$+EI1EK0CEL012EK1TEL108EN0EJ00EM0$-\r"
                                 "$+HA1HB0HC13HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM1\r$-\r"
                                 "$+HN21$-\r"
                                 "$+HO1$-\r"
                                 "$+\r$-\r"
                                 "$+CD8$-\r");
    // The defaults were restored exactly once, no chunk arrived garbled, and no message box was
    // shown.
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
    // The port followed the reader to 38400 baud, where it still answers.
    EXPECT_EQ(sim::FakeReaderLink::ToLine(com1->Settings()), (sim::Line{38400, 8, 0, 0}));
    std::string answer;
    // IdentifyReader returns 1 and fills `answer` when the query "$!\r" gets a reply on the
    // current line settings.
    EXPECT_EQ(IdentifyReader(answer, "$!\r"), 1);
    EXPECT_EQ(answer, kIdentity);
}

TEST_F(AdvancedReaderEndToEnd, ReadBackFromTheImageTheReaderServes)
{
    // A zeroed 512-byte configuration image is filled at fixed offsets. The simulated reader
    // serves it as hex text, and the checks after the read say what each placed value must become.
    std::array<std::uint8_t, 512> image{};
    const std::uint8_t serial[] = {0x40, 0x00, 0x05, 0x00, 0x02, 50, 0, 0, 0x0D, 0x0A}; // 9600 8N1, lock
    std::copy(std::begin(serial), std::end(serial), image.begin() + 7);
    for (int i = 346; i < 362; ++i)
        image[static_cast<std::size_t>(i)] = 0xFF; // no headers, no terminators
    image[43] = 0x40;                              // Kolvix
    image[49] = 0x20;                              // Decoding Safety "Two Reads"
    image[50] = 'B';                               // field 1: EAN 13, right deletion, 7 characters
    image[51] = (2 << 6) | 7;
    image[70] = '0';                               // adjustment character
    // `format2` addresses the bytes of the second format, which the checks on `formats[1]` below
    // read back.
    std::uint8_t* format2 = image.data() + 71 + 46;
    format2[0] = 'A';
    format2[1] = 8;
    format2[7] = 2;
    format2[8] = (2 << 3) | 1; // field 1 by length, sent second
    format2[10] = 3;
    format2[13] = (1 << 3) | 2; // field 2 the last, sent first
    image[255] = 0x02 | 0x10;   // format 2 on, no match: transmit
    const std::uint8_t concatenation[] = {'C', 'T', 12, 8, 30, 0x08 | 1};
    std::copy(std::begin(concatenation), std::end(concatenation), image.begin() + 257);
    const std::uint8_t replacement[] = {1, '-', '/', 255, 0, 0, 255, 0, 0};
    std::copy(std::begin(replacement), std::end(replacement), image.begin() + 498);
    // Start comes after the image is complete, because the profile takes the hex text when the
    // reader is plugged in.
    Start(MakeReader(), stdtest::Hex(image));

    // ReadConfiguration returns 0 here on success, the opposite of Write's 1.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
    // The replacement code is compared with the row found by position 1, so the expected value
    // follows the table rather than a fixed row number.
    const CCodeIdTable& table = *model->GetCodeIdTable();
    EXPECT_EQ(model->serialTriggerLock.GetCurrent(), 1);
    EXPECT_EQ(model->serialTriggerEnableCharacter.GetCurrent(), 0x0D);
    EXPECT_EQ(model->serialTriggerDisableCharacter.GetCurrent(), 0x0A);
    EXPECT_EQ(model->kolvix.GetCurrent(), 1);
    EXPECT_EQ(model->decodingSafety.GetCurrent(), 1);
    EXPECT_EQ(model->fieldCodeIdentifier[0].GetCurrent(), RowNamed(*model, "EAN 13") + 1);
    EXPECT_EQ(model->fieldAdjustmentType[0].GetCurrent(), 2);
    EXPECT_EQ(model->fieldNumberOfChars[0].GetCurrent(), 7);
    EXPECT_EQ(model->fieldAdjustmentCharacter.GetCurrent(), '0');
    EXPECT_EQ(model->concatenationStatus.GetCurrent(), 1);
    EXPECT_EQ(model->concatCodeIdentifier[0].GetCurrent(), RowNamed(*model, "UPC A"));
    EXPECT_EQ(model->concatCodeIdentifier[1].GetCurrent(), RowNamed(*model, "Code 128"));
    EXPECT_EQ(model->concatenationTimeOut.GetCurrent(), 30);
    EXPECT_EQ(model->transmissionAfterTimeOut.GetCurrent(), 1);
    EXPECT_EQ(model->characterReplacementState[0].GetCurrent(), 1);
    EXPECT_EQ(model->replaceCode[0].GetCurrent(), table.FindRowByPosition(1));
    EXPECT_EQ(model->charToReplace[0].GetCurrent(), '/');
    EXPECT_EQ(model->characterReplacementState[1].GetCurrent(), 0);
    EXPECT_EQ(model->status[1].GetCurrent(), 1);
    EXPECT_EQ(model->noMatchResult.GetCurrent(), 1);
    CAdvFormat& f = model->formats[1];
    EXPECT_EQ(f.MatchCodeType().GetCurrent(), RowNamed(*model, "EAN 8") + 1);
    EXPECT_EQ(f.CodeLength().GetCurrent(), 8);
    EXPECT_EQ(f.FieldCount().GetCurrent(), 1);
    EXPECT_EQ(f.Field(0).Kind().GetCurrent(), 1);
    EXPECT_EQ(f.Field(0).Length().GetCurrent(), 3);
    EXPECT_EQ(f.Field(1).Kind().GetCurrent(), 2);
    // The order list reads back as {2, 1}, field 2 sent first, which agrees with the positions
    // stored in the image.
    EXPECT_EQ(f.Order().GetValueList(), (std::vector<int>{2, 1}));
    EXPECT_EQ(f.FieldsToTransmit().GetCurrent(), 1);
    // Read values are the device's: nothing shows as changed against the reader.
    EXPECT_EQ(model->status[1].GetChangeState(1), 0);
    EXPECT_EQ(model->concatCodeIdentifier[0].GetChangeState(1), 0);

    // Written back after the reader's defaults, the groups read go out again.
    transfer->SetMode(TransferMode::WriteWizard, 0);
    // The second write goes out on the same transfer object, right after the read.
    ASSERT_EQ(transfer->Write(), 1);
    const std::string& wire = Core().Received();
    // The whole wire holds more groups, so the test searches for each group and prints the wire on
    // failure. Against the first test's concatenation group, the read timeout and the transmission
    // flag now replace the zeros.
    EXPECT_NE(wire.find("$+EI1EK0CEL012EK1TEL108EN0EJ30EM1$-\r"), std::string::npos) << wire;
    // The replacement group's letter comes from the table for the row at position 1, so the
    // expectation holds whatever letter that row carries.
    EXPECT_NE(wire.find("$+EO0EO1" + table.GetLetter(table.FindRowByPosition(1)) + "2D2F$-\r"), std::string::npos)
        << wire;
    EXPECT_NE(wire.find("$+HN21$-\r$+HO1$-\r$+\r$-\r"), std::string::npos) << wire;
    EXPECT_EQ(Core().GarbledChunks(), 0);
}
