/*
 * Checks the code-identifier tables that CreateCodeIdTable picks for a device type, release and
 * PDF setting against descriptions written independently of the implementation. Each
 * SExpectedTable names runs of catalogue numbers, a row count, an identifier rule, a letter order
 * and a family map. CatalogueNumbers and ExpectedIdentifier turn a description into per-row
 * answers, and ExpectTable compares every getter of a table with them. Further tests pin the
 * catalogue texts, the release boundaries, letter and position lookups, out-of-range answers, the
 * constructor's limits and CodeIdentifierValue.
 */
#include "symbology/identifiers/CodeIdTable.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// The distinct tables a reader can get, described independently of the implementation.
enum class EIds { Catalogue, NoEan8AddOnSecondOfSet1, None };

// Describes one table without using CCodeIdTable: which catalogue entries fill its rows in order,
// how its identifiers relate to the catalogue, which letter each position holds and what each
// family number maps to. ExpectTable derives every expected answer from these fields alone.
struct SExpectedTable {
    const char* label;
    std::vector<std::pair<int, int>> runs; // catalogue numbers, inclusive
    int rows;                              // the table takes the first rows of the runs
    // The rule ExpectedIdentifier applies to every identifier cell: copy the catalogue, blank
    // catalogue 9 and 10 at which 1 of kind 1, or blank everything.
    EIds ids;
    // The letter at each position of the order; FindRowByPosition(n) must name the row whose
    // letter is letterOrder[n], or -1 when that letter is not in the table.
    std::string letterOrder;
    // The number of positions the table reports; it may exceed letterOrder.size(), and positions
    // in that gap must answer -1. kL5 has 38 letters and kH a count of 39, so position 38 names no
    // row.
    int letterCount;
    // Expected MapFamilyNumber result per index; indexes at or beyond its size are not checked by
    // ExpectTable.
    std::vector<int> familyMap;
};

// Lengths are 39, 39, 41, 39 and 38. kL1 and kL2 differ only at position 33; kL4 is kL3 without
// its last two letters, and kL5 is kL4 without its last one.
const std::string kL1 = "eNPOQABCDJLFHKMGIYXWVRSTkfUlmnqpcboadZr";
const std::string kL2 = "eNPOQABCDJLFHKMGIYXWVRSTkfUlmnqpcsoadZr";
const std::string kL3 = "eNPOQABCDJLFHKMGIYXWVRSTkfUtuvqpcboadZrwx";
const std::string kL4 = "eNPOQABCDJLFHKMGIYXWVRSTkfUtuvqpcboadZr";
const std::string kL5 = "eNPOQABCDJLFHKMGIYXWVRSTkfUtuvqpcboadZ";

// Builds a family map from 20 fixed entries shared by every table, appends the tail at indexes 20
// and up, then overwrites single indexes with the changes. For example Map({0, 16}) maps 20 to 0
// and 21 to 16.
std::vector<int> Map(std::initializer_list<int> tail, std::initializer_list<std::pair<int, int>> changes = {})
{
    std::vector<int> map = {1, 2, 3, 4, 7, 8, 9, 10, 5, 6, 11, 12, 0, 13, 14, 15, 0, 0, 0, 0};
    map.insert(map.end(), tail);
    // A change is applied after the tail, so it can replace a fixed entry: kM2 turns index 12 from
    // 0 into 17.
    for (const auto& [number, family] : changes)
        map[static_cast<std::size_t>(number)] = family;
    return map;
}

// kM1, kM2 and kM5 hold 22 entries, kM3 and kM4 hold 23, which bounds the indexes ExpectTable
// checks.
const std::vector<int> kM1 = Map({0, 16});
const std::vector<int> kM2 = Map({17, 16}, {{12, 17}});
const std::vector<int> kM3 = Map({18, 0, 16});
const std::vector<int> kM4 = Map({0, 0, 18});
const std::vector<int> kM5 = Map({18, 16});

