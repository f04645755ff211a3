/*
 * Drives CAdvFormat with random configuration-image records and checks two things: every set of
 * commands it then produces parses under the reader's grammar, and those commands survive a trip
 * through the configuration file. ApplyRecord splits one 46-value record into setter calls.
 * Grammar walks the produced command text from start to end. Pick weights the random values toward
 * a fixed list. A second test loads out-of-range values straight into the items and expects the
 * command text to stay the same.
 */
#include "model/xml/XmlDocument.h"
#include "symbology/formats/AdvFormat.h"
#include "symbology/identifiers/CodeIdTable.h"
#include "tests/symbology/formats/AdvFormatTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <random>
#include <string>

using advtest::XmlOf;

namespace {

using Record = std::array<int, 46>;

// Counts the nonzero values from index first up to the first zero, looking at no more than count
// of them. For {'A','B',0,'C'} it returns 2, so a zero ends a character list even when later
// values are set.
int LeadingNonZero(const Record& r, int first, int count)
{
    int n = 0;
    while (n < count && r[static_cast<std::size_t>(first + n)] != 0)
        ++n;
    return n;
}

// What the advanced reader does with one 46-byte record of its configuration image: the
// bytes go to the setters unchecked.
void ApplyRecord(CAdvFormat& f, const CCodeIdTableBase& table, const Record& r, int extended)
{
    // A first value of zero passes type 0. Any other value is looked up as a code letter and its
    // row is shifted up by one, so nonzero types are one-based rows.
    const int type = r[0] == 0 ? 0 : table.FindRowByLetter(r[0]) + 1;
    // The match length is the run of nonzero match characters, so the length passed never exceeds
    // the characters actually present.
    f.SetMatchCode(type, r[1], LeadingNonZero(r, 2, 4), r[2], r[3], r[4], r[5], r[6]);
    // The record holds the number of fields and the setter takes one less. A value of 0 passes -1,
    // which the setter's range check refuses.
    f.SetFieldCount(r[7] - 1);
    std::array<int, 7> used{};
    for (int j = 0; j < 5; ++j) {
        // Each field takes five values from index 8: a flags value, the separator, the length and
        // two terminators. For flags 0x1D, kind is 0x1D & 3 = 1, include is bit 2 = 1, and the
        // transmit code read further down is bits 3 to 5 = 3.
        const int b = r[static_cast<std::size_t>(8 + 5 * j)];
        f.SetField(j, b & 3, (b >> 2) & 1, r[static_cast<std::size_t>(9 + 5 * j)], r[static_cast<std::size_t>(10 + 5 * j)],
                   LeadingNonZero(r, 11 + 5 * j, 2), r[static_cast<std::size_t>(11 + 5 * j)],
                   r[static_cast<std::size_t>(12 + 5 * j)]);
        // Only fields below the record's field count are marked as in use for the order.
        used[static_cast<std::size_t>(j)] = j < r[7] ? 1 : 0;
    }
    // A fixed field's length is its run of nonzero characters, so a leading zero leaves that fixed
    // field unused.
    const int len1 = LeadingNonZero(r, 33, 6);
    const int len2 = LeadingNonZero(r, 39, 6);
    f.SetFixedField(0, len1, r[33], r[34], r[35], r[36], r[37], r[38]);
    f.SetFixedField(1, len2, r[39], r[40], r[41], r[42], r[43], r[44]);
    // The order's elements are the fields in use plus each fixed field that has characters. Slots
    // 5 and 6 of used stand for the two fixed fields.
    const int elements = r[7] + (len1 ? 1 : 0) + (len2 ? 1 : 0);
    used[5] = len1 ? 1 : 0;
    used[6] = len2 ? 1 : 0;
    std::array<int, 7> codes{};
    for (int j = 0; j < 5; ++j)
        codes[static_cast<std::size_t>(j)] = (r[static_cast<std::size_t>(8 + 5 * j)] >> 3) & 7;
    // The last value packs both fixed fields' transmit codes and the standard-formatting bit. For
    // 0x9A: 0x9A & 7 = 2, (0x9A >> 3) & 7 = 3, and bit 7 = 1.
    codes[5] = r[45] & 7;
    codes[6] = (r[45] >> 3) & 7;
    int count = 0;
    // With the extended flag the codes form a list ended by the first zero. Without it, every
    // nonzero code counts wherever it stands.
    if (extended) {
        while (count < 7 && codes[static_cast<std::size_t>(count)] != 0)
            ++count;
    } else {
        for (int c : codes)
            count += c != 0 ? 1 : 0;
    }
    // The transmit count is stored one lower, clamped so that no codes still stores 0.
    f.FieldsToTransmit().LoadValue(count > 0 ? count - 1 : 0);
    if (extended)
        f.SetOrderFromList(elements, count, codes, used);
    else
        f.SetOrderFromPositions(elements, codes, used);
    f.StandardFormatting().LoadValue((r[45] >> 7) & 1);
}

// A reading of the command grammar: true when every count is followed by exactly its
// characters and every line ends where the reader expects it.
class Grammar {
public:
    // The text is held by reference, so it must outlive the Grammar.
    Grammar(const std::string& text, int extended) : s(text), extended(extended) {}

