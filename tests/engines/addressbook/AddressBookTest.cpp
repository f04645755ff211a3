/*
 * Tests the address-book library through the file it writes. Each fixture test drives an
 * AddressBook on AddressBook.adb in its own ScratchFolder, then compares the file with bytes that
 * Book builds from RecordSpec lists. In that layout a 12-byte header opens with the little-endian
 * count. Each record then takes 1800 bytes: a 4-byte index, 8 zero bytes, seven NUL-padded
 * 255-byte fields and 3 zero bytes. Load must succeed before any other call is accepted. The tests
 * also check refused inputs, huge sparse files, several objects writing one file, and the
 * library's exported symbols.
 */
#include "engines/addressbook/AddressBook.h"
#include "tests/engines/addressbook/BookBytes.h"
#include "tests/engines/addressbook/BookExercise.h"
#include "tests/support/BadFiles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using booktest::Book;
using booktest::RecordSpec;

namespace {

// Sets all seven fields, with the company derived from the name, so Fields(name, machine, email)
// gives the same strings in file order.
Contact MakeContact(const std::string& name, const std::string& machine = "10.0.0.1",
                    const std::string& email = "")
{
    Contact c;
    c.SetName(name.c_str());
    c.SetCompany(("Co " + name).c_str());
    c.SetAddress("1 Road");
    c.SetMachineAddress(machine.c_str());
    c.SetTelephone("555");
    c.SetEMail(email.c_str());
    c.SetInternet("www.example.org");
    return c;
}

std::vector<std::string> Fields(const std::string& name, const std::string& machine = "10.0.0.1",
                                const std::string& email = "")
{
    return {name, "Co " + name, "1 Road", machine, "555", email, "www.example.org"};
}

class AddressBookFile : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with its own scratch folder.
    std::string Path() const { return folder.File("AddressBook.adb"); }
    std::string Bytes() const { return test::ReadText(Path()); }

    // A loaded book holding the named contacts, added in order.
    void Fill(AddressBook& book, const std::vector<std::string>& names)
    {
        // The ASSERTs here end only Fill on failure, not the calling test, so a later failure may
        // follow from an earlier one.
        ASSERT_EQ(book.Load(Path().c_str()), 1);
        for (const std::string& name : names) {
            // AddContact writes the new contact's index through this output parameter.
            unsigned index = 0;
            const Contact c = MakeContact(name);
            ASSERT_EQ(book.AddContact(index, &c), 1);
        }
    }

    test::ScratchFolder folder;
};

TEST_F(AddressBookFile, LoadCreatesAnEmptyBook)
{
    AddressBook book;
    EXPECT_EQ(book.IsLoaded(), 0);
    // Load on a missing path creates the file, as the Book({}) comparison below shows: a 12-byte
    // header with count 0.
    ASSERT_EQ(book.Load(Path().c_str()), 1);
    EXPECT_EQ(book.IsLoaded(), 1);
    EXPECT_EQ(book.GetContactNumber(), 0u);
    EXPECT_EQ(Bytes(), Book({}));
    EXPECT_EQ(book.UnLoad(), 1);
    EXPECT_EQ(book.IsLoaded(), 1);
}

TEST_F(AddressBookFile, AddedContactsMatchTheLayout)
{
    AddressBook book;
    ASSERT_EQ(book.Load(Path().c_str()), 1);
    std::vector<RecordSpec> expected;
    // Indexes are 1-based: the i-th addition must report index i.
    for (unsigned i = 1; i <= 10; ++i) {
        const std::string name = "Contact " + std::to_string(i);
        const Contact c = MakeContact(name);
        unsigned index = 0;
        ASSERT_EQ(book.AddContact(index, &c), 1);
        EXPECT_EQ(index, i);
        expected.push_back({i, Fields(name)});
        // Checking partway through shows the file is written at each addition, not only at the
        // end.
        if (i == 3) {
            EXPECT_EQ(Bytes(), Book(expected));
        }
    }
    EXPECT_EQ(book.GetContactNumber(), 10u);
    const std::string bytes = Bytes();
    // 12 header bytes plus 10 records of 1800 bytes gives 18012.
    EXPECT_EQ(bytes.size(), 12u + 10 * 1800);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x0A\0\0\0", 4));
    EXPECT_EQ(bytes, Book(expected));
}

