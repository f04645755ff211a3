#include "loader/engine/PageClass.h"
#include "loader/engine/ProductTable.h"
#include "tests/support/BadFiles.h"
#include "tests/support/HexRecord.h"
#include "tests/support/ScratchFolder.h"
#include "tests/fuzz/ImageFuzzInput.h"
#include "tests/fuzz/RecordsFuzzInput.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::string Fx(const std::string& name)
{
    return test::Fixture("loader/" + name);
}

std::string Units(PageClass& image, int maxPages)
{
    std::string out;
    image.RewindFrames();
    PageClass::Frame frame;
    while (image.GetNextFrame(maxPages, frame))
        out += frame.name + ":" + std::to_string(frame.length) + " ";
    return out;
}

} // namespace

TEST(PageClass, ObjcopyHexFilesLoadWithTheirIdentity)
{
    const struct {
        const char* file;
        std::uint16_t pid;
        const char* product;
        int deviceClass;
        const char* imageName;
        int bootKb;
        int pages; // before the boot area is cleared
    } cases[] = {
        {"h30.hex", 0x4431, "Talvor H30", 1, "TEST H30", 16, 48 + 64},
        {"k150.hex", 0x4D31, "Talvor K150", 1, "TEST K150", 16, 48 + 64},
        {"pelmar.hex", 0x4F30, "Pelmar H33", 1, "TEST PELMAR", 32, 48 + 128},
        {"cvorsk.hex", 0x4311, "C-Vorsk", 2, "TEST CVORSK", 16, 48 + 1 + 64},
        {"older.hex", 0x4F30, "Pelmar H33", 1, "OLD PELMAR", 16, 16 + 64},
        {"unknown.hex", 0, "Unknown", 1, "TEST UNKNOWN", 16, 48 + 64},
        {"q53-linear.hex", 0x6000, "Netrin Q53", 1, "TEST Q53", 64, 288},
    };
    PageClass image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(image.InitializeFile({Fx(c.file)}), 0);
        EXPECT_EQ(image.GetPid(), c.pid);
        EXPECT_EQ(image.GetProductName(), c.product);
        EXPECT_EQ(image.GetDeviceClass(), c.deviceClass);
        EXPECT_EQ(image.GetImageName(), c.imageName);
        EXPECT_EQ(image.GetBootAreaKb(), c.bootKb);
        EXPECT_EQ(image.GetTotalPages(), c.pages);
        EXPECT_EQ(image.GetFileName(), Fx(c.file));
        EXPECT_FALSE(image.HasNoPage());
    }
}

TEST(PageClass, UnitsAfterTheBootAreaIsCleared)
{
    PageClass image;
    ASSERT_EQ(image.InitializeFile({Fx("h30.hex")}), 0);
    EXPECT_EQ(image.GetBootSectionAddress(), 0xFC000);
    EXPECT_EQ(image.GetBootSectionText(), "TEST H30 1/2 (16KB)");
    ASSERT_TRUE(image.ClearBootArea());
    // Pages 1984-2047 (FC000h-FFFFFh) go; 48 pages of application stay.
    EXPECT_FALSE(image.IsSegmentPageUsed(1984));
    EXPECT_EQ(image.GetTotalPages(), 48);
    EXPECT_EQ(Units(image, 8), "80000:2048 80800:2048 81000:2048 81800:2048 82000:2048 82800:2048 ");
    EXPECT_EQ(Units(image, 0), "80000:12288 ");
    image.RewindFrames();
    PageClass::Frame frame;
    image.GetNextFrame(8, frame);
    image.GetNextFrame(8, frame);
    EXPECT_EQ(image.GetPagesDone(0), 16);
    EXPECT_EQ(frame.data[0], 9); // the fixture's pattern at byte 2048: 2048 * 7 + 1 + 8

    // A linear image drops its first 64 KB; what is left starts at 10000h.
    ASSERT_EQ(image.InitializeFile({Fx("q53-linear.hex")}), 0);
    image.ClearBootArea();
    EXPECT_EQ(image.GetBootSectionAddress(), 0);
    EXPECT_EQ(Units(image, 8), "10000:2048 10800:2048 11000:2048 11800:2048 ");
}

