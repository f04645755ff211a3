#pragma once

#include <cstdint>

class CCodeIdTable;
class CPairParamItem;

// The custom code identifier table a reader keeps beside its code-identifier table: one pair of
// identifier characters per code of that table. The Standard reader line and the radio modem
// build, default and decode it alike.
namespace customcode {

// The rows the item holds for the table: at most the pair list's limit of the reader's codes.
int RowCount(const CCodeIdTable* table, int codeCount);

// One label per row, the code's name, selected by "EH" and the code's letter; the pair values
// 128 and 129 go out as 255 and 254.
void DefineRows(CPairParamItem& item, const CCodeIdTable* table, int codeCount);

// Factory pairs: the first character of the code's letter, and no second character.
void InitDefaults(CPairParamItem& item, const CCodeIdTable* table, int codeCount);

// Two image bytes (first and second character) per position of the device's letter order,
// each position belonging to the row of its letter. A row no position names keeps its pair.
void ApplyImage(CPairParamItem& item, const CCodeIdTable* table, int codeCount, const std::uint8_t* bytes);

} // namespace customcode
