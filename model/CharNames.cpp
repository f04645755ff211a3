/*
 * Answers name lookups for character codes and code families from one constant table of 150
 * entries, read by row, plus a second ordering of the identifier letters. A character name comes
 * from the control rows, from the character itself or from a fixed word. A family lookup adds the
 * family index to the first row of its column. Letter lookups scan the letter column and return a
 * family index, with 255 or 39 as the not-found value depending on the function.
 */
#include "model/CharNames.h"

#include "ui/DialogControls.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

// The one table of 150 names, read by row number: rows 0-32 name the control codes 0-32,
// rows 33-71, 72-110 and 111-149 are the family name, AIM identifier and letter columns.
constexpr int kFamilyCount = 39;
// The columns start at rows 33, 72 and 111, and the letter column ends at row 111 + 38 = 149, the
// table's last row.
constexpr int kFamilyNameRow = 33;
constexpr int kAimRow = kFamilyNameRow + kFamilyCount;
constexpr int kLetterRow = kAimRow + kFamilyCount;

constexpr std::array<std::string_view, 150> kNames = {
    // Control codes 0-32.
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR",
    "SO", "SI", "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SIN", "ETB", "CAN", "EM", "SUB", "ESC",
    "FS", "GS", "RS", "US", "SPC",
    // Family names 0-38.
    "2/5 interleaved", "2/5 industrial", "2/5 normal 5 bars", "2/5 matrix 3 bars", "EAN 8",
    "EAN 13", "UPC A", "UPC E", "EAN 8 with 2 ADD ON", "EAN 8 with 5 ADD ON",
    "EAN 13 with 2 ADD ON", "EAN 13 with 5 ADD ON", "UPC A with 2 ADD ON", "UPC A with 5 ADD ON",
    "UPC E with 2 ADD ON", "UPC E with 5 ADD ON", "Code 39", "Code 39 Full ASCII", "CODABAR",
    "ABC CODABAR", "Code 128", "EAN 128", "Code 93", "CIP/39", "CIP/HR", "Code 32", "Codablock-A",
    "Codablock-F Standard", "Codablock-F EAN", "MSI", "Plessey Standard", "Plessey Anker",
    "Telepen", "Delta IBM", "Code 11", "Code 16K", "Code 49", "PDF417", "ISBT128",
    // AIM identifiers 0-38 ("] x y": the family has none of its own).
    "] l y", "] x y", "] S y", "] x y", "] E 4", "] E 0", "] x y", "] x y", "] E 5", "] E 6",
    "] E 1", "] E 2", "] x y", "] x y", "] x y", "] x y", "] A y", "] A y", "] F y", "] x y",
    "] C 0", "] C 1", "] G y", "] x y", "] x y", "] x y", "] O 6", "] O 4", "] O 5", "] M y",
    "] P 0", "] P 1", "] X 0", "] X 0", "] H y", "] K 0", "] T y", "] X 0", "] C 4",
    // Identifier letters 0-38 (case matters).
    "N", "P", "O", "Q", "A", "B", "C", "D", "J", "K", "L", "M", "F", "G", "H", "I", "V", "W", "R",
    "S", "T", "k", "U", "Y", "e", "X", "n", "l", "m", "Z", "a", "o", "d", "c", "b", "p", "q", "r",
    "f",
};

// The second order of the same letters, used by the code-identifier pages.
constexpr std::string_view kSecondLetterOrder = "eNPOQABCDJLFHKMGIYXWVRSTkfUlmnqpcboadZr";
// The check keeps the second order at exactly one letter per family.
static_assert(kSecondLetterOrder.size() == kFamilyCount);

std::string FamilyColumn(int firstRow, int family)
{
    if (family < 0 || family >= kFamilyCount)
        return {};
    // For example, GetAimIdentifier(4) reads row 72 + 4 = 76, "] E 4".
    return std::string(kNames[static_cast<std::size_t>(firstRow + family)]);
}

} // namespace

std::string GetCharName(int code)
{
    // Only the low byte is used, so -1 gives 255, "Disabled", and 289 gives 33, "!".
    const int c = code & 0xFF;
    if (c <= 32)
        return std::string(kNames[static_cast<std::size_t>(c)]);
    if (c <= 126)
        return std::string(1, static_cast<char>(c));
    if (c == 127)
        return "DEL";
    if (c == 128 || c == 255)
        return "Disabled";
    if (c == 129 || c == 254)
        return "Code Length";
    return {};
}

int GetCharCode(const std::string& name)
{
    std::string upper = name;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Only "Disabled" is matched in any case. Other names must match GetCharName exactly. An
    // unknown name, or "Code Length", gives 0, the same code as "NUL".
    if (upper == "DISABLED")
        return 255;
    for (int code = 0; code <= 127; ++code) {
        if (GetCharName(code) == name)
            return code;
    }
    return 0;
}

void FillCharCombo(ui::IDialogControls& dialog, int comboId, int last)
{
    dialog.ResetContent(comboId);
    // With last at 127 the box ends on "DEL". With last above 129, the codes 130 to 253 add empty
    // names.
    for (int code = 0; code <= last; ++code)
        dialog.AddString(comboId, GetCharName(code));
}

std::string GetCodeName(int family)
{
    return FamilyColumn(kFamilyNameRow, family);
}

std::string GetAimIdentifier(int family)
{
    return FamilyColumn(kAimRow, family);
}

std::string GetCodeIdLetter(int family)
{
    return FamilyColumn(kLetterRow, family);
}

int FindCodeIdLetter(char letter)
{
    for (int family = 0; family < kFamilyCount; ++family) {
        // Each letter is one character and the comparison is case-sensitive: 'K' gives family 9
        // and 'k' gives family 21.
        if (kNames[static_cast<std::size_t>(kLetterRow + family)][0] == letter)
            return family;
    }
    return 255;
}

int MapCodeLetterOrder(char letter)
{
    const int family = FindCodeIdLetter(letter);
    return family == 255 ? kFamilyCount : family;
}

int MapCodeOrderIndex(int position)
{
    if (position < 0 || position >= kFamilyCount)
        return kFamilyCount;
    // For example, position 0 holds 'e', which gives family 24.
    return MapCodeLetterOrder(kSecondLetterOrder[static_cast<std::size_t>(position)]);
}
