#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace booktest {

// An address-book file built byte by byte from its documented layout, to compare
// with what the library writes.
struct RecordSpec {
    std::uint32_t index;
    std::vector<std::string> fields; // Name, Company, Address, MachineAddress, Telephone, EMail, Internet
};

inline void PutLe32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string Book(std::uint32_t count, const std::vector<RecordSpec>& records)
{
    std::string out;
    PutLe32(out, count);
    PutLe32(out, 12);
    PutLe32(out, 12);
    for (const RecordSpec& record : records) {
        PutLe32(out, record.index);
        out.append(8, '\0');
        for (int field = 0; field < 7; ++field) {
            const std::string text = field < static_cast<int>(record.fields.size()) ? record.fields[field] : "";
            out += text;
            out.append(255 - text.size(), '\0');
        }
        out.append(3, '\0');
    }
    return out;
}

inline std::string Book(const std::vector<RecordSpec>& records)
{
    return Book(static_cast<std::uint32_t>(records.size()), records);
}

} // namespace booktest
