#pragma once

#include <string>

// What a reader model, its formats and its dialogs ask of a code-identifier table.
// Rows are numbered from 0. Every index that comes from outside (a row, a letter, a
// position of the letter order, a family number read from a configuration image) is
// checked: nothing reads past the table, and an unknown index answers "none".
class CCodeIdTableBase {
public:
    virtual ~CCodeIdTableBase() = default;

    // Code name of the row; empty text for a row the table does not have.
    virtual std::string GetName(int row) const = 0;
    // The reader's one-letter code of the row; empty text for an unknown row.
    virtual std::string GetLetter(int row) const = 0;
    // AIM identifier text of the row; empty text for an unknown row.
    virtual std::string GetAimId(int row) const = 0;
    // Identifier character of the built-in set `kind` (0, 1 or 2), `which` 0 first, 1 second:
    // a one-character text, "_" (value 254) or empty (no character, value 255).
    // Any other row, which or kind gives the empty text.
    virtual std::string GetIdentifier(int row, int which, int kind) const = 0;
    virtual int GetRowCount() const = 0;
    // First row whose letter is the character (low 8 bits of ch); -1 when none.
    virtual int FindRowByLetter(int ch) const = 0;
    // First row whose letter is the n-th letter of the reader's letter order; -1 when none,
    // also when n lies outside the order.
    virtual int FindRowByPosition(int n) const = 0;
    // Number of letter-order positions the reader stores per-code data for (39 or 41).
    virtual int GetLetterCount() const = 0;
    // Family code of the code-selection slots for the reader's family number; 0 (none)
    // for a number the reader's map does not hold.
    virtual int MapFamilyNumber(int n) const = 0;
};