// The four A tables share one run, order and map and differ only in how many leading rows they
// keep: A37 drops catalogue 38, A26 stops after catalogue 26.
const SExpectedTable kA38{"A38", {{1, 38}}, 38, EIds::Catalogue, kL1, 39, kM1};
const SExpectedTable kA37{"A37", {{1, 38}}, 37, EIds::Catalogue, kL1, 39, kM1};
const SExpectedTable kA28{"A28", {{1, 38}}, 28, EIds::Catalogue, kL1, 39, kM1};
const SExpectedTable kA26{"A26", {{1, 38}}, 26, EIds::Catalogue, kL1, 39, kM1};
// Runs follow row order rather than number order: C and D put 44 and 45 before 43. D gets its 30
// rows as 26 + 2 + 1 + 1.
const SExpectedTable kB{"B", {{1, 26}, {30, 37}, {39, 43}}, 39, EIds::NoEan8AddOnSecondOfSet1, kL3, 41, kM3};
const SExpectedTable kC{"C", {{1, 26}, {30, 37}, {44, 45}, {43, 43}}, 37, EIds::NoEan8AddOnSecondOfSet1, kL4, 39, kM3};
const SExpectedTable kD{"D", {{1, 26}, {44, 45}, {43, 43}, {38, 38}}, 30, EIds::Catalogue, kL4, 39, kM3};
const SExpectedTable kE{"E", {{1, 26}, {39, 43}, {38, 38}}, 32, EIds::Catalogue, kL3, 41, kM3};
const SExpectedTable kF{"F", {{1, 30}, {34, 34}, {36, 37}, {38, 38}}, 34, EIds::None, kL1, 39, kM2};
const SExpectedTable kG{"G", {{1, 26}, {30, 34}, {36, 37}, {46, 46}}, 34, EIds::None, kL2, 39, kM2};
const SExpectedTable kH{"H", {{1, 26}, {30, 37}, {44, 45}, {43, 43}}, 37, EIds::Catalogue, kL5, 39, kM5};
const SExpectedTable kI{"I", {{1, 19}, {21, 26}, {30, 32}, {44, 45}, {43, 43}}, 31, EIds::NoEan8AddOnSecondOfSet1, kL4, 39, kM4};

// Expands the runs in order into one catalogue number per row, then cuts the list to rows entries,
// so row r must show catalogue number numbers[r]. For A37 the 38 expanded numbers lose the last
// one, 38.
std::vector<int> CatalogueNumbers(const SExpectedTable& t)
{
    std::vector<int> numbers;
    for (const auto& [first, last] : t.runs)
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
    numbers.resize(static_cast<std::size_t>(t.rows));
    return numbers;
}

// Derives the identifier a row must report from its 1-based catalogue number. The text is blank
// for a table without identifiers, blank for catalogue 9 and 10 at which 1 of kind 1 under that
// rule, and otherwise the catalogue's own text. Catalogue 10 holds F and F at kind 1, so table B
// reports F and an empty second.
std::string ExpectedIdentifier(const SExpectedTable& t, int catalogueNumber, int which, int kind)
{
    if (t.ids == EIds::None)
        return {};
    if (t.ids == EIds::NoEan8AddOnSecondOfSet1 && (catalogueNumber == 9 || catalogueNumber == 10) && which == 1 &&
        kind == 1)
        return {};
    const SCodeIdRow& row = CodeIdCatalogue()[static_cast<std::size_t>(catalogueNumber - 1)];
    return std::string(row.ids[static_cast<std::size_t>(kind)][static_cast<std::size_t>(which)]);
}

