#pragma once

#include <array>
#include <span>
#include <string_view>

// Constant data behind the code-identifier tables. Every text lives in static storage.

// One bar-code type a reader can identify.
struct SCodeIdRow {
    std::string_view name;
    std::string_view letter;   // one character
    std::string_view aimId;
    // ids[kind][which]: identifier character of built-in set kind (0..2), which 0 first, 1 second.
    // Empty: no character (value 255); "_": value 254.
    std::array<std::array<std::string_view, 2>, 3> ids;
};

// Everything one code-identifier table is made of.
struct SCodeIdTableSpec {
    std::span<const SCodeIdRow> rowSet;   // the table takes the first rowCount rows
    int rowCount;
    std::string_view letterOrder;         // may be shorter than letterCount
    int letterCount;
    std::span<const int> familyMap;       // index: reader's family number
};

// The 46 bar-code types every table draws its rows from, in catalogue order.
std::span<const SCodeIdRow> CodeIdCatalogue();

// The table a reader of this device type and software release gets; pdfReader == 1 marks a
// reader that decodes PDF417 (any other value counts as no PDF).
const SCodeIdTableSpec& SelectCodeIdTableSpec(int deviceType, int release, int pdfReader);
