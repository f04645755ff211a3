// The downloader library through its exported classes, against the simulated boot device
// on a pseudo-terminal.
#include "tests/downloader/DownloadClient.h"
#include "tests/support/BadFiles.h"
#include "tests/support/HexRecord.h"
#include "tests/support/ReaderProcess.h"
#include "tests/support/ScopedPortMap.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace test {
namespace {

// Exact report texts for tasks Download refuses. kNoFile followed by kWrongFormat means the file
// list was rejected. kReady followed by kNoPort means the files were accepted but the port could
// not be opened. The tests compare whole report lists against these.
const std::string kNoFile = "message: No file open. Open a file and then program the device.";
const std::string kReady = "message: Ready to start programming session";
const std::string kWrongFormat = "error: Error Code: #1  Description:Wrong file format.";
const std::string kNoPort = "error: Error Code: #5  Description:Can't open COM port";

std::string ReadAll(const std::string& path)
{
    // Binary mode, so the dump is compared byte for byte. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parses the device program's counter file as key=value lines. The value is everything after the
// first '=', lines without '=' are skipped, and a repeated key keeps its last value. Callers use
// stats.at, which throws if the device wrote no such counter.
std::map<std::string, std::string> Stats(const std::string& path)
{
    std::map<std::string, std::string> stats;
    std::istringstream in(ReadAll(path));
    std::string line;
    while (std::getline(in, line))
        if (const auto eq = line.find('='); eq != std::string::npos)
            stats[line.substr(0, eq)] = line.substr(eq + 1);
    return stats;
}

// One Intel HEX record with its checksum.
std::string Record(int type, unsigned offset, const std::vector<int>& data)
{
    // Narrows each int to a byte so tests can write data as plain braces such as {0xC0, 0}.
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    return HexRecord(type, offset, bytes);
}

// The constructor's list: the names and the empty string that ends it.
std::unique_ptr<CDownloader> MakeDownloader(const std::vector<std::string>& names, int port)
{
    // The char* entries point into copies, which lives only until this function returns, so they
    // are valid only during the CDownloader constructor call. The empty string appended last ends
    // the list: an empty names vector gives a list holding only that terminator.
    std::vector<std::string> copies = names;
    copies.emplace_back();
    std::vector<char*> list;
    for (std::string& n : copies)
        list.push_back(n.data());
    return std::make_unique<CDownloader>(list.data(), port);
}

// One task of the library against a simulated device of its own, run to its end.
struct Outcome {
    // Every report text in order of arrival.
    std::vector<std::string> reports;
    // Counters the device program wrote when it ended.
    std::map<std::string, std::string> stats;
    // The memory image the device program wrote when it ended.
    std::string dump;
};

// Each call has its own scratch folder, device process and COM1 mapping, so cases run in a loop
// share no dump or stats files. If the device program does not start, the result is empty after
// ADD_FAILURE, and callers that assert non-empty reports stop that case.
Outcome RunTask(std::vector<std::string> options, const std::vector<std::string>& files)
{
    ScratchFolder here;
    options.insert(options.end(), {"--no-pace", "--dump", here.File("dump"), "--stats", here.File("stats")});
    ReaderProcess process(options, "bootdevice");
    if (!process.Ok()) {
        ADD_FAILURE() << "no simulated device";
        return {};
    }
    // Port number 1 passed to MakeDownloader below opens this COM1 mapping.
    ScopedPortMap ports("COM1=" + process.Path() + "\n");
    DownloadClient client;
    client.downloader = MakeDownloader(files, 1);
    client.downloader->RegisterNotify(&client);
    // 1 means a task started; its reports then come from the library's worker until "end: " or
    // "aborted", which WaitForEnd waits for.
    EXPECT_EQ(client.downloader->Download(), 1);
    EXPECT_TRUE(client.WaitForEnd());
    // The port is closed before the device's input is closed. Stats and dump are read only after
    // Wait, because the device writes them when it ends.
    client.downloader.reset();
    process.CloseInput();
    process.Wait();
    return {client.Texts(), Stats(here.File("stats")), ReadAll(here.File("dump"))};
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    // Whole-text match, unlike DownloadClient::Texts, which matches prefixes.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Members are destroyed in reverse order: client and its downloader first, then the port map and
// device process, and dir last, after the device has stopped writing into it.
class Downloader : public ::testing::Test {
protected:
    // The device program on a terminal mapped to COM1.
    void StartDevice(std::vector<std::string> options)
    {
        // Unlike RunTask, no "--no-pace" is added here; each test passes its own.
        options.insert(options.end(), {"--dump", dir.File("dump"), "--stats", dir.File("stats")});
        device.emplace(options, "bootdevice");
        ASSERT_TRUE(device->Ok());
        // Mapped only after the device runs, since the mapping needs its terminal path.
        map.emplace("COM1=" + device->Path() + "\n");
    }
    void Create(const std::vector<std::string>& names, int port = 1)
    {
        client.downloader = MakeDownloader(names, port);
        client.downloader->RegisterNotify(&client);
    }
    // Ends the device program, which then writes its dump and counters.
    void StopDevice()
    {
        client.downloader.reset(); // closes the port
        device->CloseInput();
        device->Wait();
    }
    std::string WriteFile(const std::string& name, const std::string& text)
    {
        // Binary, so the records are written exactly as given; returns the full path for the
        // downloader's list.
        std::ofstream(dir.File(name), std::ios::binary) << text;
        return dir.File(name);
    }

    ScratchFolder dir;
    std::optional<ReaderProcess> device;
    std::optional<ScopedPortMap> map;
    DownloadClient client;
};

} // namespace

TEST(DownloaderLibrary, ExportsOnlyItsTwoClasses)
{
    // Lists the dynamic symbols the library defines, demangled, one per line; every line must name
    // one of the two classes.
    const std::string command = "nm -D --defined-only -C " + BinDir() + "/libdownloader.so";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe))
        symbols.emplace_back(line);
    // A failing nm fails here instead of passing with no lines to check.
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_FALSE(symbols.empty());
    for (const std::string& s : symbols)
        EXPECT_TRUE(s.find("CDownloader") != std::string::npos || s.find("IDownloaderNotify") != std::string::npos)
            << s;
}

