/*
 * Converts between dotted address text and the four fields; any malformed text yields blank
 * fields.
 */
#include "ui/IpAddress.h"

namespace ui {

IpFields ParseIpAddress(std::string_view text)
{
    IpFields out;
    IpFields parsed;
    std::size_t part = 0;
    int value = -1;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // A value of -1 marks a part with no digit yet, and "010" reads as 10.
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            // Checked after each digit, so "256" fails at its third digit.
            if (value > 255)
                return out;
        } else if (c == '.' && value >= 0 && part < 3) {
            parsed.field[part++] = value;
            value = -1;
        } else {
            return out;
        }
    }
    // "1.2.3" stops here with part 2, and "1.2.3." stops with no digit after the last dot.
    if (part != 3 || value < 0)
        return out;
    parsed.field[3] = value;
    return parsed.field == std::array<int, 4>{0, 0, 0, 0} ? out : parsed;
}

std::string IpAddressText(const IpFields& fields)
{
    if (fields.IsBlank())
        return {};
    std::string text;
    for (std::size_t i = 0; i < fields.field.size(); ++i) {
        if (i)
            text += '.';
        text += std::to_string(fields.field[i] < 0 ? 0 : fields.field[i]);
    }
    return text;
}

} // namespace ui
