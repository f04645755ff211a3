#pragma once

#include "symbology/identifiers/CodeIdTableBase.h"
#include "symbology/identifiers/CodeIdTableData.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// A reader model's code-identifier table: constant rows, letter order and family map chosen
// once for the reader's device type, software release and PDF capability. The table refers to
// static data and owns none of it.
class CCodeIdTable : public CCodeIdTableBase {
public:
    // Takes the first rowCount rows of rowSet (clamped to the set's size).
    CCodeIdTable(int rowCount, int letterCount, std::span<const SCodeIdRow> rowSet,
                 std::string_view letterOrder, std::span<const int> familyMap);
    explicit CCodeIdTable(const SCodeIdTableSpec& spec);
    ~CCodeIdTable() override = default;

    std::string GetName(int row) const override;
    std::string GetLetter(int row) const override;
    std::string GetAimId(int row) const override;
    std::string GetIdentifier(int row, int which, int kind) const override;
    int GetRowCount() const override;
    int FindRowByLetter(int ch) const override;
    int FindRowByPosition(int n) const override;
    int GetLetterCount() const override;
    int MapFamilyNumber(int n) const override;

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