// Everything a table answers, checked against its description.
void ExpectTable(const CCodeIdTableBase& table, const SExpectedTable& t)
{
    // Labels every failure with the table, nested under the caller's trace.
    SCOPED_TRACE(t.label);
    const std::vector<int> numbers = CatalogueNumbers(t);
    // ASSERT returns from this helper only, so the row loop never reads past a shorter table while
    // the caller's test goes on.
    ASSERT_EQ(table.GetRowCount(), t.rows);
    for (int row = 0; row < t.rows; ++row) {
        const int number = numbers[static_cast<std::size_t>(row)];
        // Catalogue numbers start at 1, hence the index number - 1.
        const SCodeIdRow& c = CodeIdCatalogue()[static_cast<std::size_t>(number - 1)];
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(table.GetName(row), c.name);
        EXPECT_EQ(table.GetLetter(row), c.letter);
        EXPECT_EQ(table.GetAimId(row), c.aimId);
        // Each row has six identifier cells: three kinds, each with a first and a second.
        for (int kind = 0; kind < 3; ++kind)
            for (int which = 0; which < 2; ++which)
                EXPECT_EQ(table.GetIdentifier(row, which, kind), ExpectedIdentifier(t, number, which, kind));
    }
    EXPECT_EQ(table.GetLetterCount(), t.letterCount);
    for (int n = 0; n < t.letterCount; ++n) {
        // Each position is checked through the table's own letter lookup, so positions and letters
        // must agree. A letter missing from the table makes both sides -1, and positions past the
        // order's end must be -1.
        const int expected = n < static_cast<int>(t.letterOrder.size())
                                 ? table.FindRowByLetter(static_cast<unsigned char>(t.letterOrder[static_cast<std::size_t>(n)]))
                                 : -1;
        EXPECT_EQ(table.FindRowByPosition(n), expected) << "position " << n;
    }
    // Every row sits at exactly one position of the order, and no two rows share a letter.
    for (int row = 0; row < t.rows; ++row) {
        const std::string letter = table.GetLetter(row);
        // The cast keeps letters above 0x7F from turning negative before the lookup.
        EXPECT_EQ(table.FindRowByLetter(static_cast<unsigned char>(letter[0])), row) << table.GetName(row);
        const auto at = t.letterOrder.find(letter);
        EXPECT_NE(at, std::string::npos) << table.GetName(row);
        // A second match after the first would mean two positions name this row.
        EXPECT_EQ(t.letterOrder.find(letter, at + 1), std::string::npos) << table.GetName(row);
    }
    // Only indexes inside the expected map are compared; other tests cover the indexes beyond it.
    for (std::size_t n = 0; n < t.familyMap.size(); ++n)
        EXPECT_EQ(table.MapFamilyNumber(static_cast<int>(n)), t.familyMap[n]) << "family number " << n;
}

// One reader configuration and the table it must receive; pdf takes 0, 1 and 2 across the cases.
struct SChoiceCase {
    int deviceType;
    int release;
    int pdf;
    const SExpectedTable* table;
};

// Releases at and around every threshold, PDF on and off, every device type.
const SChoiceCase kChoiceCases[] = {
    {2, 309, 1, &kA38},  {2, 309, 0, &kA37}, {2, 0, 0, &kA37},    {2, 310, 1, &kD},   {2, 310, 0, &kC},
    {2, 311, 1, &kD},    {2, 311, 0, &kC},   {2, 310, 2, &kC},    {2, 309, 2, &kA37},
    {11, 309, 1, &kE},   {11, 309, 0, &kB},  {11, 310, 1, &kD},   {11, 310, 0, &kC},  {11, 500, 0, &kC},
    {14, 100, 1, &kE},   {14, 100, 0, &kB},  {14, 400, 1, &kE},   {14, 400, 0, &kB},
    {8, 110, 0, &kF},    {8, 110, 1, &kF},   {8, 109, 0, &kA38},  {8, 111, 1, &kA38}, {8, 209, 0, &kA38},
    {8, 209, 1, &kA38},  {8, 210, 0, &kG},   {8, 210, 1, &kF},    {8, 211, 0, &kG},   {8, 211, 1, &kF},
    {15, 101, 0, &kC},   {16, 102, 1, &kC},  {17, 0, 0, &kC},     {18, 999, 1, &kC},
    {19, 100, 0, &kI},   {19, 400, 1, &kI},
    {5, 299, 0, &kA38},  {5, 300, 0, &kH},   {5, 300, 1, &kH},    {6, 299, 1, &kA38}, {6, 300, 1, &kH},
    {6, 301, 0, &kH},
    {1, 100, 0, &kA26},  {1, 600, 1, &kA26}, {7, 100, 0, &kA28},  {7, 310, 1, &kA28},
    {0, 100, 0, &kA38},  {3, 310, 1, &kA38}, {4, 204, 0, &kA38},  {9, 100, 1, &kA38}, {10, 100, 0, &kA38},
    {12, 310, 1, &kA38}, {13, 100, 0, &kA38}, {20, 100, 1, &kA38}, {31, 310, 0, &kA38}, {32, 310, 1, &kA38},
    {-1, 100, 0, &kA38}, {1000, 400, 1, &kA38},
};