    bool Parse()
    {
        // The header is one digit 0 to 3, then any character but a carriage return, then two
        // digits, up to four counted hex bytes, two more digits, and a field count of 1 to 5 that
        // ends the first line.
        if (!Code("HA") || !Digit(0, 3) || !Code("HB") || !Any() || !Code("HC") || !Digits(2) || !Counted("HD", 4)
            || !Code("HE") || !Digits(2) || !Code("HF"))
            return false;
        int fields = 0;
        if (!Digit(1, 5, &fields) || !End())
            return false;
        // The field count read above sets how many field groups follow. Kind 0 carries a hex byte
        // and a 0-or-1 digit, kind 1 carries two digits, kind 2 carries nothing, and kind 3
        // (extended grammar only) carries one hex byte. Each group then has up to two counted hex
        // bytes.
        for (int f = 0; f < fields; ++f) {
            int kind = 0;
            if (!Code("HG") || !Digit(0, extended ? 3 : 2, &kind))
                return false;
            if ((kind == 0 && !(Hex(1) && Digit(0, 1))) || (kind == 1 && !Digits(2)) || (kind == 3 && !Hex(1)))
                return false;
            if (!Counted("HH", 2))
                return false;
        }
        int transmit = 0;
        if (!Counted("HI", 6) || !Counted("HJ", 6) || !Code("HK") || !Digit(1, 7, &transmit))
            return false;
        // The transmit list may be left out. When present it holds exactly transmit digits, each
        // from 1 to 7.
        if (s.compare(pos, 2, "HL") != 0) {
            for (int i = 0; i < transmit; ++i)
                if (!Digit(1, 7))
                    return false;
        }
        // The text must end right after the last carriage return, so any trailing byte fails the
        // parse.
        return Code("HL") && Digit(0, 1) && End() && Code("HM") && Digit(0, 3) && End() && pos == s.size();
    }

private:
    bool Code(const char* code)
    {
        const std::string c(code);
        if (s.compare(pos, c.size(), c) != 0)
            return false;
        pos += c.size();
        return true;
    }
    bool Any()
    {
        if (pos >= s.size() || s[pos] == '\r')
            return false;
        ++pos;
        return true;
    }
    // The digit is consumed and stored even when it lies outside low to high, so the caller sees
    // the value yet still gets false.
    bool Digit(int low, int high, int* value = nullptr)
    {
        if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])))
            return false;
        const int d = s[pos++] - '0';
        if (value)
            *value = d;
        return d >= low && d <= high;
    }
    bool Digits(int n)
    {
        for (int i = 0; i < n; ++i)
            if (!Digit(0, 9))
                return false;
        return true;
    }
    // Each byte needs two uppercase hex characters, so a lowercase digit fails the parse.
    bool Hex(int bytes)
    {
        for (int i = 0; i < 2 * bytes; ++i) {
            if (pos >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[pos]))
                || std::islower(static_cast<unsigned char>(s[pos])))
                return false;
            ++pos;
        }
        return true;
    }
    // A count digit from 0 to max, followed by that many hex bytes. A count of 0 followed by no
    // bytes passes.
    bool Counted(const char* code, int max)
    {
        int n = 0;
        return Code(code) && Digit(0, max, &n) && Hex(n);
    }
    bool End() { return Code("\r"); }

    // Each helper moves pos past what it matched. A failed match can still leave pos advanced, but
    // Parse stops at the first failure, so that never matters.
    const std::string& s;
    int extended;
    std::size_t pos = 0;
};

class AdvFormatRobust : public advtest::CommandFixture {};