TEST(PageClass, CradleDatePlaceholderGetsToday)
{
    PageClass image;
    ASSERT_EQ(image.InitializeFile({Fx("cvorsk.hex")}), 0);
    std::tm today {};
    today.tm_mday = 14;
    today.tm_mon = 11;
    today.tm_year = 125;
    image.ClearBootArea(&today);
    const std::uint8_t* date = image.SegmentBytes() + 1983 * 256 + 250;
    EXPECT_EQ(date[0], 14);
    EXPECT_EQ(date[1], 12);
    EXPECT_EQ(date[2], 25);
}

TEST(PageClass, FileErrorCodes)
{
    test::ScratchFolder dir;
    auto file = [&](const std::string& name, const std::string& text) {
        test::WriteText(dir.File(name), text);
        return dir.File(name);
    };
    const std::string record = ":0200000280007C\n:0100000042BD\n";
    const struct {
        const char* what;
        std::vector<std::string> paths;
        int code;
        std::string why = ""; // the read problem told with the code; none for a malformed file
    } cases[] = {
        {"no end record", {file("a.hex", record)}, 1},
        {"bad checksum", {file("b.hex", ":0200000280007D\n:00000001FF\n")}, 1},
        {"not a digit", {file("c.hex", ":02000002800G7C\n:00000001FF\n")}, 1},
        {"type 06", {file("d.hex", ":00000006FA\n:00000001FF\n")}, 1},
        {"segment data below 80000h", {file("e.hex", ":0100000042BD\n:00000001FF\n")}, 1},
        {"no page at all", {file("f.hex", ":00000001FF\n")}, 1},
        {"missing file", {dir.File("none.hex")}, 1,
         "The file\r\n" + dir.File("none.hex") + "\r\ncannot be read (No such file or directory)."},
        {"two hex files", {Fx("h30.hex"), Fx("k150.hex")}, 2},
        {"hex and a part", {Fx("ZRF.BIN"), Fx("h30.hex")}, 2},
        {"neither hex nor part", {file("notes.txt", "x")}, 3},
        {"FC part alone", {Fx("ZRFC.BIN")}, 4},
        {"parts of two families", {Fx("ZRFC.BIN"), Fx("OVLF.BIN")}, 4},
        {"a fourth part finds its slot taken", {Fx("ZRFC.BIN"), Fx("ZRF.BIN"), Fx("ZRPIC.BIN"), file("zrpus.bin", "x")},
         3},
        {"part too large", {file("zrpic.bin", std::string(131072, 'x'))}, 1,
         "The file\r\n" + dir.File("zrpic.bin") + "\r\nis too large: 131072 bytes, and a part file holds at most "
         "131071 bytes."},
    };
    PageClass image;
    for (const auto& c : cases) {
        EXPECT_EQ(image.InitializeFile(c.paths), c.code) << c.what;
        EXPECT_EQ(image.ReadProblem(), c.why) << c.what;
    }

    // Bytes at 100000h and above are dropped without error; a start record changes nothing.
    const std::string ok = file("h.hex", ":020000028000" "7C\n:0100000042BD\n:02000002FFFFFE\n:0100100043AC\n"
                                         ":0400000300001234B3\n:00000001FF\n");
    EXPECT_EQ(image.InitializeFile({ok}), 0);
    EXPECT_FALSE(image.IsLinear());
    EXPECT_EQ(image.UsedPages(), 1);
}

