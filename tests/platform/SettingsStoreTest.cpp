/*
 * Tests the settings store, which keeps each hive-and-key pair in one file inside the folder named
 * by QUENDRIX_CONFIG_DIR, together with WriteFileAtomically. The fixture points that variable at a
 * fresh scratch folder, so every store in a test writes there. The tests cover round trips of
 * values, the mapping from keys to file names, failed writes that leave the old file whole with no
 * leftovers, kept permissions and followed links, and key files that are read-only or are FIFOs.
 */
#include "platform/AtomicFile.h"
#include "platform/Profile.h"
#include "platform/SettingsStore.h"
#include "tests/support/FifoFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;
using test::ReadText;
using test::ScopedEnv;
using test::ScratchFolder;
using test::WriteText;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    ScratchFolder dir;
    // Members are built in declaration order, so dir exists before env reads its path and outlives
    // env.
    ScopedEnv env{"QUENDRIX_CONFIG_DIR", dir.Path()};
};

// Lets no file grow beyond a few bytes while it lives, so writes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit and the old SIGXFSZ handler are saved. SIGXFSZ is ignored so that a write
        // past the limit fails with an error instead of ending the test process.
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise the soft limit back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST_F(SettingsStoreTest, RoundTripOfStringsAndIntegers)
{
    SettingsStore store(SettingsHive::CurrentUser, "SOFTWARE\\ORVANE\\BRISCOUP\\");
    EXPECT_EQ(store.ReadString("Look", "none"), "none");
    EXPECT_FALSE(store.ReadString("Look").has_value());
    ASSERT_TRUE(store.WriteString("Look", "2"));
    ASSERT_TRUE(store.WriteInt("Colour", -16777216));
    ASSERT_TRUE(store.WriteString("Odd name=;[x] ", "  50% \"quoted\"\r\nsecond line "));
    // An empty value name is stored and read back like any other name.
    ASSERT_TRUE(store.WriteString("", "default value"));

    // Key lookup ignores case and a trailing backslash, so this second store reaches the same
    // file.
    SettingsStore again(SettingsHive::CurrentUser, "software\\orvane\\briscoup");
    EXPECT_EQ(again.FilePath(), store.FilePath());
    EXPECT_EQ(again.ReadString("look", ""), "2");
    EXPECT_EQ(again.ReadInt("Colour", 0), -16777216);
    EXPECT_EQ(again.ReadString("Odd name=;[x] ", ""), "  50% \"quoted\"\r\nsecond line ");
    EXPECT_EQ(again.ReadString("", ""), "default value");
    // ReadInt parses the text "2" written by WriteString, and it falls back to the default when
    // the text is not a number.
    EXPECT_EQ(again.ReadInt("Look", 7), 2);
    EXPECT_EQ(again.ReadInt("Odd name=;[x] ", 7), 7); // not a number

    ASSERT_TRUE(again.DeleteValue("LOOK"));
    // The deletion made through the other store shows here, so a store does not answer from a
    // stale copy.
    EXPECT_FALSE(store.ReadString("Look").has_value());
    ASSERT_TRUE(store.DeleteKey());
    EXPECT_FALSE(store.ReadString("Colour").has_value());
}

