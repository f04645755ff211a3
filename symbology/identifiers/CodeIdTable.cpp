/*
 * Implements the code-identifier table over a spec from SelectCodeIdTableSpec. The constructor
 * clamps both counts, and every row accessor goes through RowAt, so a row outside the table comes
 * back as null and then as empty text. A position lookup runs from the position through the letter
 * order to a letter, then through FindRowByLetter to a row index. The free functions select the
 * spec again on each call and keep no state of their own.
 */
#include "symbology/identifiers/CodeIdTable.h"

#include <algorithm>
#include <new>

// The clamp is done in long long so that a negative rowCount and a set size beyond int both
// compare without overflow. For example, a rowCount of 40 over a 38-row set keeps 38 rows, and -5
// keeps none. A negative letterCount becomes 0, which makes every position lookup answer -1.
CCodeIdTable::CCodeIdTable(int rowCount, int letterCount, std::span<const SCodeIdRow> rowSet,
                           std::string_view letterOrder, std::span<const int> familyMap)
    : m_rows(rowSet.first(static_cast<std::size_t>(std::clamp<long long>(rowCount, 0, static_cast<long long>(rowSet.size())))))
    , m_letterCount(std::max(letterCount, 0))
    , m_letterOrder(letterOrder)
    , m_familyMap(familyMap)
{
}

CCodeIdTable::CCodeIdTable(const SCodeIdTableSpec& spec)
    : CCodeIdTable(spec.rowCount, spec.letterCount, spec.rowSet, spec.letterOrder, spec.familyMap)
{
}

const SCodeIdRow* CCodeIdTable::RowAt(int row) const
{
    // The negative test has to come before the cast: cast to size_t, -1 would become a huge index
    // rather than a negative one.
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row)];
}

std::string CCodeIdTable::GetName(int row) const
{
    const SCodeIdRow* r = RowAt(row);
    return r ? std::string(r->name) : std::string();
}

std::string CCodeIdTable::GetLetter(int row) const
{
    const SCodeIdRow* r = RowAt(row);
    return r ? std::string(r->letter) : std::string();
}

std::string CCodeIdTable::GetAimId(int row) const
{
    const SCodeIdRow* r = RowAt(row);
    return r ? std::string(r->aimId) : std::string();
}

// The arguments come as (which, kind), but ids is indexed [kind][which]. For row 0 of kTableA38
// (catalogue 1), GetIdentifier(0, 1, 2) reads ids[2][1], which is "_".
std::string CCodeIdTable::GetIdentifier(int row, int which, int kind) const
{
    const SCodeIdRow* r = RowAt(row);
    if (!r || which < 0 || which > 1 || kind < 0 || kind > 2)
        return {};
    return std::string(r->ids[static_cast<std::size_t>(kind)][static_cast<std::size_t>(which)]);
}

int CCodeIdTable::GetRowCount() const
{
    return static_cast<int>(m_rows.size());
}

int CCodeIdTable::FindRowByLetter(int ch) const
{
    // Only the low byte is compared, so 0x141 and 0x41 both look for 'A'. A row whose letter is
    // not exactly one character is never found. When two rows share a letter (catalogue 39 and 44
    // are both "t"), the lower index wins.
    const char letter = static_cast<char>(ch & 0xFF);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].letter.size() == 1 && m_rows[i].letter[0] == letter)
            return static_cast<int>(i);
    }
    return -1;
}

int CCodeIdTable::FindRowByPosition(int n) const
{
    // A position the order does not spell (beyond its letters, or beyond the count) names no code.
    if (n < 0 || n >= m_letterCount || static_cast<std::size_t>(n) >= m_letterOrder.size())
        return -1;
    // The letter goes through unsigned char, so it arrives as 0..255, the same range as the mask
    // in FindRowByLetter. A letter whose row is not in this table answers -1.
    return FindRowByLetter(static_cast<unsigned char>(m_letterOrder[static_cast<std::size_t>(n)]));
}

int CCodeIdTable::GetLetterCount() const
{
    return m_letterCount;
}

int CCodeIdTable::MapFamilyNumber(int n) const
{
    // Family numbers come from the reader's configuration image; one the map does not hold
    // selects no family rather than reading past the map.
    if (n < 0 || static_cast<std::size_t>(n) >= m_familyMap.size())
        return 0;
    return m_familyMap[static_cast<std::size_t>(n)];
}

std::unique_ptr<CCodeIdTable> CreateCodeIdTable(int deviceType, int release, int pdfReader)
{
    // With nothrow new, an allocation failure gives a null pointer rather than an exception, which
    // the caller sees as an empty unique_ptr. The spec refers to static data, so the table's spans
    // stay valid for as long as the table lives.
    return std::unique_ptr<CCodeIdTable>(
        new (std::nothrow) CCodeIdTable(SelectCodeIdTableSpec(deviceType, release, pdfReader)));
}

int GetCodeIdLetterCount(int deviceType, int release)
{
    // The letter order does not depend on PDF capability.
    return SelectCodeIdTableSpec(deviceType, release, 0).letterCount;
}

int GetCodeIdRowCount(int deviceType, int release, int pdfReader)
{
    return SelectCodeIdTableSpec(deviceType, release, pdfReader).rowCount;
}

// Only the exact text "_" gives 254; "_x" gives the value of '_' itself. The first byte is read as
// unsigned, so "I" gives 73 and bytes above 127 never come out negative.
int CodeIdentifierValue(std::string_view identifier)
{
    if (identifier.empty())
        return 255;
    if (identifier == "_")
        return 254;
    return static_cast<unsigned char>(identifier[0]);
}
