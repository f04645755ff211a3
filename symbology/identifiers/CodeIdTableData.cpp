/*
 * Builds every code-identifier table at compile time from one 46-row catalogue. Each row set
 * copies runs of catalogue numbers and may blank identifiers. Each spec pairs a row set and a row
 * count with a letter order and a family map, and a list of rules picks the spec for a reader.
 * Rows are copied into the row-set arrays, but their texts remain views of string literals. The
 * consistency checks are throws inside constant evaluation, so a run outside the catalogue, a
 * wrong declared size or a family number beyond its map stops compilation instead of failing at
 * run time.
 */
#include "symbology/identifiers/CodeIdTableData.h"

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

using Pair = std::array<std::string_view, 2>;

// Arguments in the order the catalogue is kept: name, letter, AIM identifier, then the
// (first, second) identifier pairs of built-in sets 2, 1 and 0.
constexpr SCodeIdRow Row(std::string_view name, std::string_view letter, std::string_view aimId,
                         Pair kind2, Pair kind1, Pair kind0)
{
    // The pairs are reversed here so that ids is indexed by kind. For catalogue 5 (EAN 8), ids[0]
    // is {"B",""} and ids[2] is {"F","F"}.
    return SCodeIdRow{name, letter, aimId, {kind0, kind1, kind2}};
}

