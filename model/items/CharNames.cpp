/*
 * Looks up names of character codes and code families in one 150-row table: GetCharName reads the
 * control rows, and each 39-row family column is reached by adding the family index to its first
 * row. GetCharCode inverts GetCharName over codes 0-127, FormatCharList and ParseCharList build on
 * both for bracketed lists, and the second letter order maps a position to a family through the
 * letter column.
 */
#include "model/items/CharNames.h"

#include "ui/DialogControls.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

// The one table of 150 names, read by row number: rows 0-32 name the control codes 0-32,
// rows 33-71, 72-110 and 111-149 are the family name, AIM identifier and letter columns.
constexpr int kFamilyCount = 39;
// The columns follow one another: rows 33, 72 and 111, the last ending at row 149.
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
// Keeps every position 0-38 inside the string for MapCodeOrderIndex.
static_assert(kSecondLetterOrder.size() == kFamilyCount);

std::string FamilyColumn(int firstRow, int family)
{
    // FamilyColumn(kAimRow, 5) reads row 77, "] E 0"; family 39 would reach into the next column,
    // so it is refused.
    if (family < 0 || family >= kFamilyCount)
        return {};
    return std::string(kNames[static_cast<std::size_t>(firstRow + family)]);
}

} // namespace

std::string GetCharName(int code)
{
    // Only the low byte counts: 256 names like 0, "NUL", and -1 like 255, "Disabled".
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
    // Only this name ignores case; the loop below compares the text as given.
    if (upper == "DISABLED")
        return 255;
    for (int code = 0; code <= 127; ++code) {
        if (GetCharName(code) == name)
            return code;
    }
    // An unknown name gives 0, the same code as "NUL".
    return 0;
}

std::string CharListName(int code)
{
    const int c = code & 0xFF;
    // Codes 128-254 are written as their number, such as "[129]", since "Disabled" reads back as
    // 255 and "Code Length" or an empty name as 0.
    if (c <= 127 || c == 255)
        return GetCharName(c);
    return std::to_string(c);
}

std::string FormatCharList(const std::vector<int>& codes)
{
    std::string text;
    for (int code : codes) {
        text += '[';
        text += CharListName(code);
        text += ']';
    }
    return text;
}

std::vector<int> ParseCharList(std::string_view text, std::size_t limit)
{
    std::vector<int> codes;
    std::size_t at = text.find('[');
    while (at != std::string_view::npos && codes.size() < limit) {
        std::size_t close = text.find(']', at + 1);
        // "[]]" is the name "]", not an empty name followed by a stray bracket.
        if (close == at + 1 && at + 2 < text.size() && text[at + 2] == ']')
            close = at + 2;
        // A "[" without a later "]" ends the list.
        if (close == std::string_view::npos)
            break;
        const std::string_view token = text.substr(at + 1, close - at - 1);
        int number = 0;
        // Only two- or three-digit tokens count as numbers, so "[7]" is the character '7', code
        // 55, and "[300]" falls to GetCharCode, giving 0.
        bool numeric = token.size() >= 2 && token.size() <= 3;
        for (char ch : token)
            numeric = numeric && ch >= '0' && ch <= '9';
        if (numeric)
            for (char ch : token)
                number = number * 10 + (ch - '0');
        codes.push_back(numeric && number <= 255 ? number : GetCharCode(std::string(token)));
        // Text between a "]" and the next "[" is skipped.
        at = text.find('[', close + 1);
    }
    return codes;
}

void FillCharCombo(ui::IDialogControls& dialog, int comboId, int last)
{
    dialog.ResetContent(comboId);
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
        // Each letter row is one character, compared with case: 'K' and 'k' are different
        // families.
        if (kNames[static_cast<std::size_t>(kLetterRow + family)][0] == letter)
            return family;
    }
    return 255;
}

int MapCodeLetterOrder(char letter)
{
    const int family = FindCodeIdLetter(letter);
    // Turns the 255 miss into 39, one past the last family.
    return family == 255 ? kFamilyCount : family;
}

int MapCodeOrderIndex(int position)
{
    if (position < 0 || position >= kFamilyCount)
        return kFamilyCount;
    // Position 0 holds 'e', row 135, family 24, "CIP/HR".
    return MapCodeLetterOrder(kSecondLetterOrder[static_cast<std::size_t>(position)]);
}
