#pragma once

namespace platform {

// Value of one hexadecimal digit, either case; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The upper-case digit of the low four bits of v.
constexpr char HexDigit(int v)
{
    return "0123456789ABCDEF"[v & 15];
}

} // namespace platform