// Each case builds the table and also checks that the free row and letter counts agree with the
// description. The letter count takes no pdf argument, so it cannot vary with it.
TEST(CodeIdTableChoice, EveryReaderGetsItsTable)
{
    for (const SChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE("type " + std::to_string(c.deviceType) + " release " + std::to_string(c.release) + " pdf " +
                     std::to_string(c.pdf));
        const std::unique_ptr<CCodeIdTable> table = CreateCodeIdTable(c.deviceType, c.release, c.pdf);
        ASSERT_NE(table, nullptr);
        ExpectTable(*table, *c.table);
        EXPECT_EQ(GetCodeIdRowCount(c.deviceType, c.release, c.pdf), c.table->rows);
        EXPECT_EQ(GetCodeIdLetterCount(c.deviceType, c.release), c.table->letterCount);
    }
}

// Among these cases, type 14 at any release and type 11 below 310 report 41 letters; the rest
// report 39.
TEST(CodeIdTableChoice, LetterCountDependsOnTypeAndRelease)
{
    const struct {
        int deviceType, release, letters;
    } cases[] = {{11, 309, 41}, {11, 310, 39}, {14, 0, 41}, {14, 500, 41}, {2, 309, 39}, {8, 210, 39}, {5, 300, 39}, {19, 0, 39}};
    for (const auto& c : cases)
        EXPECT_EQ(GetCodeIdLetterCount(c.deviceType, c.release), c.letters) << c.deviceType << " " << c.release;
}

// Spot-checks eight of the 46 catalogue rows byte for byte, including empty identifier cells and
// the trailing spaces of catalogue 45.
TEST(CodeIdCatalogue, HoldsTheReadersTextsExactly)
{
    const auto catalogue = CodeIdCatalogue();
    ASSERT_EQ(catalogue.size(), 46u);
    const struct {
        int number;
        const char* name;
        const char* letter;
        const char* aim;
        const char* ids[3][2]; // by kind, first / second
    } rows[] = {
        {1, "2/5 interleaved", "N", "] l y", {{"I", ""}, {"", ""}, {"I", "_"}}},
        {5, "EAN 8", "A", "] E 4", {{"B", ""}, {"F", "F"}, {"F", "F"}}},
        {7, "UPC A", "C", "] x y", {{"A", "0"}, {"A", ""}, {"A", ""}}},
        {10, "EAN 8 with 5 ADD ON", "K", "] E 6", {{"B", ""}, {"F", "F"}, {"F", "F"}}},
        {22, "EAN 128", "k", "] C 1", {{"P", ""}, {"", ""}, {"L", "_"}}},
        {31, "Plessey Standard", "a", "] P 0", {{"O", ""}, {"", ""}, {"", ""}}},
        {45, "RSS 14 Stacked and Linear      ", "u", "] E 0", {{"", ""}, {"", ""}, {"", ""}}},
        {46, "PHARMACODE", "s", ". . .", {{"", ""}, {"", ""}, {"", ""}}},
    };
    for (const auto& r : rows) {
        const SCodeIdRow& row = catalogue[static_cast<std::size_t>(r.number - 1)];
        SCOPED_TRACE(r.number);
        EXPECT_EQ(row.name, r.name);
        EXPECT_EQ(row.letter, r.letter);
        EXPECT_EQ(row.aimId, r.aim);
        for (int kind = 0; kind < 3; ++kind)
            for (int which = 0; which < 2; ++which)
                EXPECT_EQ(row.ids[static_cast<std::size_t>(kind)][static_cast<std::size_t>(which)], r.ids[kind][which]);
    }
    // Index 44 is catalogue 45: 25 visible characters plus six trailing spaces make 31, so a
    // trimmed name would fail.
    EXPECT_EQ(catalogue[44].name.size(), 31u);
}

