#pragma once

#include "loader/engine/ProductTable.h"

#include <span>
#include <string>

// What the older loader knows of products and errors.
namespace Brenvik {

// Product name and class by PID; any other PID becomes 0, "Unknown", class 1.
std::span<const products::Product> LegacyProducts();

// "Error code: #" code CR LF text for codes 1 to 11, or the description given in place of
// the text; empty for any other code.
std::string LegacyErrorText(int code, const std::string& description = {});

} // namespace Brenvik