TEST_F(Downloader, DeskReaderFoundAt19200IsLoadedAt38400)
{
    // The device answers only at 19200, so detection tries 9600 first and then 19200, and the
    // library then changes speed once.
    StartDevice({"--rate", "19200", "--pid", "4431", "--no-pace"});
    Create({Fixture("downloader/d4431.hex")});
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitForEnd());
    // "range: 0 24" and six steps of 4 agree with data_frames 6: 24 pages sent in blocks of four.
    const std::vector<std::string> expected {
        kReady,
        "message: Searching device. Wait please ..",
        "message: Searching device. Wait please ..",
        "message: Detecting Device at 9600",
        "message: Detecting Device at 19200",
        "message: Device detected at 19200 kbit/sec. Wait please ..",
        "message: Setting speed.",
        "message: Device upgrading",
        "range: 0 24",
        "message: Device upgrading. Wait please ..",
        "step: 4", "step: 8", "step: 12", "step: 16", "step: 20", "step: 24",
        "end: 1",
    };
    EXPECT_EQ(client.Texts(), expected);
    StopDevice();
    // Exactly the file's pages; the boot area (FC000h on) stays out.
    EXPECT_EQ(ReadAll(dir.File("dump")), ReadAll(Fixture("downloader/d4431.app.bin")));
    const auto stats = Stats(dir.File("stats"));
    EXPECT_EQ(stats.at("data_frames"), "6");
    EXPECT_EQ(stats.at("speed_changes"), "1");
    EXPECT_EQ(stats.at("end_frames"), "1");
}

TEST_F(Downloader, RadioLinePartsGoThroughTheBase)
{
    // A base device and three part files; each part lands in its own dump file, dump.<part>.
    StartDevice({"--base", "--base-pid", "4F01", "--no-pace"});
    Create({Fixture("loader/ZRF.BIN"), Fixture("loader/ZRFC.BIN"), Fixture("loader/ZRPIC.BIN")});
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitForEnd());
    const auto texts = client.Texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], kReady);
    EXPECT_EQ(texts[1], "message: Searching device. Wait please ..");
    EXPECT_EQ(client.Texts("range: "), std::vector<std::string>{"range: 1 4"});
    EXPECT_EQ(client.Count("message: Device upgrading. Wait please .."), 1);
    EXPECT_EQ(client.Count("error: "), 0);
    EXPECT_EQ(texts.back(), "end: 1");
    StopDevice();
    for (const char* part : {"ZRF", "ZRFC", "ZRPIC"})
        EXPECT_EQ(ReadAll(dir.File(std::string("dump.") + part)), ReadAll(Fixture(std::string("loader/") + part + ".BIN")))
            << part;
}

