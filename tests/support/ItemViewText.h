#pragma once

#include <string>
#include <vector>

class QAbstractItemView;

namespace test {

// A text an item view paints cut: elided on its one line, or wrapped to more lines than
// its cell holds.
struct CutText {
    int row;
    int column;
    std::string text;
    int needed; // pixels: the text's width on one line, or its height wrapped
    int room;   // the same measure of the room the cell gives it
};

// The texts of the view's rows (expanded children too) and visible columns that do not show
// whole, measured as the view paints them: its style, the delegate's option for the item,
// the cell at its current size.
std::vector<CutText> CutTexts(const QAbstractItemView& view);

// "row 3 column 1 "Clear data - No transmission" needs 214 px, has 180".
std::string Describe(const CutText& cut);

} // namespace test
