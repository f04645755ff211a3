// Programs adding contacts to one address book at the same moment, each a process of its own
// through the shipped library: every contact is added once, none is refused, whether the book
// existed or the programs race to create it.
#include "engines/addressbook/AddressBook.h"
#include "tests/engines/addressbook/BookExercise.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr unsigned kEach = 300;

// A private folder for the book, in memory where the machine has a memory file system under
// /dev/shm: the test is of the lock and the file's names, and 1,200 additions, each flushed to
// a disk, take seconds there. Elsewhere an ordinary scratch folder.
class BookFolder {
public:
    BookFolder()
    {
        struct statfs fs {};
        constexpr long kTmpfsMagic = 0x01021994;
        char name[] = "/dev/shm/quendrix-book-XXXXXX";
        if (statfs("/dev/shm", &fs) == 0 && fs.f_type == kTmpfsMagic && mkdtemp(name))
            memory_ = std::string(name) + "/";
        else
            disk_ = std::make_unique<test::ScratchFolder>();
    }
    ~BookFolder()
    {
        std::error_code ignored;
        if (!memory_.empty())
            std::filesystem::remove_all(memory_, ignored);
    }
    BookFolder(const BookFolder&) = delete;
    BookFolder& operator=(const BookFolder&) = delete;

    std::string File(const std::string& name) const { return disk_ ? disk_->File(name) : memory_ + name; }

private:
    std::string memory_;
    std::unique_ptr<test::ScratchFolder> disk_;
};

struct Case {
    int writers;
    bool bookExists;
};

class ConcurrentWriters : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ConcurrentWriters, EveryContactIsAddedOnceAndNoneRefused)
{
    const Case c = GetParam();
    BookFolder folder;
    const std::string path = folder.File("AddressBook.adb");
    unsigned before = 0;
    if (c.bookExists) {
        AddressBook book;
        ASSERT_EQ(book.Load(path.c_str()), 1);
        for (const char* name : {"Ann", "Bob"}) {
            Contact contact;
            contact.SetName(name);
            ASSERT_EQ(book.AddContact(before, &contact), 1);
        }
    }

    // Each writer loads the book and adds once it reads "go"; they all get it together.
    std::vector<std::unique_ptr<test::SimProcess>> writers;
    for (int w = 0; w < c.writers; ++w) {
        writers.push_back(std::make_unique<test::SimProcess>(
            "bookwriter", std::vector<std::string>{"--book", path, "--prefix", "W" + std::to_string(w) + "-",
                                                   "--count", std::to_string(kEach)}));
        ASSERT_EQ(writers.back()->FirstLine(), "ready");
    }
    for (auto& writer : writers)
        writer->WriteInput("go\n");
    for (int w = 0; w < c.writers; ++w) {
        const int status = writers[static_cast<std::size_t>(w)]->Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << w << " had adds refused";
    }

    AddressBook book;
    ASSERT_EQ(book.Load(path.c_str()), 1);
    ASSERT_EQ(book.GetContactNumber(), before + c.writers * kEach);
    // Each writer's contacts, in the order it added them; each record numbered by its place.
    std::map<std::string, unsigned> next;
    Contact contact;
    for (unsigned i = before + 1; i <= book.GetContactNumber(); ++i) {
        ASSERT_EQ(book.GetContact(i, &contact), 1);
        const std::string prefix = contact.GetCompany();
        EXPECT_EQ(std::string(contact.GetName()), prefix + std::to_string(++next[prefix])) << "record " << i;
    }
    EXPECT_EQ(next.size(), static_cast<std::size_t>(c.writers));
    for (const auto& [prefix, count] : next)
        EXPECT_EQ(count, kEach) << prefix;
    const std::string bytes = booktest::FileBytes(path);
    for (unsigned i = 1; i <= book.GetContactNumber(); ++i)
        ASSERT_EQ(booktest::HeaderCount(bytes.substr(12 + std::size_t(i - 1) * 1800, 4)), i) << "index of record " << i;
}

INSTANTIATE_TEST_SUITE_P(Books, ConcurrentWriters,
                         ::testing::Values(Case{2, true}, Case{3, true}, Case{4, true}, Case{2, false},
                                           Case{3, false}, Case{4, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.writers) +
                                    (info.param.bookExists ? "WritersOnABook" : "WritersOnNoBookYet");
                         });