TEST_F(Downloader, RefusedJoinIsToldAsAMessageAndFails)
{
    StartDevice({"--boot", "--pid", "4F4D", "--join", "nack", "--no-pace"});
    Create({Fixture("downloader/d4d31.hex")});
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitForEnd());
    const auto texts = client.Texts();
    // The refused join is reported through NotifyMessage, so no "error: " report appears and the
    // task ends with 0.
    EXPECT_EQ(client.Count("message: Cradle detected. Searching radio device. Wait please .."), 1);
    EXPECT_EQ(client.Count("message: Error Code: #6  Description:The software that you are trying to load is not "
                           "compatible with the device actually connected."),
              1);
    EXPECT_EQ(client.Count("error: "), 0);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "message: Searching device. Wait please ..");
    EXPECT_EQ(texts.back(), "end: 0");
}

TEST_F(Downloader, UnpluggedDeviceEndsWithOneErrorAndFailure)
{
    StartDevice({"--pid", "4431", "--drop-after", "2", "--no-pace"});
    Create({Fixture("downloader/d4431.hex")});
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitForEnd());
    EXPECT_EQ(client.Texts("error: "),
              std::vector<std::string>{"error: Error Code: #8  Description:Programming failure. Device not responding."});
    EXPECT_EQ(client.Texts().back(), "end: 0");
    // A device that vanishes mid-task still produces exactly one end report.
    EXPECT_EQ(client.Count("end: "), 1);
}

// Abort in each phase: NotifyAborted once, on the aborting thread, and nothing after it.
TEST_F(Downloader, AbortInAnyPhaseReportsOnceAndStopsEveryStep)
{
    // trigger is the report the test waits for before calling Abort from its own thread, so each
    // phase is aborted while it is under way.
    struct Phase {
        const char* name;
        std::vector<std::string> device;
        std::vector<std::string> files;
        std::string trigger;
    };
    const std::vector<Phase> phases {
        {"search", {"--silent"}, {"downloader/d4431.hex"}, "message: Detecting Device at 9600"},
        {"handshake", {"--pid", "4431", "--refuse-speed"}, {"downloader/d4431.hex"}, "message: Setting speed."},
        {"upload", {"--pid", "4431", "--ack-delay", "30"}, {"downloader/d4431.hex"}, "step: 4"},
        {"radio line", {"--base"}, {"loader/ZRF.BIN", "loader/ZRFC.BIN", "loader/ZRPIC.BIN"}, "range: "},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        ScratchFolder here;
        std::vector<std::string> options = phase.device;
        options.insert(options.end(), {"--no-pace", "--dump", here.File("dump")});
        ReaderProcess process(options, "bootdevice");
        ASSERT_TRUE(process.Ok());
        ScopedPortMap ports("COM1=" + process.Path() + "\n");
        DownloadClient phaseClient;
        std::vector<std::string> files;
        for (const auto& f : phase.files)
            files.push_back(Fixture(f));
        phaseClient.downloader = MakeDownloader(files, 1);
        phaseClient.downloader->RegisterNotify(&phaseClient);
        ASSERT_EQ(phaseClient.downloader->Download(), 1);
        ASSERT_TRUE(phaseClient.WaitFor(phase.trigger));
        // Called on the test thread while the worker runs. The asserts below read the reports
        // right after Abort returns, so "aborted" must already have been reported on this thread.
        phaseClient.downloader->Abort();
        phaseClient.downloader->Abort(); // a second Abort says nothing more
        const auto reports = phaseClient.Reports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().text, "aborted");
        EXPECT_EQ(reports.back().thread, std::this_thread::get_id());
        EXPECT_EQ(phaseClient.Count("aborted"), 1);
        EXPECT_EQ(phaseClient.Count("end: "), 0);
        // No worker is left to report anything later.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_EQ(phaseClient.Reports().size(), reports.size());
        // Same order as StopDevice: the downloader releases the port before the device's input is
        // closed.
        phaseClient.downloader.reset();
        process.CloseInput();
        process.Wait();
    }
}