TEST(PageClass, PartSets)
{
    PageClass image;
    ASSERT_EQ(image.InitializeFile({Fx("ZRF.BIN"), Fx("ZRFC.BIN")}), 0);
    EXPECT_EQ(image.GetPid(), 0x4F01);
    EXPECT_EQ(image.GetDeviceClass(), products::kClassRadioParts);
    EXPECT_EQ(image.GetFileName(), Fx("ZRFC.BIN") + " - ZRF.BIN");
    EXPECT_EQ(Units(image, 8), "ZRFC:300 ZRF:700 ");
    EXPECT_EQ(image.GetTotalPages(), 1000 / 256);
    ASSERT_EQ(image.InitializeFile({Fx("ZRPIC.BIN")}), 0);
    EXPECT_EQ(Units(image, 0), "ZRPIC:131 ");
    ASSERT_EQ(image.InitializeFile({Fx("ZRFC.BIN"), Fx("ZRF.BIN"), Fx("ZRPIC.BIN")}), 0);
    EXPECT_EQ(Units(image, 0), "ZRFC:300 ZRF:700 ZRPIC:131 ");
}

// A segment file opened after a linear one is placed as segment data again.
TEST(PageClass, NothingOfTheLastFileStays)
{
    PageClass image;
    ASSERT_EQ(image.InitializeFile({Fx("q53-linear.hex")}), 0);
    ASSERT_TRUE(image.IsLinear());
    ASSERT_EQ(image.InitializeFile({Fx("h30.hex")}), 0);
    EXPECT_FALSE(image.IsLinear());
    EXPECT_EQ(image.GetPid(), 0x4431);
    EXPECT_TRUE(image.IsSegmentPageUsed(0));
}