TEST_F(SettingsStoreTest, OneFilePerHiveAndKeyInsideTheFolder)
{
    // The file name is the hive prefix plus the key in lower case, with outer backslashes dropped,
    // inner ones turned into dots, and ".ini" added. A space becomes "%20", as in "mrd%20loader".
    EXPECT_EQ(SettingsStore::FileNameFor(SettingsHive::CurrentUser, "SOFTWARE\\ORVANE\\BRISCOUP\\"),
              "hkcu.software.orvane.briscoup.ini");
    EXPECT_EQ(SettingsStore::FileNameFor(SettingsHive::LocalMachine, "\\software\\MRD Loader"),
              "hklm.software.mrd%20loader.ini");
    // Each of these keys must still produce a single name with no '/', keeping the "hkcu." prefix
    // and landing directly inside the folder.
    const char* hostile[] = {"..\\..\\etc\\passwd", "a/../../b", "/etc/passwd", "..", "x\ny"};
    for (const char* key : hostile) {
        const std::string name = SettingsStore::FileNameFor(SettingsHive::CurrentUser, key);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_NE(name.rfind("hkcu.", 0), std::string::npos) << name;
        SettingsStore store(SettingsHive::CurrentUser, key);
        EXPECT_EQ(store.FilePath(), dir.Path() + name);
    }
    const std::string longName = SettingsStore::FileNameFor(SettingsHive::CurrentUser, std::string(600, 'k'));
    // 255 bytes is the usual limit on one file name, so a 600-character key must be cut down to
    // fit.
    EXPECT_LE(longName.size(), 255u);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileWhole)
{
    SettingsStore store(SettingsHive::LocalMachine, "\\software\\MRD Loader");
    ASSERT_TRUE(store.WriteString("Port", "COM1"));
    const std::string before = ReadText(store.FilePath());
    {
        // With a 16-byte size limit, writing the 200-byte value fails partway; the limit is lifted
        // again at the closing brace.
        FileSizeLimit limit(16);
        EXPECT_FALSE(store.WriteString("Path", std::string(200, 'x')));
    }
    EXPECT_EQ(ReadText(store.FilePath()), before);
    EXPECT_EQ(store.ReadString("Port", ""), "COM1");
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    // Only the key file may remain; a leftover temporary file would make the count 2.
    EXPECT_EQ(files, 1);
}

TEST(AtomicFile, KeepsPermissionsAndFollowsLinks)
{
    ScratchFolder dir;
    const std::string file = dir.File("data.cfg");
    WriteText(file, "old");
    chmod(file.c_str(), 0640);
    const std::string link = dir.File("link.cfg");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    // Writing through the symlink must replace the target's contents, keep its 0640 mode, and
    // leave the link as a link.
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_EQ(ReadText(file), "new");
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A folder path is refused instead of being replaced.
    EXPECT_FALSE(WriteFileAtomically(dir.Path(), "x")); // a folder is not replaced
}

TEST_F(SettingsStoreTest, AReadOnlyOrOddKeyFileIsRefusedAndLeftAlone)
{
    SettingsStore store(SettingsHive::CurrentUser, "Software\\Orvane\\Briscoup");
    ASSERT_TRUE(store.WriteString("Port", "COM1"));
    const std::string before = ReadText(store.FilePath());
    // With no write bit on the file, both writing and deleting a value must fail without touching
    // the file.
    ASSERT_EQ(chmod(store.FilePath().c_str(), 0444), 0);
    EXPECT_FALSE(store.WriteString("Port", "COM2"));
    EXPECT_FALSE(store.DeleteValue("Port"));
    EXPECT_EQ(ReadText(store.FilePath()), before);
    EXPECT_EQ(store.ReadString("Port", ""), "COM1");

    // A FIFO in the key's place reads as an empty key and is not written, at once.
    ASSERT_TRUE(store.DeleteKey());
    // Opening a FIFO for reading blocks until a writer appears, so ReturnsPromptly fails if the
    // store opens it that way.
    const test::FifoFile fifo(store.FilePath());
    EXPECT_TRUE(fifo.ReturnsPromptly([&] {
        EXPECT_EQ(store.ReadString("Port"), std::nullopt);
        EXPECT_EQ(store.ReadInt("Baud", 9600), 9600);
        EXPECT_FALSE(store.WriteString("Port", "COM2"));
    }));
}

TEST(AtomicFile, RefusesAReadOnlyFileEvenThroughALink)
{
    ScratchFolder dir;
    const std::string file = dir.File("data.cfg");
    WriteText(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0440), 0);
    const std::string link = dir.File("link.cfg");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    for (const std::string& path : {file, link}) {
        // errno is reset so the check sees only the value set by this call.
        errno = 0;
        EXPECT_FALSE(WriteFileAtomically(path, "new")) << path;
        EXPECT_EQ(errno, EACCES) << path;
    }
    EXPECT_EQ(ReadText(file), "old");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}
