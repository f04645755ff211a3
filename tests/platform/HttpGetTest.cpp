/*
 * Tests HttpGetToFile against a local web-service simulator process, started for each case, whose
 * command-line options choose what fault it shows. An answer counts as ok only when it is whole
 * and within its bounds. A good answer leaves its body in an owner-only file under the private
 * temporary folder, named with the given prefix. After each failure, LeftOver counts files with
 * that prefix so the tests can check that none is left behind. Aborts come through an atomic flag
 * that another thread sets. PercentEncoded and UsableHttpUrl are pure helpers, checked against
 * fixed tables.
 */
#include "platform/HttpGet.h"
#include "platform/TempDir.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WebServiceProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Files with the prefix in the private temporary folder.
int LeftOver(const std::string& prefix)
{
    // Counts the folder's entries whose names start with the prefix. An unreadable or missing
    // folder counts as zero.
    int count = 0;
    DIR* dir = opendir(platform::PrivateTempDir().c_str());
    if (!dir)
        return 0;
    // starts_with gives a bool, which adds 0 or 1 to the count.
    while (const dirent* entry = readdir(dir))
        count += std::string(entry->d_name).starts_with(prefix);
    closedir(dir);
    return count;
}

TEST(HttpGet, AWholeAnswerLandsInAPrivateFile)
{
    test::ScratchFolder files;
    // The explicit length of 13 keeps the embedded NUL, so the content holds a NUL, a CRLF and
    // 100000 more bytes. Any C-string or text-mode handling on the way would change the file.
    const std::string content = std::string("binary\0data\r\n", 13) + std::string(100000, 'z');
    test::WriteText(files.File("Devices.cfg"), content);
    test::WebServiceProcess server({"--files", files.Path()});
    ASSERT_TRUE(server.Ok());
    // The second argument is the prefix of the file's name inside PrivateTempDir, as the
    // starts_with check below shows.
    const platform::HttpAnswer answer = platform::HttpGetToFile(server.BaseUrl() + "/Files/Devices.cfg", "HTTPTEST");
    ASSERT_TRUE(answer.ok) << answer.reason;
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.path.starts_with(platform::PrivateTempDir() + "HTTPTEST"));
    EXPECT_EQ(test::ReadText(answer.path), content);
    struct stat st {};
    ASSERT_EQ(stat(answer.path.c_str(), &st), 0);
    // Only the permission bits are compared: 0600 means read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // On success the caller owns the downloaded file and must remove it.
    std::remove(answer.path.c_str());
}

