#include "platform/SystemError.h"

#include <cstring>

namespace platform {

std::string ErrorDescription(int error)
{
    char buffer[256];
    // The GNU form: the text may be a static one rather than the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

std::string ErrorNumberText(int error)
{
    return std::to_string(error) + " (" + ErrorDescription(error) + ")";
}

} // namespace platform
