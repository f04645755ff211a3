// The address book with 100, 1000 and 5000 contacts: loading it (which checks every
// record), reading every contact as the dialog lists them, and removing the first
// (the whole book is rewritten through a temporary file).
#include "engines/addressbook/AddressBook.h"
#include "platform/TempDir.h"
#include "tests/engines/addressbook/BookBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

// Builds the bytes of a book with count records whose ids run 1 to count and whose names are
// "Contact 1" to "Contact count". Every other field is the same for all records, so only the
// number of records differs between sizes.
std::string BookOf(int count)
{
    std::vector<booktest::RecordSpec> records;
    for (int i = 1; i <= count; ++i) {
        const std::string name = "Contact " + std::to_string(i);
        records.push_back({static_cast<std::uint32_t>(i),
                           {name, "Company", "1 Road", "10.0.0.1", "555", "a@example.org", "www.example.org"}});
    }
    return booktest::Book(records);
}

// The temporary file is created only to obtain a unique path. Its descriptor is closed when valid,
// and the bytes are then written through a stream that replaces its contents.
std::string WriteTemp(const std::string& bytes)
{
    std::string path;
    const int fd = platform::CreateTempFile("bookbench-", ".adb", path);
    if (fd >= 0)
        ::close(fd);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void LoadAndList(benchmark::State& state)
{
    const std::string path = WriteTemp(BookOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        AddressBook book;
        book.Load(path.c_str());
        Contact contact;
        // Contact numbers run from 1 to GetContactNumber inclusive. One Contact is reused for
        // every read, and its last name is kept live so the loop is not optimised away.
        for (unsigned i = 1; i <= book.GetContactNumber(); ++i)
            book.GetContact(i, &contact);
        benchmark::DoNotOptimize(contact.GetName());
    }
    std::remove(path.c_str());
}

void RemoveFirst(benchmark::State& state)
{
    const std::string bytes = BookOf(static_cast<int>(state.range(0)));
    const std::string path = WriteTemp(bytes);
    for (auto _ : state) {
        // RemoveContact rewrites the file, so each iteration first restores the original bytes and
        // reloads them. Both steps run with the timer paused, which means only the removal is
        // measured.
        state.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        AddressBook book;
        book.Load(path.c_str());
        state.ResumeTiming();
        book.RemoveContact(1);
    }
    std::remove(path.c_str());
}

BENCHMARK(LoadAndList)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveFirst)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