TEST(HttpGet, OnlyAWholeAnswerWithinItsBoundsCounts)
{
    // status is what answer.status must hold even though ok is false. Each case must also give a
    // non-empty reason and an empty path.
    const struct {
        const char* what;
        std::vector<std::string> options;
        long status; // the status seen, 0 for none
    } cases[] = {
        {"an error status", {"--fault", "status"}, 500},
        {"a missing page", {}, 404},
        {"a part of the answer (206)", {"--fault", "partial"}, 206},
        {"a body shorter than announced", {"--fault", "short"}, 200},
        {"a body longer than the bound", {"--fault", "oversized", "--oversize", "1048576"}, 200},
        {"a server that never answers", {"--fault", "stall"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is taken before each case, so files left by other tests do not make this one
        // fail.
        const int before = LeftOver("HTTPFAULT");
        test::WebServiceProcess server(c.options);
        ASSERT_TRUE(server.Ok());
        // Only the 404 case asks for a page the simulator lacks. The others ask for a served page
        // and let the fault option spoil the answer.
        const std::string page = c.status == 404 ? "/nothing.asp" : "/brpUpgrade.asp";
        platform::HttpLimits limits;
        // A bound of 256 KiB means the oversized case, which sends 1048576 bytes (four times the
        // bound), must be refused even though its status is 200.
        limits.maxBodyBytes = 256 * 1024;
        // Short only for the stalling server: a loaded machine may take longer for the others.
        limits.totalTimeoutMs = c.status == 0 ? 500 : 30000;
        const platform::HttpAnswer answer = platform::HttpGetToFile(server.BaseUrl() + page, "HTTPFAULT", limits);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_FALSE(answer.reason.empty());
        EXPECT_TRUE(answer.path.empty());
        // An unchanged count shows that the partly written file was removed on this failure path.
        EXPECT_EQ(LeftOver("HTTPFAULT"), before);
    }
}

TEST(HttpGet, AFileMustComeAtTheLengthItAnnounced)
{
    test::ScratchFolder files;
    test::WriteText(files.File("DEVICES.CFG"), "[VERSION]\r\nVersion=2\r\n" + std::string(5000, 'd'));
    // The strict limits also demand that the body arrives at exactly the length the server
    // announced.
    platform::HttpLimits whole;
    whole.requireAnnouncedLength = true;
    // Each case fetches the same URL twice, strictly and plainly. A long body and an unannounced
    // length pass only the plain fetch. A short body, a 401 and a closed connection fail both.
    const struct {
        const char* what;
        const char* fault;
        bool okWhole;  // with the announced length required
        bool okPlain;  // without
    } cases[] = {
        {"a whole answer", "none", true, true},
        {"a body longer than announced", "long", false, true},
        {"a body shorter than announced", "short", false, false},
        {"no announced length", "unannounced", false, true},
        {"a page behind a password (401)", "unauthorized", false, false},
        {"a closed connection", "nothing", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WebServiceProcess server({"--files", files.Path(), "--fault", c.fault});
        ASSERT_TRUE(server.Ok());
        const std::string url = server.BaseUrl() + "/Files/DEVICES.CFG";
        const platform::HttpAnswer strict = platform::HttpGetToFile(url, "HTTPLEN", whole);
        EXPECT_EQ(strict.ok, c.okWhole) << strict.reason;
        if (strict.ok) {
            // A strict success must be byte-identical to the file the simulator served.
            EXPECT_EQ(test::ReadText(strict.path), test::ReadText(files.File("DEVICES.CFG")));
        }
        const platform::HttpAnswer plain = platform::HttpGetToFile(url, "HTTPLEN");
        EXPECT_EQ(plain.ok, c.okPlain) << plain.reason;
        // A failed answer carries an empty path. std::remove on an empty name just fails and
        // changes nothing.
        std::remove(strict.path.c_str());
        std::remove(plain.path.c_str());
    }
    // After every case, no file with the prefix may remain.
    EXPECT_EQ(LeftOver("HTTPLEN"), 0);
}

TEST(HttpGet, AnAbortEndsTheRequestWhereverItStands)
{
    test::ScratchFolder files;
    test::WriteText(files.File("DEVICES.CFG"), "[VERSION]\r\nVersion=2\r\n");
    // Bounds far beyond the test: only the abort can end these requests.
    platform::HttpLimits patient;
    patient.totalTimeoutMs = 120000;
    patient.stallSeconds = 120;
    const struct {
        const char* what;
        std::vector<std::string> options;
        bool before; // the flag is set before the request begins
    } cases[] = {
        {"a server that takes the request and never answers", {"--fault", "stall"}, false},
        {"a flag set before the request", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options{"--files", files.Path()};
        options.insert(options.end(), c.options.begin(), c.options.end());
        test::WebServiceProcess server(options);
        ASSERT_TRUE(server.Ok());
        // The atomic flag is shared between the request and the user thread, and nonzero means
        // abort. Set before the call, it must stop the request before anything is sent.
        std::atomic<int> abort{c.before ? 1 : 0};
        // This initial value is kept when the user thread returns at once, so ended - pressed then
        // spans the whole call.
        std::chrono::steady_clock::time_point pressed = std::chrono::steady_clock::now();
        std::thread user([&] {
            if (c.before)
                return;
            // The abort comes once the server holds the request.
            for (int i = 0; i < 4000; ++i) {
                const auto requests = server.Requests();
                if (std::find(requests.begin(), requests.end(), "GET /Files/DEVICES.CFG HTTP/1.1") != requests.end())
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // pressed is stored before the flag. The main thread reads it only after join, so it
            // is always set by then.
            pressed = std::chrono::steady_clock::now();
            abort = 1;
        });
        const platform::HttpAnswer answer =
            platform::HttpGetToFile(server.BaseUrl() + "/Files/DEVICES.CFG", "HTTPABORT", patient, &abort);
        // The end time is taken before the join, so the time spent waiting for the thread is not
        // counted.
        const auto ended = std::chrono::steady_clock::now();
        user.join();
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.aborted);
        EXPECT_EQ(answer.reason, "aborted");
        // The request must end within 1000 ms of the abort, far inside the 120 s bounds in
        // patient.
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - pressed).count(), 1000);
        EXPECT_EQ(LeftOver("HTTPABORT"), 0);
        if (c.before) {
            // With the flag set beforehand, the simulator must have logged no request at all.
            EXPECT_TRUE(server.Requests().empty()) << "nothing was asked";
        }
    }
}

TEST(HttpGet, QueryValuesArePercentEncoded)
{
    // Blanks, '&' and '=' become %XX with uppercase hex. Letters, digits and ".-_~" pass
    // unchanged. '/', '?', '#' and bytes above 0x7F are each encoded byte by byte.
    EXPECT_EQ(platform::PercentEncoded("Anna Lindqvist & Co=1"), "Anna%20Lindqvist%20%26%20Co%3D1");
    EXPECT_EQ(platform::PercentEncoded("QUENDRIX.EXE-_~"), "QUENDRIX.EXE-_~");
    EXPECT_EQ(platform::PercentEncoded("\xE9/?#"), "%E9%2F%3F%23");
}

TEST(HttpGet, NoServerFailsCleanly)
{
    // A port nobody listens on: the simulator's, after it ended.
    std::string url;
    {
        // The simulator exists only inside this block. Its BaseUrl survives it, and names a port
        // that no longer listens once the process is gone.
        test::WebServiceProcess server;
        url = server.BaseUrl() + "/brpUpgrade.asp";
    }
    const platform::HttpAnswer answer = platform::HttpGetToFile(url, "HTTPFAULT");
    EXPECT_FALSE(answer.ok);
    // Status 0 means no HTTP answer arrived at all.
    EXPECT_EQ(answer.status, 0);
}

TEST(HttpGet, UsableUrls)
{
    const struct {
        const char* given;
        const char* used;
    } cases[] = {
        {"http://server.example/base", "http://server.example/base"},
        {"https://server.example:8443/x", "https://server.example:8443/x"},
        {"server.example/base", "http://server.example/base"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"bad host", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::UsableHttpUrl(c.given), c.used) << c.given;
}

} // namespace
