/*
 * Builds, defaults and decodes a pair-valued item that holds two identifier characters per row of
 * a code-identifier table. Each function bounds its rows with RowCount first, so a null table
 * gives no rows and rows past the cap are never touched. DefineRows sets the labels, selection
 * codes and value mappings. InitDefaults writes the factory pairs. ApplyImage lays pairs read from
 * a device image over the item's current values.
 */
#include "model/readers/CustomCodePairs.h"

#include "model/items/PairParamItem.h"
#include "model/readers/StandardReaderCatalogue.h"
#include "symbology/identifiers/CodeIdTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace customcode {

int RowCount(const CCodeIdTable* table, int codeCount)
{
    // A null table gives 0 rows; otherwise codeCount is clipped to the catalogue's row limit, so a
    // table with more codes than the limit loses its later rows.
    return table ? std::min(codeCount, stdreadercat::kMaxCodeRows) : 0;
}

void DefineRows(CPairParamItem& item, const CCodeIdTable* table, int codeCount)
{
    const int rows = RowCount(table, codeCount);
    for (int row = 0; row < rows; ++row) {
        // The selection code is "EH" followed by the row's letter text as the table returns it.
        const std::string code = "EH" + table->GetLetter(row);
        item.AddChoice(table->GetName(row), code.c_str());
    }
    item.SetMappingEnabled(1);
    for (const auto& mapping : stdreadercat::kPairMappings)
        item.AddValueMapping(mapping[0], mapping[1]);
}

void InitDefaults(CPairParamItem& item, const CCodeIdTable* table, int codeCount)
{
    const int rows = RowCount(table, codeCount);
    std::vector<int> pairs;
    for (int row = 0; row < rows; ++row) {
        const std::string letter = table->GetLetter(row);
        // An empty letter falls back to the no-character value; the first byte is cast through
        // unsigned char so a byte above 127 stays positive instead of becoming negative.
        pairs.push_back(letter.empty() ? stdreadercat::kNoCharacter : static_cast<unsigned char>(letter[0]));
        pairs.push_back(stdreadercat::kNoCharacter);
    }
    // Two ints were pushed per row, so half the vector size is the row count.
    item.InitValues(static_cast<int>(pairs.size() / 2), pairs.data());
}

void ApplyImage(CPairParamItem& item, const CCodeIdTable* table, int codeCount, const std::uint8_t* bytes)
{
    const int rows = RowCount(table, codeCount);
    if (rows == 0)
        return;
    std::vector<int> pairs(static_cast<std::size_t>(2 * rows));
    const std::vector<int>& current = item.GetValueList();
    for (int row = 0; row < rows; ++row) {
        // Rows the item does not hold yet start from the pair (255, 255), so a row no image
        // position names still gets a defined pair.
        const int element = row < static_cast<int>(current.size()) ? current[static_cast<std::size_t>(row)]
                                                                    : CPairParamItem::MakePair(255, 255);
        pairs[static_cast<std::size_t>(2 * row)] = CPairParamItem::First(element);
        pairs[static_cast<std::size_t>(2 * row + 1)] = CPairParamItem::Second(element);
    }
    // Positions run in the device's letter order, and bytes must hold two bytes for each of them.
    const int positions = table->GetLetterCount();
    for (int i = 0; i < positions; ++i) {
        const int row = table->FindRowByPosition(i);
        // Skips a position whose letter has no row or whose row lies past the clip; its two bytes
        // are ignored.
        if (row < 0 || row >= rows)
            continue;
        // Position i reads bytes 2i and 2i+1; for example, position 3 reads bytes 6 and 7 into its
        // row's two slots.
        pairs[static_cast<std::size_t>(2 * row)] = bytes[2 * i];
        pairs[static_cast<std::size_t>(2 * row + 1)] = bytes[2 * i + 1];
    }
    item.LoadValues(rows, pairs.data());
}

} // namespace customcode