// At release 309 with pdf 1 the table is A38, whose last row is catalogue 38. From 310 it is D,
// whose runs put 44, 45, 43 and then 38 at rows 26 to 29, so PDF417 moves to row 29.
TEST(CodeIdTable, RowsAtTheReleaseBoundariesOfDeviceType2)
{
    auto a = CreateCodeIdTable(2, 309, 1);
    ASSERT_EQ(a->GetRowCount(), 38);
    EXPECT_EQ(a->GetName(37), "PDF417");
    EXPECT_EQ(a->GetLetter(37), "r");

    auto d = CreateCodeIdTable(2, 310, 1);
    ASSERT_EQ(d->GetRowCount(), 30);
    EXPECT_EQ(d->GetName(29), "PDF417");
    EXPECT_EQ(d->GetName(26), "RSS Expanded Stacked and Linear");
    EXPECT_EQ(d->GetName(27), "RSS 14 Stacked and Linear      ");

    // With pdf 0 the same release gets C, which holds no catalogue 38: its letter finds nothing
    // and no row carries the name.
    auto c = CreateCodeIdTable(2, 310, 0);
    ASSERT_EQ(c->GetRowCount(), 37);
    EXPECT_EQ(c->FindRowByLetter('r'), -1);
    for (int row = 0; row < c->GetRowCount(); ++row)
        EXPECT_NE(c->GetName(row), "PDF417");
}

// Type 15 gets C, and type 14 at release 0 with pdf 0 gets B. The letter t names a different
// catalogue entry in each, because the lookup goes only through the table's own rows.
TEST(CodeIdTable, LetterLookupFollowsTheRowSet)
{
    auto c = CreateCodeIdTable(15, 0, 0);
    EXPECT_EQ(c->GetName(c->FindRowByLetter('t')), "RSS Expanded Stacked and Linear");
    auto b = CreateCodeIdTable(14, 0, 0);
    EXPECT_EQ(b->GetName(b->FindRowByLetter('t')), "RSS Expanded");
    EXPECT_EQ(b->FindRowByLetter('N'), 0);
    EXPECT_EQ(b->FindRowByLetter('N' + 0x100), 0); // only the low 8 bits count
    EXPECT_EQ(b->FindRowByLetter('f'), -1);         // in every order, in no table
    // Zero and -1 fall outside every order as well.
    EXPECT_EQ(b->FindRowByLetter(0), -1);
    EXPECT_EQ(b->FindRowByLetter(-1), -1);

    // Table G ends with catalogue 46, whose letter sits at position 33 of kL2, where kL1 has
    // another letter.
    auto g = CreateCodeIdTable(8, 210, 0);
    EXPECT_EQ(g->GetName(g->FindRowByLetter('s')), "PHARMACODE");
    EXPECT_EQ(g->FindRowByPosition(33), g->FindRowByLetter('s'));
}

TEST(CodeIdTable, PositionsOutsideTheOrderNameNoRow)
{
    // Type 5 at 300 gets H: 39 positions but a 38-letter order ending in Z at 37. So 38 is inside
    // the count yet names no row, and 39 and beyond fall outside, like negatives.
    auto h = CreateCodeIdTable(5, 300, 0);
    EXPECT_EQ(h->GetLetterCount(), 39);
    EXPECT_EQ(h->FindRowByPosition(37), h->FindRowByLetter('Z'));
    EXPECT_EQ(h->FindRowByPosition(38), -1);
    EXPECT_EQ(h->FindRowByPosition(39), -1);
    EXPECT_EQ(h->FindRowByPosition(-1), -1);
    EXPECT_EQ(h->FindRowByPosition(1 << 30), -1);

    // Type 1 keeps the first 26 rows: letters of the order beyond them name no row.
    auto a26 = CreateCodeIdTable(1, 100, 1);
    EXPECT_EQ(a26->FindRowByPosition(0), 24); // "e", CIP/HR
    EXPECT_EQ(a26->FindRowByPosition(38), -1); // "r", PDF417 is not among them
    EXPECT_EQ(a26->FindRowByLetter('Z'), -1);
}