// A boot area larger than the image would clear pages before its table: refused.
TEST(PageClass, BootAreaLargerThanTheImageIsRefused)
{
    test::ScratchFolder dir;
    // Information block at FFFC0h: boot area 0201h KB (513 KB), PID 4431h.
    std::string block(256, '\0');
    block[216] = 0x01;
    block[217] = 0x02;
    block[218] = 0x44;
    block[219] = 0x31;
    std::string text = ":02000002F0000C\n";
    for (int at = 0; at < 256; at += 16) {
        char line[64];
        unsigned sum = 16 + 0xFF + static_cast<unsigned>(at);
        std::string data;
        for (int i = 0; i < 16; ++i) {
            const auto b = static_cast<std::uint8_t>(block[static_cast<std::size_t>(at + i)]);
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", b);
            data += hex;
            sum += b;
        }
        std::snprintf(line, sizeof line, ":10FF%02X00%s%02X\n", at, data.c_str(), (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    text += ":00000001FF\n";
    test::WriteText(dir.File("big.hex"), text);
    PageClass image;
    EXPECT_EQ(image.InitializeFile({dir.File("big.hex")}), 1);
    block[217] = 0x00; // 1 KB: fine
}

// The upload walks the image the PID selects: records in the other one give nothing to send.
TEST(PageClass, PidThatDisagreesWithTheRecordsHasNoPage)
{
    test::ScratchFolder dir;
    // Linear records holding a segment product's PID: no "TESSELLO", so PID 0, class 1,
    // segment upload; and a segment file whose pages all lie in its boot area.
    std::string text = ":020000040000FA\n:0100000042BD\n:00000001FF\n";
    test::WriteText(dir.File("linear.hex"), text);
    PageClass image;
    ASSERT_EQ(image.InitializeFile({dir.File("linear.hex")}), 0);
    EXPECT_TRUE(image.HasNoPage());

    ASSERT_EQ(image.InitializeFile({Fx("older.hex")}), 0);
    image.ClearBootArea();
    EXPECT_FALSE(image.HasNoPage());
}

// The count is what is left to send: taken from the image the PID selects, the one the
// boot area is cleared from, so it never goes below 0 and always matches the units.
TEST(PageClass, UsedPagesCountTheImageThatIsClearedAndSent)
{
    test::ScratchFolder dir;
    auto file = [&](const std::string& name, const std::string& text) {
        test::WriteText(dir.File(name), text);
        return dir.File(name);
    };
    const std::string linearData = test::HexLinear(0) + test::HexRecord(0, 0x54, {0x33});
    const struct {
        const char* what;
        std::string path;
        int loaded;  // after the load
        int left;    // after the boot area is cleared
        bool cleared; // what ClearBootArea answers
    } cases[] = {
        // Segment data at F44FFh over two pages, then linear data at 54h: PID 0 (no
        // signature) selects the segment image, whose two pages lie in the 64 KB boot area.
        {"segment data in the boot area, then linear data", Fx("segment-then-linear.hex"), 2, 0, true},
        {"segment data below the boot area, then linear data",
         file("low.hex", test::HexSegment(0x80000) + test::HexRecord(0, 0x10, {1, 2}) + linearData
                                  + test::HexEnd()),
         1, 1, true},
        {"linear data alone: nothing in the segment image", file("linear.hex", linearData + test::HexEnd()), 0, 0,
         false},
    };
    PageClass image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(image.InitializeFile({c.path}), PageClass::kFileOk);
        EXPECT_EQ(image.GetPid(), 0);
        EXPECT_EQ(image.UsedPages(), c.loaded);
        EXPECT_EQ(image.ClearBootArea(), c.cleared);
        EXPECT_EQ(image.UsedPages(), c.left);
        EXPECT_EQ(image.GetTotalPages(), c.left);
        EXPECT_EQ(image.HasNoPage(), c.left == 0);
        EXPECT_EQ(Units(image, 0), c.left ? "80000:256 " : "");
    }
}

// A record wholly at or above 100000h is dropped and marks no page, whichever rules read it:
// the file of three records holds nothing to send.
TEST(PageClass, RecordsPastTheImageMarkNothing)
{
    const PageClass::Rules rules[] = {PageClass::Rules {}, PageClass::Window(products::kProducts)};
    PageClass image;
    for (const PageClass::Rules& r : rules) {
        image.SetRules(r);
        EXPECT_EQ(image.InitializeFile({Fx("past-the-image.hex")}), PageClass::kFileFormat);
        EXPECT_EQ(image.UsedPages(), 0);
        for (int page = 0; page < PageClass::kSegmentPages; ++page)
            ASSERT_FALSE(image.IsSegmentPageUsed(page)) << page;
        EXPECT_TRUE(std::all_of(image.SegmentBytes(), image.SegmentBytes() + PageClass::kSegmentSize,
                                [](std::uint8_t b) { return b == 0xFF; }));
    }
}

// What is no image file, whatever its name, is refused by its kind and length before it is
// read, and left as it is.
TEST(PageClass, FilesThatAreNoImageAreRefusedUntouched)
{
    PageClass image;
    for (const char* name : {"image.hex", "zrpic.bin"}) {
        const test::ScratchFolder dir;
        for (const test::BadFile& bad : test::MakeBadFiles(dir, name)) {
            SCOPED_TRACE(bad.what + " named " + name);
            ASSERT_EQ(image.InitializeFile({Fx("h30.hex")}), PageClass::kFileOk);
            EXPECT_EQ(image.InitializeFile({bad.path}), PageClass::kFileFormat);
            EXPECT_TRUE(image.HasNoPage());
            EXPECT_EQ(image.GetTotalPages(), 0);
            EXPECT_TRUE(bad.Unchanged());
        }
    }
}

// Inputs the fuzzer kept: every one loads or fails with a file error code, nothing worse.
TEST(PageClass, FuzzFindingsReplay)
{
    const std::filesystem::path folder = Fx("fuzz");
    if (!std::filesystem::exists(folder))
        GTEST_SKIP() << "no findings kept";
    PageClass image;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = test::ReadText(entry.path().string());
        EXPECT_TRUE(fuzzing::ImageFuzzInput(image, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << entry.path();
        ++count;
    }
    EXPECT_GT(count, 0);
}

// Files of valid records the fuzzer kept (and the seeds it starts from): each loads exactly
// as its records allow, into the bytes and pages they describe.
TEST(PageClass, RecordsFuzzFindingsReplay)
{
    test::ScratchFolder dir;
    fuzzing::RecordReaders readers(dir.Path());
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Fx("fuzz-records"))) {
        const std::string bytes = test::ReadText(entry.path().string());
        EXPECT_TRUE(fuzzing::RecordsFuzzInput(readers, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << entry.path();
        ++count;
    }
    EXPECT_GT(count, 0);
}
