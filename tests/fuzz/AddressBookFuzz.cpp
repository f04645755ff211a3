// libFuzzer target: any bytes as an address book are refused untouched, or load and
// take an addition and a removal that give the same book back.
#include "tests/engines/addressbook/BookExercise.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string BookPath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz-addressbook-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        return std::string(folder) + "/AddressBook.adb";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem =
        booktest::ExerciseBook(BookPath(), std::string(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz_addressbook: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