TEST(CodeIdTable, OutOfRangeIndexesAnswerNone)
{
    // Type 11 below 310 gets B with 39 rows, so 39 is the first row past the end.
    auto t = CreateCodeIdTable(11, 300, 0);
    for (int row : {-1, 39, 40, 1000, -1000}) {
        EXPECT_EQ(t->GetName(row), "");
        EXPECT_EQ(t->GetLetter(row), "");
        EXPECT_EQ(t->GetAimId(row), "");
        EXPECT_EQ(t->GetIdentifier(row, 0, 0), "");
    }
    EXPECT_EQ(t->GetIdentifier(0, 0, 2), "I");
    EXPECT_EQ(t->GetIdentifier(0, 1, 2), "_");
    EXPECT_EQ(t->GetIdentifier(0, 0, 3), "");
    EXPECT_EQ(t->GetIdentifier(0, 0, -1), "");
    EXPECT_EQ(t->GetIdentifier(0, 2, 2), "");
    EXPECT_EQ(t->GetIdentifier(0, -1, 2), "");
}

TEST(CodeIdTable, FamilyNumbersBeyondTheMapSelectNoFamily)
{
    // Type 0 gets A38 with kM1 of 22 entries: 21 is its last index, and every index from 22 up, or
    // negative, maps to 0.
    auto m1 = CreateCodeIdTable(0, 100, 0);
    EXPECT_EQ(m1->MapFamilyNumber(21), 16);
    for (int n : {22, 23, 254, 255, 256, -1, 1 << 30})
        EXPECT_EQ(m1->MapFamilyNumber(n), 0) << n;
    // kM3 has one more entry, so 22 still maps and 23 is the first that does not.
    auto m3 = CreateCodeIdTable(11, 310, 1);
    EXPECT_EQ(m3->MapFamilyNumber(22), 16);
    EXPECT_EQ(m3->MapFamilyNumber(23), 0);
}

TEST(CodeIdTable, ConstructorKeepsToTheRowSet)
{
    // The constructor takes, in order, a row count, a letter count, the catalogue rows, a letter
    // order and a family map.
    const auto catalogue = CodeIdCatalogue();
    const int map[] = {1, 2};
    // A row count of 100 over three catalogue rows keeps three. The order NPO covers only
    // positions 0 to 2, and the two-entry map leaves index 2 unmapped.
    CCodeIdTable tooMany(100, 39, catalogue.first(3), "NPO", map);
    EXPECT_EQ(tooMany.GetRowCount(), 3);
    EXPECT_EQ(tooMany.FindRowByPosition(2), 2);
    EXPECT_EQ(tooMany.FindRowByPosition(3), -1);
    EXPECT_EQ(tooMany.MapFamilyNumber(2), 0);
    // Negative counts yield an empty table whose lookups all answer none.
    CCodeIdTable negative(-5, -1, catalogue, "", {});
    EXPECT_EQ(negative.GetRowCount(), 0);
    EXPECT_EQ(negative.GetLetterCount(), 0);
    EXPECT_EQ(negative.FindRowByLetter('N'), -1);
    EXPECT_EQ(negative.MapFamilyNumber(0), 0);
}

// The empty string maps to 255 and _ to 254. Any other single-character text maps to its byte read
// as unsigned, so 0xE9 stays positive.
TEST(CodeIdentifierValue, FollowsTheIdentifierConventions)
{
    EXPECT_EQ(CodeIdentifierValue(""), 255);
    EXPECT_EQ(CodeIdentifierValue("_"), 254);
    EXPECT_EQ(CodeIdentifierValue("F"), 'F');
    EXPECT_EQ(CodeIdentifierValue("0"), '0');
    EXPECT_EQ(CodeIdentifierValue("\xE9"), 0xE9);
}

} // namespace
