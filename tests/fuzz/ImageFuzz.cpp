// libFuzzer target: any bytes given to the HEX reader or the part reader load or fail
// cleanly, and the units of what loads stay inside the image.
#include "tests/fuzz/ImageFuzzInput.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PageClass image;
    if (!fuzzing::ImageFuzzInput(image, data, size)) {
        std::fprintf(stderr, "fuzz_image: an invariant broke\n");
        std::abort();
    }
    return 0;
}