TEST_F(AddressBookFile, GetAndSetContact)
{
    AddressBook book;
    Fill(book, {"Ann", "Bob"});
    Contact read;
    ASSERT_EQ(book.GetContact(2, &read), 1);
    EXPECT_STREQ(read.GetName(), "Bob");
    EXPECT_STREQ(read.GetCompany(), "Co Bob");
    EXPECT_STREQ(read.GetMachineAddress(), "10.0.0.1");
    EXPECT_STREQ(read.GetInternet(), "www.example.org");

    const Contact changed = MakeContact("Bea", "192.168.1.9", "bea@example.org");
    ASSERT_EQ(book.SetContact(2, &changed), 1);
    // SetContact rewrites record 2 in place and keeps its stored index of 2.
    EXPECT_EQ(Bytes(), Book({{1, Fields("Ann")}, {2, Fields("Bea", "192.168.1.9", "bea@example.org")}}));
    EXPECT_EQ(book.GetContactNumber(), 2u);
}

TEST_F(AddressBookFile, RemovalMovesLaterRecordsDownWithTheirOldIndexes)
{
    AddressBook book;
    Fill(book, {"Ann", "Bob", "Cid"});
    // GetContact and RemoveContact count positions in the file. The records after a removed one
    // move down a slot, but they keep the index written when they were added (2 and 3 here).
    ASSERT_EQ(book.RemoveContact(1), 1);
    EXPECT_EQ(book.GetContactNumber(), 2u);
    EXPECT_EQ(Bytes(), Book({{2, Fields("Bob")}, {3, Fields("Cid")}}));
    ASSERT_EQ(book.RemoveContact(2), 1); // the last: the file only gets shorter
    EXPECT_EQ(Bytes(), Book({{2, Fields("Bob")}}));
    // Position 1 is now Bob, whose stored index is still 2; after this removal the file is the
    // bare header again.
    ASSERT_EQ(book.RemoveContact(1), 1);
    EXPECT_EQ(Bytes(), Book({}));
}