// Catalogue numbers start at 1; the comment on each line is its number.
// "_" is identifier value 254. Row 45 keeps its trailing blanks: readers list it that way.
constexpr std::array<SCodeIdRow, 46> kCatalogue = {{
    Row("2/5 interleaved", "N", "] l y", {"I", "_"}, {"", ""}, {"I", ""}), // 1
    Row("2/5 industrial", "P", "] x y", {"", ""}, {"", ""}, {"", ""}), // 2
    Row("2/5 normal 5 bars", "O", "] S y", {"H", "_"}, {"", ""}, {"H", ""}), // 3
    Row("2/5 matrix 3 bars", "Q", "] x y", {"", ""}, {"", ""}, {"", ""}), // 4
    Row("EAN 8", "A", "] E 4", {"F", "F"}, {"F", "F"}, {"B", ""}), // 5
    Row("EAN 13", "B", "] E 0", {"F", ""}, {"F", ""}, {"A", ""}), // 6
    Row("UPC A", "C", "] x y", {"A", ""}, {"A", ""}, {"A", "0"}), // 7
    Row("UPC E", "D", "] x y", {"E", ""}, {"E", ""}, {"C", ""}), // 8
    Row("EAN 8 with 2 ADD ON", "J", "] E 5", {"F", "F"}, {"F", "F"}, {"B", ""}), // 9
    Row("EAN 8 with 5 ADD ON", "K", "] E 6", {"F", "F"}, {"F", "F"}, {"B", ""}), // 10
    Row("EAN 13 with 2 ADD ON", "L", "] E 1", {"F", ""}, {"F", ""}, {"A", ""}), // 11
    Row("EAN 13 with 5 ADD ON", "M", "] E 2", {"F", ""}, {"F", ""}, {"A", ""}), // 12
    Row("UPC A with 2 ADD ON", "F", "] x y", {"A", ""}, {"A", ""}, {"A", "0"}), // 13
    Row("UPC A with 5 ADD ON", "G", "] x y", {"A", ""}, {"A", ""}, {"A", "0"}), // 14
    Row("UPC E with 2 ADD ON", "H", "] x y", {"E", ""}, {"E", ""}, {"C", ""}), // 15
    Row("UPC E with 5 ADD ON", "I", "] x y", {"E", ""}, {"E", ""}, {"C", ""}), // 16
    Row("Code 39", "V", "] A y", {"C", "_"}, {"", ""}, {"M", ""}), // 17
    Row("Code 39 Full ASCII", "W", "] A y", {"C", "_"}, {"", ""}, {"M", ""}), // 18
    Row("CODABAR", "R", "] F y", {"N", "_"}, {"", ""}, {"N", ""}), // 19
    Row("ABC CODABAR", "S", "] x y", {"N", "_"}, {"", ""}, {"N", ""}), // 20
    Row("Code 128", "T", "] C 0", {"L", "_"}, {"", ""}, {"K", ""}), // 21
    Row("EAN 128", "k", "] C 1", {"L", "_"}, {"", ""}, {"P", ""}), // 22
    Row("Code 93", "U", "] G y", {"", ""}, {"", ""}, {"", ""}), // 23
    Row("CIP/39", "Y", "] x y", {"", ""}, {"", ""}, {"", ""}), // 24
    Row("CIP/HR", "e", "] x y", {"", ""}, {"", ""}, {"", ""}), // 25
    Row("Code 32", "X", "] x y", {"", ""}, {"", ""}, {"", ""}), // 26
    Row("Codablock-A", "n", "] O 6", {"", ""}, {"", ""}, {"", ""}), // 27
    Row("Codablock-F Standard", "l", "] O 4", {"", ""}, {"", ""}, {"", ""}), // 28
    Row("Codablock-F EAN", "m", "] O 5", {"", ""}, {"", ""}, {"", ""}), // 29
    Row("MSI", "Z", "] M y", {"", ""}, {"", ""}, {"O", ""}), // 30
    Row("Plessey Standard", "a", "] P 0", {"", ""}, {"", ""}, {"O", ""}), // 31
    Row("Plessey Anker", "o", "] P 1", {"", ""}, {"", ""}, {"O", ""}), // 32
    Row("Telepen", "d", "] X 0", {"", ""}, {"", ""}, {"", ""}), // 33
    Row("Delta IBM", "c", "] X 0", {"", ""}, {"", ""}, {"", ""}), // 34
    Row("Code 11", "b", "] H y", {"", ""}, {"", ""}, {"", ""}), // 35
    Row("Code 16K", "p", "] K 0", {"", ""}, {"", ""}, {"", ""}), // 36
    Row("Code 49", "q", "] T y", {"", ""}, {"", ""}, {"", ""}), // 37
    Row("PDF417", "r", "] X 0", {"", ""}, {"", ""}, {"", ""}), // 38
    Row("RSS Expanded", "t", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 39
    Row("RSS Expanded Stacked", "x", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 40
    Row("RSS 14", "u", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 41
    Row("RSS 14 Stacked", "w", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 42
    Row("RSS Limited", "v", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 43
    Row("RSS Expanded Stacked and Linear", "t", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 44
    Row("RSS 14 Stacked and Linear      ", "u", "] E 0", {"", ""}, {"", ""}, {"", ""}), // 45
    Row("PHARMACODE", "s", ". . .", {"", ""}, {"", ""}, {"", ""}), // 46
}};

// How a row set's identifiers differ from the catalogue.
enum class EIdVariant {
    // Rows keep their identifiers exactly as the catalogue holds them.
    Catalogue,
    NoEan8AddOnSecondOfSet1, // EAN 8 with 2 or 5 add-on: no second identifier in set 1
    NoIdentifiers,           // readers without built-in identifier sets
};

// Inclusive run of catalogue numbers.
struct SRun {
    // Runs need not ascend: kRowSetC places 44..45 before 43, so a row set's order follows its run
    // list, not the catalogue numbers.
    int first;
    int last;
};

// Copies each run's rows in sequence. N must equal the sum of the run lengths: for kRowSetB that
// is 26 (1..26) + 8 (30..37) + 5 (39..43) = 39.
template <std::size_t N>
constexpr std::array<SCodeIdRow, N> MakeRowSet(std::initializer_list<SRun> runs, EIdVariant variant)
{
    std::array<SCodeIdRow, N> rows{};
    std::size_t n = 0;
    for (const SRun& run : runs) {
        for (int number = run.first; number <= run.last; ++number) {
            // Testing n >= N before the write keeps a run list longer than N from writing past the
            // array. Numbers must lie in 1..46.
            if (number < 1 || number > static_cast<int>(kCatalogue.size()) || n >= N)
                throw "row set does not fit the catalogue";
            // Catalogue numbers start at 1, while array indices start at 0.
            SCodeIdRow row = kCatalogue[static_cast<std::size_t>(number - 1)];
            if (variant == EIdVariant::NoIdentifiers)
                row.ids = {};
            else if (variant == EIdVariant::NoEan8AddOnSecondOfSet1 && (number == 9 || number == 10))
                row.ids[1][1] = {};
            rows[n++] = row;
        }
    }
    // A run list shorter than N would leave value-initialised rows at the end with empty name and
    // letter, so it is rejected.
    if (n != N)
        throw "row set size differs from its declared size";
    return rows;
}

constexpr auto kRowSetA = MakeRowSet<38>({{1, 38}}, EIdVariant::Catalogue);
constexpr auto kRowSetB =
    MakeRowSet<39>({{1, 26}, {30, 37}, {39, 43}}, EIdVariant::NoEan8AddOnSecondOfSet1);
constexpr auto kRowSetC =
    MakeRowSet<37>({{1, 26}, {30, 37}, {44, 45}, {43, 43}}, EIdVariant::NoEan8AddOnSecondOfSet1);
// 26 + 2 + 1 + 1 = 30 rows, with PDF417 (catalogue 38) last.
constexpr auto kRowSetD = MakeRowSet<30>({{1, 26}, {44, 45}, {43, 43}, {38, 38}}, EIdVariant::Catalogue);
constexpr auto kRowSetE = MakeRowSet<32>({{1, 26}, {39, 43}, {38, 38}}, EIdVariant::Catalogue);
// All three identifier sets are cleared, so GetIdentifier gives empty text for every row of this
// set.
constexpr auto kRowSetF = MakeRowSet<34>({{1, 30}, {34, 34}, {36, 38}}, EIdVariant::NoIdentifiers);
constexpr auto kRowSetG = MakeRowSet<34>({{1, 26}, {30, 34}, {36, 37}, {46, 46}}, EIdVariant::NoIdentifiers);
// Same runs as kRowSetC; only the variant differs, so catalogue 9 and 10 keep their set-1 second
// identifier here.
constexpr auto kRowSetH = MakeRowSet<37>({{1, 26}, {30, 37}, {44, 45}, {43, 43}}, EIdVariant::Catalogue);
constexpr auto kRowSetI =
    MakeRowSet<31>({{1, 19}, {21, 26}, {30, 32}, {44, 45}, {43, 43}}, EIdVariant::NoEan8AddOnSecondOfSet1);

// Order in which a reader lists its codes in the configuration image, and how many
// positions it reserves.
struct SLetterOrder {
    // The letters may be fewer than count; positions past the end name no code.
    std::string_view letters;
    int count;
};

// No catalogue row has the letter 'f', so position 25 of every order answers -1 from
// FindRowByPosition. The same holds for any letter whose row the chosen table leaves out.
constexpr SLetterOrder kOrderL1{"eNPOQABCDJLFHKMGIYXWVRSTkfUlmnqpcboadZr", 39};
// Differs from kOrderL1 only at position 34, which holds 's' (PHARMACODE) where kOrderL1 holds 'b'
// (Code 11), matching kRowSetG, which holds catalogue 46 and not 35.
constexpr SLetterOrder kOrderL2{"eNPOQABCDJLFHKMGIYXWVRSTkfUlmnqpcsoadZr", 39};
// This is kOrderL4 with "wx" appended, which gives the two extra positions.
constexpr SLetterOrder kOrderL3{"eNPOQABCDJLFHKMGIYXWVRSTkfUtuvqpcboadZrwx", 41};
constexpr SLetterOrder kOrderL4{"eNPOQABCDJLFHKMGIYXWVRSTkfUtuvqpcboadZr", 39};
// One letter short of its count: the last position names no code.
constexpr SLetterOrder kOrderL5{"eNPOQABCDJLFHKMGIYXWVRSTkfUtuvqpcboadZ", 39};

// These tie each count to its letters, so that only kOrderL5 can fall short of its count.
static_assert(kOrderL1.letters.size() == 39 && kOrderL2.letters.size() == 39);
static_assert(kOrderL3.letters.size() == 41 && kOrderL4.letters.size() == 39);
static_assert(kOrderL5.letters.size() == 38);

// Family codes of the code-selection slots for the reader's family numbers 0..19, shared by
// every map; each map adds its own numbers from 20 on and may change a few.
constexpr std::array<int, 20> kCommonFamilies = {1, 2, 3, 4, 7, 8, 9, 10, 5, 6, 11, 12, 0, 13, 14, 15, 0, 0, 0, 0};

// Copies the 20 common entries, leaves numbers 20..N-1 at 0, then applies the changes in order, so
// a later change to the same number wins. In kFamilyMapM2, number 12 becomes 17 where the common
// entry is 0, and numbers 20 and 21 become 17 and 16.
template <std::size_t N>
constexpr std::array<int, N> MakeFamilyMap(std::initializer_list<std::pair<int, int>> changes)
{
    // The copy loop writes 20 entries, so a smaller map would overflow.
    static_assert(N >= kCommonFamilies.size());
    std::array<int, N> map{};
    for (std::size_t i = 0; i < kCommonFamilies.size(); ++i)
        map[i] = kCommonFamilies[i];
    for (const auto& [number, family] : changes) {
        if (number < 0 || number >= static_cast<int>(N))
            throw "family number outside the map";
        map[static_cast<std::size_t>(number)] = family;
    }
    return map;
}

constexpr auto kFamilyMapM1 = MakeFamilyMap<22>({{21, 16}});
constexpr auto kFamilyMapM2 = MakeFamilyMap<22>({{12, 17}, {20, 17}, {21, 16}});
// Numbers 20 to 22 map to 18, 0 and 16.
constexpr auto kFamilyMapM3 = MakeFamilyMap<23>({{20, 18}, {22, 16}});
constexpr auto kFamilyMapM4 = MakeFamilyMap<23>({{22, 18}});
constexpr auto kFamilyMapM5 = MakeFamilyMap<22>({{20, 18}, {21, 16}});

// Fails to compile when rowCount exceeds the row set. The span refers to the static array, so the
// spec never dangles.
template <std::size_t Rows, std::size_t Families>
constexpr SCodeIdTableSpec Spec(const std::array<SCodeIdRow, Rows>& rowSet, int rowCount,
                                const SLetterOrder& order, const std::array<int, Families>& familyMap)
{
    if (rowCount < 0 || rowCount > static_cast<int>(Rows))
        throw "row count exceeds the row set";
    return SCodeIdTableSpec{rowSet, rowCount, order.letters, order.count, familyMap};
}

// The four A tables share kRowSetA and differ only in how many leading rows they take. kTableA37
// leaves out PDF417 (catalogue 38), and kTableA26 stops after catalogue 26.
constexpr SCodeIdTableSpec kTableA38 = Spec(kRowSetA, 38, kOrderL1, kFamilyMapM1);
constexpr SCodeIdTableSpec kTableA37 = Spec(kRowSetA, 37, kOrderL1, kFamilyMapM1);
constexpr SCodeIdTableSpec kTableA28 = Spec(kRowSetA, 28, kOrderL1, kFamilyMapM1);
constexpr SCodeIdTableSpec kTableA26 = Spec(kRowSetA, 26, kOrderL1, kFamilyMapM1);
constexpr SCodeIdTableSpec kTableB = Spec(kRowSetB, 39, kOrderL3, kFamilyMapM3);
constexpr SCodeIdTableSpec kTableC = Spec(kRowSetC, 37, kOrderL4, kFamilyMapM3);
constexpr SCodeIdTableSpec kTableD = Spec(kRowSetD, 30, kOrderL4, kFamilyMapM3);
constexpr SCodeIdTableSpec kTableE = Spec(kRowSetE, 32, kOrderL3, kFamilyMapM3);
constexpr SCodeIdTableSpec kTableF = Spec(kRowSetF, 34, kOrderL1, kFamilyMapM2);
constexpr SCodeIdTableSpec kTableG = Spec(kRowSetG, 34, kOrderL2, kFamilyMapM2);
constexpr SCodeIdTableSpec kTableH = Spec(kRowSetH, 37, kOrderL5, kFamilyMapM5);
constexpr SCodeIdTableSpec kTableI = Spec(kRowSetI, 31, kOrderL4, kFamilyMapM4);

// Choice of table. The first rule that matches wins; a reader no rule names gets kTableA38.
enum class EPdf { Any, Yes, No };

// One bit per device type. For example, Types({2, 11}) is 0x804. A type of 32 or more would shift
// past the 32-bit mask; the types used here are at most 19.
constexpr std::uint32_t Types(std::initializer_list<int> deviceTypes)
{
    std::uint32_t mask = 0;
    for (int type : deviceTypes)
        mask |= std::uint32_t{1} << type;
    return mask;
}

struct SChoiceRule {
    std::uint32_t deviceTypes;
    int releaseMin; // inclusive
    int releaseMax; // inclusive
    EPdf pdf;
    // Points at one of the static specs above, so returning *table by reference is valid.
    const SCodeIdTableSpec* table;
};

// These bounds make an open end of the inclusive release range cover every int.
constexpr int kLowest = INT_MIN;
constexpr int kHighest = INT_MAX;

// Order matters. Device type 11 at release 310 or later matches the third or fourth rule before
// the 11/14 rules, so it gets kTableD or kTableC, and only below 310 does it get kTableE or
// kTableB. Device type 8 gets kTableF at exactly release 110 whatever its PDF capability, and
// falls back to kTableA38 at releases such as 150. Types 5 and 6 below release 300 also fall back.
constexpr SChoiceRule kChoiceRules[] = {
    {Types({2}), kLowest, 309, EPdf::Yes, &kTableA38},
    {Types({2}), kLowest, 309, EPdf::No, &kTableA37},
    {Types({2, 11}), 310, kHighest, EPdf::Yes, &kTableD},
    {Types({2, 11}), 310, kHighest, EPdf::No, &kTableC},
    {Types({11, 14}), kLowest, kHighest, EPdf::Yes, &kTableE},
    {Types({11, 14}), kLowest, kHighest, EPdf::No, &kTableB},
    {Types({8}), 210, kHighest, EPdf::No, &kTableG},
    {Types({8}), 210, kHighest, EPdf::Yes, &kTableF},
    {Types({8}), 110, 110, EPdf::Any, &kTableF},
    {Types({15, 16, 17, 18}), kLowest, kHighest, EPdf::Any, &kTableC},
    {Types({19}), kLowest, kHighest, EPdf::Any, &kTableI},
    {Types({5, 6}), 300, kHighest, EPdf::Any, &kTableH},
    {Types({1}), kLowest, kHighest, EPdf::Any, &kTableA26},
    {Types({7}), kLowest, kHighest, EPdf::Any, &kTableA28},
};

constexpr bool Matches(const SChoiceRule& rule, int deviceType, int release, bool pdf)
{
    // The range check comes before the shift, because shifting a 32-bit value by 32 or more is
    // undefined. A device type outside 0..31 matches no rule and gets kTableA38.
    if (deviceType < 0 || deviceType > 31 || (rule.deviceTypes & (std::uint32_t{1} << deviceType)) == 0)
        return false;
    if (release < rule.releaseMin || release > rule.releaseMax)
        return false;
    // Any matches both capabilities; Yes matches only a PDF reader and No only a reader without
    // PDF.
    return rule.pdf == EPdf::Any || (rule.pdf == EPdf::Yes) == pdf;
}

} // namespace

std::span<const SCodeIdRow> CodeIdCatalogue()
{
    // Views the static array; nothing is copied.
    return kCatalogue;
}

const SCodeIdTableSpec& SelectCodeIdTableSpec(int deviceType, int release, int pdfReader)
{
    // Only exactly 1 counts, so 2 or -1 select the no-PDF rules.
    const bool pdf = pdfReader == 1;
    for (const SChoiceRule& rule : kChoiceRules) {
        if (Matches(rule, deviceType, release, pdf))
            return *rule.table;
    }
    // A reader that no rule matches gets this table.
    return kTableA38;
}