TEST_F(Downloader, ClientMayDestroyTheDownloaderInsideItsLastReport)
{
    StartDevice({"--pid", "4431", "--no-pace"});
    Create({Fixture("downloader/d4431.hex")});
    // Runs on the worker inside the "end: " report and destroys the downloader from within its own
    // callback. Note records that the reset returned.
    client.onReport = [&](const std::string& text) {
        if (text.rfind("end: ", 0) == 0) {
            client.downloader.reset();
            client.Note("destroyed");
        }
    };
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitFor("destroyed")) << ::testing::PrintToString(client.Texts());
    // Gives a stray later report time to arrive; "end: 1" then "destroyed" as the last two texts
    // shows none came.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto texts = client.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "end: 1");
}

TEST_F(Downloader, AbortFromInsideAReportEndsOnTheWorkerAndMayDestroy)
{
    StartDevice({"--pid", "4431", "--no-pace"});
    Create({Fixture("downloader/d4431.hex")});
    // Abort here is called on the worker inside the "step: 4" report, so "aborted" comes on the
    // worker thread, and the downloader is destroyed inside that report.
    client.onReport = [&](const std::string& text) {
        if (text == "step: 4")
            client.downloader->Abort();
        else if (text == "aborted") {
            client.downloader.reset();
            client.Note("destroyed");
        }
    };
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitFor("destroyed"));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    auto reports = client.Reports();
    // Drops the "destroyed" note so the last entry is the library's own report.
    reports.pop_back();
    EXPECT_EQ(reports.back().text, "aborted");
    EXPECT_NE(reports.back().thread, std::this_thread::get_id());
    EXPECT_EQ(client.Count("end: "), 0);
    // No step is reported after the one that aborted.
    EXPECT_EQ(client.Count("step: "), 1);
}

TEST_F(Downloader, AbortedWhileWaitingDestroyedInsideNotifyAborted)
{
    // A silent device keeps the task searching, so Abort comes while the worker waits. The
    // callback resets the downloader inside NotifyAborted on this thread, before Abort returns.
    StartDevice({"--silent"});
    Create({Fixture("downloader/d4431.hex")});
    client.onReport = [&](const std::string& text) {
        if (text == "aborted")
            client.downloader.reset();
    };
    ASSERT_EQ(client.downloader->Download(), 1);
    ASSERT_TRUE(client.WaitFor("message: Detecting Device at 9600"));
    client.downloader->Abort();
    // Abort returned after its own object was destroyed inside the report.
    EXPECT_EQ(client.downloader, nullptr);
    EXPECT_EQ(client.Texts().back(), "aborted");
}