// One draw in three is uniform over 0 to 255; the rest come from the fixed list. Zero appears
// three times there, so character runs are often cut short.
int Pick(std::mt19937& rng)
{
    static constexpr int kEdges[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 99, 100, 127, 128, 254, 255, 'A', 'B', 'f'};
    std::uniform_int_distribution<int> coin(0, 2);
    if (coin(rng) == 0)
        return std::uniform_int_distribution<int>(0, 255)(rng);
    return kEdges[std::uniform_int_distribution<std::size_t>(0, std::size(kEdges) - 1)(rng)];
}

} // namespace

TEST_F(AdvFormatRobust, AnyImageRecordGivesCommandsTheReaderCanParse)
{
    const auto table = CreateCodeIdTable(2, 310, 1);
    ASSERT_TRUE(table);
    // A fixed seed makes every round reproducible, so a reported round number can be rerun.
    std::mt19937 rng(4121);
    for (int extended : {0, 1}) {
        for (int round = 0; round < 700; ++round) {
            Record r{};
            for (int& b : r)
                b = Pick(rng);
            CAdvFormat format;
            // Page ids cycle from 1 to 4, so commands are produced for several format numbers.
            format.SetPageIds(1 + round % 4);
            format.SetCodeTypeCount(table->GetRowCount());
            format.BuildParameters(extended);
            format.SetCodeTypes(*table);
            ApplyRecord(format, *table, r, extended);
            const std::string commands = Commands(format);
            // The failure message prints the flag, the round and the exact bytes that were put on
            // the line.
            ASSERT_TRUE(Grammar(commands, extended).Parse()) << "extended " << extended << ", round " << round
                                                            << ": " << commands;

            // A configuration file of the same format reads back to the same commands.
            CAdvFormat read;
            // The second format is built in the same order as the first, so only the XML it reads
            // can make its commands differ.
            read.SetPageIds(1 + round % 4);
            read.SetCodeTypeCount(table->GetRowCount());
            read.BuildParameters(extended);
            read.SetCodeTypes(*table);
            CXmlDocument doc;
            ASSERT_EQ(doc.LoadText("<Format>" + XmlOf(format) + "</Format>"), 1);
            CXmlElement* root = doc.FindElement("Format");
            // Every child element must be taken by ReadXml; the name of any child that is not
            // taken is printed.
            for (CXmlElement* child = root->GetFirstChild(); child; child = root->GetNextChild())
                EXPECT_EQ(read.ReadXml(*child), 1) << child->GetName();
            ASSERT_EQ(Commands(read), commands) << "round " << round;
        }
    }
}

TEST_F(AdvFormatRobust, ValuesSetBehindTheItemsBackStillGiveParsableCommands)
{
    // A model may load values directly; counts without characters must not reach the reader.
    CAdvFormat format;
    // Builds format 4 without the extended flag. The loads below change values without going
    // through the setters' range checks.
    advtest::Build(format, 4, 0);
    format.MatchLength().LoadValue(4);
    advtest::SetList(format.MatchChars(), {'A'});
    format.FieldCount().LoadValue(9);
    format.Field(0).TerminatorCount().LoadValue(2);
    format.Fixed(0).Length().LoadValue(6);
    format.Fixed(1).Length().LoadValue(1);
    advtest::SetList(format.Fixed(1).Chars(), {});
    std::string commands = Commands(format);
    EXPECT_TRUE(Grammar(commands, 0).Parse()) << commands;
    // HD, HH, HI and HJ go out with a zero count and HF with 1, despite the counts loaded above.
    EXPECT_EQ(commands, "HA3HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM3\r");

    format.MatchCodeType().LoadValue(200);
    format.CodeLength().LoadValue(150);
    format.Position().LoadValue(-3);
    format.Field(0).Kind().LoadValue(3); // no fourth kind without the flag
    format.Field(0).Separator().LoadValue(300);
    format.Field(0).Include().LoadValue(2);
    format.FieldsToTransmit().LoadValue(12);
    format.StandardFormatting().LoadValue(-1);
    commands = Commands(format);
    EXPECT_TRUE(Grammar(commands, 0).Parse()) << commands;
    // The text is identical to the first expectation, so none of the out-of-range loads above
    // reach the commands.
    EXPECT_EQ(commands, "HA3HB0HC00HD0HE00HF1\rHG0000HH0HI0HJ0HK11HL0\rHM3\r");
}