TEST_F(AddressBookFile, IndexesOutsideTheBookAreRefused)
{
    AddressBook book;
    Fill(book, {"Ann", "Bob"});
    const std::string before = Bytes();
    Contact c = MakeContact("X");
    // Zero is below the 1-based range, 3 is one past the count of 2, and 0xFFFFFFFF is the
    // unsigned maximum. For each of these every call must fail and the file must stay as it was.
    for (const unsigned index : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(book.GetContact(index, &c), 0);
        EXPECT_EQ(book.SetContact(index, &c), 0);
        EXPECT_EQ(book.RemoveContact(index), 0);
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(book.GetContactNumber(), 2u);
}

TEST_F(AddressBookFile, NothingWorksBeforeALoad)
{
    test::WriteText(Path(), Book({{1, Fields("Ann")}}));
    AddressBook book;
    Contact c = MakeContact("X");
    unsigned index = 7;
    EXPECT_EQ(book.AddContact(index, &c), 0);
    // A refused AddContact leaves the output index as it was.
    EXPECT_EQ(index, 7u);
    EXPECT_EQ(book.GetContact(1, &c), 0);
    EXPECT_EQ(book.SetContact(1, &c), 0);
    EXPECT_EQ(book.RemoveContact(1), 0);
    EXPECT_EQ(Bytes(), Book({{1, Fields("Ann")}}));
}

TEST_F(AddressBookFile, FieldLengths)
{
    // A field takes 255 bytes including its NUL, so 254 characters is the longest text that is
    // kept whole.
    const std::string fits(254, 'a');
    const std::string tooLong(300, 'b');
    Contact c;
    c.SetName(fits.c_str());
    c.SetCompany(tooLong.c_str()); // keeps its first 254 characters
    c.SetMachineAddress("1.2.3.4");
    EXPECT_EQ(std::string(c.GetCompany()), std::string(254, 'b'));

    AddressBook book;
    ASSERT_EQ(book.Load(Path().c_str()), 1);
    unsigned index = 0;
    ASSERT_EQ(book.AddContact(index, &c), 1);
    // Fields not listed are written as empty; Address was never set, so it is "".
    EXPECT_EQ(Bytes(), Book({{1, {fits, std::string(254, 'b'), "", "1.2.3.4"}}}));
    Contact read;
    ASSERT_EQ(book.GetContact(1, &read), 1);
    EXPECT_EQ(std::string(read.GetName()), fits);
}

TEST_F(AddressBookFile, ContactsAddedElsewhereAreKept)
{
    // Two objects (or two programs) on one book: each takes the count from the file.
    AddressBook first, second;
    // Second loads a file that already holds Ann; each object takes the count from the file, not
    // from its own memory.
    Fill(first, {"Ann"});
    ASSERT_EQ(second.Load(Path().c_str()), 1);
    unsigned index = 0;
    const Contact bob = MakeContact("Bob");
    ASSERT_EQ(second.AddContact(index, &bob), 1);
    const Contact cid = MakeContact("Cid");
    ASSERT_EQ(first.AddContact(index, &cid), 1);
    // First's next addition comes after Bob, which second added, so it gets index 3 rather than 2.
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(first.GetContactNumber(), 3u);
    EXPECT_EQ(Bytes(), Book({{1, Fields("Ann")}, {2, Fields("Bob")}, {3, Fields("Cid")}}));

    ASSERT_EQ(second.RemoveContact(1), 1);
    Contact read;
    // After second removed Ann, first must see two records: position 3 no longer exists and
    // position 2 is Cid.
    EXPECT_EQ(first.GetContact(3, &read), 0); // the file holds two now
    ASSERT_EQ(first.GetContact(2, &read), 1);
    EXPECT_STREQ(read.GetName(), "Cid");
    EXPECT_EQ(first.GetContactNumber(), 2u);
}

TEST_F(AddressBookFile, WritersAtTheSameTimeLoseNothing)
{
    // Creates the empty book before the threads start, so both writers load an existing file.
    AddressBook setup;
    ASSERT_EQ(setup.Load(Path().c_str()), 1);
    constexpr int kEach = 40;
    const auto writer = [&](const std::string& prefix) {
        AddressBook book; // an object of its own, as another program would have
        // A writer that cannot load simply adds nothing; the count check below then fails.
        if (book.Load(Path().c_str()) != 1)
            return;
        for (int i = 0; i < kEach; ++i) {
            const Contact c = MakeContact(prefix + std::to_string(i));
            unsigned index = 0;
            book.AddContact(index, &c);
        }
    };
    std::thread first(writer, "A"), second(writer, "B");
    first.join();
    second.join();
    AddressBook book;
    ASSERT_EQ(book.Load(Path().c_str()), 1);
    // 80 contacts and 80 distinct names mean neither writer overwrote or dropped the other's
    // records.
    ASSERT_EQ(book.GetContactNumber(), 2u * kEach);
    std::set<std::string> names;
    Contact c;
    for (unsigned i = 1; i <= book.GetContactNumber(); ++i) {
        ASSERT_EQ(book.GetContact(i, &c), 1);
        names.insert(c.GetName());
    }
    EXPECT_EQ(names.size(), 2u * kEach);
}

TEST_F(AddressBookFile, CorruptBooksAreRefusedAndLeftAlone)
{
    std::string noNul = Book({{1, Fields("Ann")}});
    // Offset 24 (12 header bytes, then 12 bytes of index and zeros) is the first record's Name
    // field.
    noNul.replace(12 + 12, 255, std::string(255, 'x')); // Name fills its field, no NUL
    std::string lastFieldNoNul = Book({{1, Fields("Ann")}, {2, Fields("Bob")}});
    // 12 + 1800 + 12 + 6 * 255 = 3354 is the start of the seventh field (Internet) of the second
    // record.
    lastFieldNoNul.replace(12 + 1800 + 12 + 6 * 255, 255, std::string(255, 'y'));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short header", std::string("\1\0\0\0\x0C\0", 6)},
        {"count above the records", Book(2, {{1, Fields("Ann")}})},
        {"count below the records", Book(1, {{1, Fields("Ann")}, {2, Fields("Bob")}})},
        {"half a record", Book({{1, Fields("Ann")}}).substr(0, 12 + 900)},
        {"a byte too many", Book({{1, Fields("Ann")}}) + "!"},
        {"count 0xFFFFFFFF", Book(0xFFFFFFFFu, {{1, Fields("Ann")}})},
        {"count 0xFFFFFFFF, no records", Book(0xFFFFFFFFu, {})},
        {"a field without NUL", noNul},
        {"the last field of the last record without NUL", lastFieldNoNul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(Path(), c.bytes);
        AddressBook book;
        // Every case must fail to load, leave the object unloaded and unusable, and leave the
        // file's bytes exactly as written.
        EXPECT_EQ(book.Load(Path().c_str()), 0);
        EXPECT_EQ(book.IsLoaded(), 0);
        EXPECT_EQ(book.GetContactNumber(), 0u);
        unsigned index = 0;
        const Contact x = MakeContact("X");
        EXPECT_EQ(book.AddContact(index, &x), 0);
        EXPECT_EQ(Bytes(), c.bytes);
    }
}

// A book is judged by its header and its length on the file system before a record is
// read, and its records are read a few at a time: a file of many gigabytes is refused at
// once, or loaded without being taken into memory.
TEST_F(AddressBookFile, BooksOfManyGigabytesTakeNoMemory)
{
    constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;
    // The header, then the file stretched to length by a hole; false when the file system
    // refuses the length or writes the hole out.
    const auto sparse = [&](std::uint32_t count, std::uint64_t length, std::uint64_t at, const std::string& data) {
        test::WriteText(Path(), Book(count, {}).substr(0, 12));
        const int fd = open(Path().c_str(), O_WRONLY);
        struct stat st {};
        // Holes are confirmed by the blocks in use: fewer than 1 GiB on disk means the length is
        // mostly unallocated.
        bool ok = fd >= 0 && ftruncate(fd, static_cast<off_t>(length)) == 0
                  && pwrite(fd, data.data(), data.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(data.size())
                  && fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_blocks) * 512 < kGiB;
        if (fd >= 0)
            close(fd);
        return ok;
    };
    // 2^21 records of 1800 bytes are 3,774,873,600 bytes.
    constexpr std::uint32_t kMillions = 1u << 21; // 3.5 GiB of records
    const std::uint64_t agreeing = 12 + std::uint64_t(kMillions) * 1800;
    // Start of record number kMillions/2 + 1; adding 12 puts the data at that record's Name field.
    const std::uint64_t middle = 12 + std::uint64_t(kMillions / 2) * 1800;
    const struct {
        const char* what;
        std::uint32_t count;
        std::uint64_t length;
        std::uint64_t at; // where data lies: a Name of 255 "x" without NUL, or nothing
        bool noNul;
        int loads;
    } cases[] = {
        {"64 GiB under an empty header", 0, 64 * kGiB, 0, false, 0},
        {"64 GiB under a count of one", 1, 64 * kGiB, 0, false, 0},
        {"a count 64 GiB of records would need, one byte short", 38177487, 12 + 38177487ull * 1800 - 1, 0, false, 0},
        {"3.5 GiB of empty records its count agrees with", kMillions, agreeing, 0, false, 1},
        {"the same with a field in its middle that has no NUL", kMillions, agreeing, middle + 12, true, 0},
        {"the largest count with its 7.7 TB", 0xFFFFFFFFu, 12 + 0xFFFFFFFFull * 1800, 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases the file system cannot hold as sparse files are skipped, not failed.
        if (!sparse(c.count, c.length, c.at, c.noNul ? std::string(255, 'x') : std::string())) {
            std::printf("the file system keeps no sparse file of %llu bytes: case skipped\n",
                        static_cast<unsigned long long>(c.length));
            continue;
        }
        struct stat before {};
        stat(Path().c_str(), &before);
        AddressBook book;
        EXPECT_EQ(book.Load(Path().c_str()), c.loads);
        EXPECT_EQ(book.GetContactNumber(), c.loads ? c.count : 0u);
        if (c.loads) {
            Contact last;
            last.SetName("not read");
            // The last record of a hole is all zeros, so reading it must replace "not read" with
            // an empty Name.
            EXPECT_EQ(book.GetContact(c.count, &last), 1);
            EXPECT_STREQ(last.GetName(), "");
        }
        struct stat after {};
        stat(Path().c_str(), &after);
        // Unchanged size, modification time and inode show that Load neither rewrote nor replaced
        // the file.
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    // Removes the last sparse file rather than leaving it in the scratch folder.
    std::remove(Path().c_str());
}

TEST_F(AddressBookFile, WhatIsNoBookIsRefusedUntouched)
{
    for (const test::BadFile& bad : test::MakeBadFiles(folder, "AddressBook.adb")) {
        SCOPED_TRACE(bad.what);
        AddressBook book;
        // Each bad file from the shared helper must fail to load and stay unchanged.
        EXPECT_EQ(book.Load(bad.path.c_str()), 0);
        EXPECT_EQ(book.IsLoaded(), 0);
        EXPECT_TRUE(bad.Unchanged());
    }
}

TEST_F(AddressBookFile, ABookDamagedAfterLoadingIsNotWritten)
{
    AddressBook book;
    Fill(book, {"Ann", "Bob"});
    // The header now claims 3 records over 2. Every call that follows must fail, so the object
    // goes by the file as it is now, not as it was at load.
    const std::string damaged = Book(3, {{1, Fields("Ann")}, {2, Fields("Bob")}});
    test::WriteText(Path(), damaged);
    const Contact x = MakeContact("X");
    unsigned index = 0;
    Contact read;
    EXPECT_EQ(book.AddContact(index, &x), 0);
    EXPECT_EQ(book.SetContact(1, &x), 0);
    EXPECT_EQ(book.RemoveContact(1), 0);
    EXPECT_EQ(book.GetContact(1, &read), 0);
    EXPECT_EQ(Bytes(), damaged);
}

TEST_F(AddressBookFile, LoadFailsWhereNoBookCanBe)
{
    AddressBook book;
    // A path in a missing folder cannot be created, the empty string names no file, and a folder
    // is not a file.
    EXPECT_EQ(book.Load(folder.File("missing/AddressBook.adb").c_str()), 0);
    EXPECT_EQ(book.Load(""), 0);
    EXPECT_EQ(book.Load(folder.Path().c_str()), 0); // a folder
    EXPECT_EQ(book.IsLoaded(), 0);
    if (geteuid() != 0) { // root writes read-only files anyway
        test::WriteText(Path(), Book({}));
        // A read-only book is refused, so Load needs write access as well as read access.
        chmod(Path().c_str(), 0444);
        EXPECT_EQ(book.Load(Path().c_str()), 0);
    }
}

TEST(MardockLibrary, ExportsOnlyContactAndAddressBook)
{
    // nm lists dynamic symbols defined in the library, demangled. stderr is merged into the
    // output, so any error text lands in other.
    const std::string command = std::string("nm -D -C --defined-only '") + MARDOCK_LIBRARY + "' 2>&1";
    FILE* nm = popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::vector<std::string> exported, other;
    char line[1024];
    while (std::fgets(line, sizeof line, nm)) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        // "0000000000001234 T AddressBook::Load(char const*)"
        const auto first = text.find(' ');
        const auto second = first == std::string::npos ? first : text.find(' ', first + 1);
        const std::string name = second == std::string::npos ? text : text.substr(second + 1);
        if (name.starts_with("Contact::") || name.starts_with("AddressBook::"))
            exported.push_back(name);
        else
            other.push_back(text);
    }
    // A nonzero status from pclose means nm itself failed.
    ASSERT_EQ(pclose(nm), 0);
    EXPECT_TRUE(other.empty()) << "also exported: " << ::testing::PrintToString(other);
    const auto has = [&](const std::string& name) {
        return std::find_if(exported.begin(), exported.end(),
                            [&](const std::string& e) { return e.starts_with(name); }) != exported.end();
    };
    // Each entry is a prefix, so any overload or signature after it is accepted.
    for (const char* name : {"AddressBook::Load(", "AddressBook::AddContact(", "AddressBook::GetContact(",
                             "AddressBook::SetContact(", "AddressBook::RemoveContact(", "AddressBook::AddressBook()",
                             "Contact::Contact()", "Contact::Set(", "Contact::operator="})
        EXPECT_TRUE(has(name)) << name;
}

} // namespace

// The seed books and the inputs the fuzzer kept: each is refused untouched, or loads
// and takes an addition and a removal.
TEST(AddressBookFuzzFindings, Replay)
{
    test::ScratchFolder folder;
    int replayed = 0;
    // Either folder may be missing and is then skipped; the count check below still needs at least
    // two files.
    for (const std::string dir : {"addressbook", "addressbook/fuzz"}) {
        const std::filesystem::path path = test::Fixture(dir);
        if (!std::filesystem::is_directory(path))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (!entry.is_regular_file())
                continue;
            SCOPED_TRACE(entry.path().string());
            // ExerciseBook returns an empty string when every check holds, else the text of the
            // first check that failed.
            EXPECT_EQ(booktest::ExerciseBook(folder.File("AddressBook.adb"), test::ReadText(entry.path().string())), "");
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 2); // the seeds at least
}
