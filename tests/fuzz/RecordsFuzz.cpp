// libFuzzer target: HEX files and part sets written as a tool writes them (checksums right,
// the parts under their names) load exactly when their records allow, into the bytes and
// pages the records describe, under the loader's rules and the window's.
#include "tests/fuzz/RecordsFuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string PartFolder()
{
    char folder[] = "/tmp/fuzz-records-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzing::RecordReaders readers(PartFolder());
    if (!fuzzing::RecordsFuzzInput(readers, data, size)) {
        std::fprintf(stderr, "fuzz_records: an invariant broke\n");
        std::abort();
    }
    return 0;
}
