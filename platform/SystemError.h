#pragma once

#include <string>

namespace platform {

// The system's description of an error number ("Input/output error").
std::string ErrorDescription(int error);

// An error number as a message ends in it, with the system's description: "5 (Input/output
// error)". Every message that reports a system error number goes through here.
std::string ErrorNumberText(int error);

} // namespace platform