// What Download refuses: one clear report, no task, 0.
TEST_F(Downloader, BadFilesAndPortsAreReportedWithoutATask)
{
    const std::string good = Fixture("downloader/d4431.hex");
    const std::vector<int> sixteen(16, 0x5A);
    // One data record of sixteen 5Ah bytes at offset 0 followed by an end record. The files below
    // put different address records in front of it.
    const std::string data = Record(0, 0, sixteen);
    const std::string end = Record(1, 0, {});
    const std::string records = data + end;
    // A type 2 record's value times 16 is the base address: C000h gives C0000h. The type 4 record
    // ahead of it is enough to refuse the file.
    const std::string linear = WriteFile("linear.hex", Record(4, 0, {0, 0}) + Record(2, 0, {0xC0, 0}) + records);
    // BFFFh gives BFFF0h, below C0000h.
    const std::string below = WriteFile("below.hex", Record(2, 0, {0xBF, 0xFF}) + records);
    // FC00h gives FC000h, the boot area, so no page outside it remains.
    const std::string bootOnly = WriteFile("boot.hex", Record(2, 0, {0xFC, 0}) + records);
    // FFFF0h + 10h: the record lies at 100000h.
    const std::string past = WriteFile("past.hex", Record(2, 0, {0xC0, 0}) + data + Record(2, 0, {0xFF, 0xFF})
                                                       + Record(0, 0x10, sixteen) + end);
    struct Case {
        const char* name;
        std::vector<std::string> files;
        int port;
        std::vector<std::string> reports;
    };
    // Every case expects exactly two reports. The file cases end in kWrongFormat, and the port
    // cases, including "past" whose good C0000h data survives, end in kNoPort.
    const std::vector<Case> cases {
        {"empty list", {}, 1, {kNoFile, kWrongFormat}},
        {"neither hex nor part", {WriteFile("image.txt", records)}, 1, {kNoFile, kWrongFormat}},
        {"extended linear record", {linear}, 1, {kNoFile, kWrongFormat}},
        {"record below C0000h", {below}, 1, {kNoFile, kWrongFormat}},
        {"only boot pages", {bootOnly}, 1, {kNoFile, kWrongFormat}},
        {"eleven names", std::vector<std::string>(11, good), 1, {kNoFile, kWrongFormat}},
        {"name of 260 characters", {std::string(260, 'a') + ".hex"}, 1, {kNoFile, kWrongFormat}},
        {"bytes past FFFFFh are dropped", {past}, 21, {kReady, kNoPort}},
        {"only bytes past FFFFFh", {Fixture("loader/past-the-image.hex")}, 1, {kNoFile, kWrongFormat}},
        {"port 0", {good}, 0, {kReady, kNoPort}},
        {"port 21", {good}, 21, {kReady, kNoPort}},
        {"unmapped port", {good}, 20, {kReady, kNoPort}},
    };
    // Files that are no image, whatever their name: refused by their kind and length.
    std::vector<Case> all = cases;
    // Bad files under a hex name and under a part name. After all cases, each must be unchanged,
    // so refusing a file never writes to it.
    std::vector<BadFile> bad = MakeBadFiles(dir, "image.hex");
    for (BadFile& part : MakeBadFiles(dir, "zrpic.bin"))
        bad.push_back(std::move(part));
    for (const BadFile& file : bad)
        all.push_back({file.what.c_str(), {file.path}, 1, {kNoFile, kWrongFormat}});
    // COM20 is mapped to an empty path, which is the "unmapped port" case.
    ScopedPortMap ports("COM20=\n");
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        DownloadClient caseClient;
        auto downloader = MakeDownloader(c.files, c.port);
        downloader->RegisterNotify(&caseClient);
        EXPECT_EQ(downloader->Download(), 0);
        EXPECT_EQ(caseClient.Texts(), c.reports);
        // Every report came inside Download, on the caller's thread.
        for (const auto& r : caseClient.Reports())
            EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
    for (const BadFile& file : bad)
        EXPECT_TRUE(file.Unchanged()) << file.path;
}

