#pragma once

#include "symbology/CodeIdTableData.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// A reader model's code-identifier table: constant rows, letter order and family map chosen
// once for the reader's device type, software release and PDF capability. The table refers to
// static data and owns none of it. Rows are numbered from 0. Every index that comes from
// outside (a row, a letter, a position of the letter order, a family number read from a
// configuration image) is checked: nothing reads past the table, and an unknown index answers
// "none".
class CCodeIdTable {
public:
    // Takes the first rowCount rows of rowSet (clamped to the set's size).
    CCodeIdTable(int rowCount, int letterCount, std::span<const SCodeIdRow> rowSet,
                 std::string_view letterOrder, std::span<const int> familyMap);
    explicit CCodeIdTable(const SCodeIdTableSpec& spec);

    // Code name of the row; empty text for a row the table does not have.
    std::string GetName(int row) const;
    // The reader's one-letter code of the row; empty text for an unknown row.
    std::string GetLetter(int row) const;
    // AIM identifier text of the row; empty text for an unknown row.
    std::string GetAimId(int row) const;
    // Identifier character of the built-in set `kind` (0, 1 or 2), `which` 0 first, 1 second:
    // a one-character text, "_" (value 254) or empty (no character, value 255).
    // Any other row, which or kind gives the empty text.
    std::string GetIdentifier(int row, int which, int kind) const;
    int GetRowCount() const;
    // First row whose letter is the character (low 8 bits of ch); -1 when none.
    int FindRowByLetter(int ch) const;
    // First row whose letter is the n-th letter of the reader's letter order; -1 when none,
    // also when n lies outside the order.
    int FindRowByPosition(int n) const;
    // Number of letter-order positions the reader stores per-code data for (39 or 41).
    int GetLetterCount() const;
    // Family code of the code-selection slots for the reader's family number; 0 (none)
    // for a number the reader's map does not hold.
    int MapFamilyNumber(int n) const;

private:
    const SCodeIdRow* RowAt(int row) const;

    std::span<const SCodeIdRow> m_rows;
    int m_letterCount;
    std::string_view m_letterOrder;
    std::span<const int> m_familyMap;
};

// The table for a reader; the caller (the reader model) owns it. pdfReader == 1 marks a PDF417
// reader. Null only when memory runs out.
std::unique_ptr<CCodeIdTable> CreateCodeIdTable(int deviceType, int release, int pdfReader);

// Letter-order positions of the reader's table: 41 for device type 11 below release 310 and
// for device type 14, 39 otherwise.
int GetCodeIdLetterCount(int deviceType, int release);

// Number of rows of the table CreateCodeIdTable builds for the reader.
int GetCodeIdRowCount(int deviceType, int release, int pdfReader);

// Byte value of an identifier text: 255 for no character, 254 for "_", else its first character.
int CodeIdentifierValue(std::string_view identifier);