// The library's own rules, whatever the loaders do: only 4F4Dh and 4348h take its two radio
// readers (any other device is no cradle, error 7, and hears no JOIN), and every device gets
// up to four pages a block.
TEST_F(Downloader, CradlesAndBlocksByTheLibrarysRules)
{
    const std::string kNotCradle = "message: Error Code: #7  Description:The device connected is not a cradle.";
    const std::string kJoining = "message: Cradle detected. Searching radio device. Wait please ..";
    struct Case {
        const char* name;
        std::vector<std::string> device;
        const char* image;
        bool loaded;
    };
    const Case cases[] = {
        {"radio reader through cradle 4F4Dh", {"--pid", "4F4D"}, "d4d31", true},
        {"radio reader through cradle 4348h", {"--pid", "4348"}, "d4d31", true},
        {"5051h is no cradle here", {"--pid", "5051"}, "d4d31", false},
        {"5060h is no cradle here", {"--pid", "5060"}, "d4d31", false},
        {"a desk reader is no cradle", {"--pid", "4431"}, "d4d31", false},
        {"a boot loader without PID is no cradle", {"--no-pid"}, "d4d31", false},
        {"a boot loader without PID takes a desk image", {"--no-pid"}, "d4431", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = std::string("downloader/") + c.image;
        const Outcome o = RunTask(c.device, {Fixture(image + ".hex")});
        ASSERT_FALSE(o.reports.empty());
        // The d4d31 image goes through a cradle; d4431 is loaded directly.
        const bool throughCradle = std::string(c.image) == "d4d31";
        if (c.loaded) {
            EXPECT_EQ(o.reports.back(), "end: 1");
            EXPECT_EQ(o.dump, ReadAll(Fixture(image + ".app.bin")));
            EXPECT_EQ(o.stats.at("data_frames"), "6"); // 24 pages
            // Four pages of 256 bytes each: 4 × 256 = 1024, the most any block carries.
            EXPECT_EQ(o.stats.at("largest_block"), "1024");
            EXPECT_EQ(Has(o.reports, kJoining), throughCradle);
            EXPECT_EQ(o.stats.at("join_frames"), throughCradle ? "1" : "0");
        } else {
            EXPECT_EQ(o.reports.back(), "end: 0");
            EXPECT_TRUE(Has(o.reports, kNotCradle)) << ::testing::PrintToString(o.reports);
            EXPECT_FALSE(Has(o.reports, kJoining));
            EXPECT_EQ(o.stats.at("join_frames"), "0");
            EXPECT_EQ(o.stats.at("data_frames"), "0");
        }
    }
}

// A device that refuses, garbles or falls silent ends the task with a report that says
// which; an answer that comes in two parts is still heard, since nothing that waits is
// thrown away before an ECHO.
TEST_F(Downloader, WhatTheDeviceDidIsWhatTheReportSays)
{
    // One page at C0000h of an image whose PID the library does not know (it becomes 0:
    // a block not acknowledged in time fails at once).
    const std::string pidless = WriteFile("pidless.hex", Record(2, 0, {0xC0, 0}) + Record(0, 0, std::vector<int>(16, 0x5A))
                                                             + Record(2, 0, {0xFC, 0}) + Record(0, 0x14, {0x12, 0x34})
                                                             + Record(1, 0, {}));
    const std::string desk = Fixture("downloader/d4431.hex");
    const std::string failure = "Error Code: #8  Description:Programming failure. ";
    struct Case {
        const char* name;
        std::vector<std::string> device;
        std::string file;
        std::string report; // among the reports
        const char* end;
    };
    // Each case names one report that must appear and the final end report.
    const Case cases[] = {
        {"SPEED refused", {"--speed", "nack"}, desk,
         "message: " + failure + "The device refused the line speed of 38400 bit/s. A lower \"MaxSpeed\" may help: "
                                 "this download always asks for 38400 bit/s, Loader can ask for less.",
         "end: 0"},
        {"SPEED answered garbled", {"--speed", "garble"}, desk,
         "message: " + failure + "The device's answers to the request for 38400 bit/s were garbled.", "end: 0"},
        {"block refused", {"--no-pid", "--nack-from", "1"}, pidless,
         "error: " + failure + "The device refused the block at C0000h.", "end: 0"},
        {"block answered garbled", {"--no-pid", "--garble-from", "1"}, pidless,
         "error: " + failure + "The device's answers to the block at C0000h were garbled.", "end: 0"},
        {"block not answered", {"--no-pid", "--mute-from", "1"}, pidless, "error: " + failure + "Device not responding.",
         "end: 0"},
        {"echo answers in two parts", {"--no-pid", "--echo-split", "30"}, pidless, "message: Setting speed.", "end: 1"},
    };
    // The page as the device holds it: the record's bytes, FFh to its end.
    const std::string loaded = std::string(16, '\x5A') + std::string(240, '\xFF');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = RunTask(c.device, {c.file});
        ASSERT_FALSE(o.reports.empty());
        EXPECT_TRUE(Has(o.reports, c.report)) << ::testing::PrintToString(o.reports);
        EXPECT_EQ(o.reports.back(), c.end);
        // One report of what went wrong, no more.
        EXPECT_EQ(std::count_if(o.reports.begin(), o.reports.end(),
                                [](const std::string& r) { return r.find("Error Code: ") != std::string::npos; }),
                  std::string(c.end) == "end: 0" ? 1 : 0);
        if (std::string(c.end) == "end: 1") {
            EXPECT_EQ(o.dump, loaded);
        }
    }
}

TEST_F(Downloader, WithoutAnInterfaceNothingIsReported)
{
    // No interface is registered: Download refuses the empty list with nothing to report to, and
    // the test passes if Download and Abort return.
    auto downloader = MakeDownloader({}, 1);
    EXPECT_EQ(downloader->Download(), 0);
    downloader->Abort();
}

} // namespace test
