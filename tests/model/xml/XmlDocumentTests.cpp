/*
 * Exercises CXmlDocument as a reader, an in-memory editor and a writer. Elements live in one list
 * in document order with 1-based indexes, so index 0, a negative index or one past the end gives
 * null. Most queries exist both on CXmlElement and as per-index forms on the document. Child,
 * sibling and attribute iteration use cursors kept in each element: a GetFirst call starts the
 * cursor and GetNext advances it. Loading reports each element to a handler when it ends, Walk
 * reports them in document order, and saving writes one line that reloads to the same texts.
 */
#include "model/xml/XmlDocument.h"
#include "model/xml/XmlText.h"
#include "tests/model/xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using xmltest::Recorder;
using xmltest::TempFolder;

// Has CRLF line ends, a declaration and a comment that contains '>', which must not end the
// comment. Its 8 elements in order are Configuration, Reader, Interface, Baud, Parity, DataFormat,
// Header and Terminator, so Baud is index 4.
const char* const kSample =
    "<?xml version=\"1.0\"?>\r\n"
    "<!-- saved > by hand -->\r\n"
    "<Configuration>\r\n"
    "  <Reader Model=\"VX 20\" Release=\"310\">\r\n"
    "    <Interface>\r\n"
    "      <Baud>9600</Baud>\r\n"
    "      <Parity>None</Parity>\r\n"
    "    </Interface>\r\n"
    "    <DataFormat><Header/><Terminator>CR LF</Terminator></DataFormat>\r\n"
    "  </Reader>\r\n"
    "</Configuration>\r\n";

// The loop has to start with GetFirstChild, because GetNextChild returns null on a cursor that has
// not been started.
std::vector<std::string> ChildNames(CXmlElement* element)
{
    std::vector<std::string> names;
    for (CXmlElement* child = element->GetFirstChild(); child; child = element->GetNextChild())
        names.push_back(child->GetName());
    return names;
}

TEST(XmlDocument, LoadsTreeInDocumentOrder)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.LoadText(kSample), 1);
    ASSERT_EQ(doc.GetElementCount(), 8);
    EXPECT_EQ(doc.GetRoot()->GetName(), "Configuration");
    EXPECT_EQ(doc.GetElementAt(4)->GetName(), "Baud");
    EXPECT_EQ(doc.GetIndex(doc.GetElementAt(4)), 4);
    EXPECT_EQ(doc.GetIndex(nullptr), -1);
    EXPECT_EQ(doc.GetElementAt(0), nullptr);
    // 9 is one past the 8 elements, and 0 and -1 are below the first.
    EXPECT_EQ(doc.GetElementAt(9), nullptr);
    EXPECT_EQ(doc.GetElementAt(-1), nullptr);

    CXmlElement* reader = doc.FindElement("Reader");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetParent(), doc.GetRoot());
    EXPECT_EQ(ChildNames(reader), (std::vector<std::string>{"Interface", "DataFormat"}));
    EXPECT_EQ(doc.FindElement("Baud")->GetText(), "9600");
    EXPECT_EQ(doc.FindElement("Terminator")->GetText(), "CR LF");
    EXPECT_EQ(doc.FindElement("Header")->GetChildCount(), 0);
    EXPECT_EQ(doc.FindElement("reader"), nullptr); // letter case counts
    // Parity is index 5, and the per-index GetParent finds Interface for it. Index 1 is the root,
    // which has no parent.
    EXPECT_EQ(doc.GetParent(doc.FindElement("Parity")->GetIndex())->GetName(), "Interface");
    EXPECT_EQ(doc.GetParent(1), nullptr);
}

TEST(XmlDocument, AttributesInTagOrder)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.LoadText(kSample), 1);
    CXmlElement* reader = doc.FindElement("Reader");
    ASSERT_EQ(reader->GetAttributeCount(), 2);
    CXmlAttribute* first = reader->GetFirstAttribute();
    EXPECT_EQ(first->GetName(), "Model");
    EXPECT_EQ(first->GetValue(), "VX 20"); // a blank inside quotes stays
    // GetNextAttribute continues the cursor that GetFirstAttribute started, and it gives null
    // after the last attribute.
    EXPECT_EQ(reader->GetNextAttribute()->GetValue(), "310");
    EXPECT_EQ(reader->GetNextAttribute(), nullptr);
    EXPECT_EQ(reader->FindAttribute("Release")->GetValue(), "310");
    EXPECT_EQ(reader->FindAttribute("release"), nullptr);
}

TEST(XmlDocument, FindNextElementContinuesAfterIndex)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.LoadText("<r><x>1</x><y/><x>2</x><x>3</x></r>"), 1);
    std::vector<std::string> texts;
    // FindNextElement searches only after the given index. Passing the current match's index steps
    // to the next <x> and passes over <y>; null ends the loop after the third.
    for (CXmlElement* x = doc.FindElement("x"); x; x = doc.FindNextElement(x->GetIndex(), "x"))
        texts.push_back(x->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(XmlDocument, SiblingsAreTheOtherChildren)
{
    CXmlDocument doc;
    // Two top-level elements: r, with children a, b and c, and then top, which has no parent.
    ASSERT_EQ(doc.LoadText("<r><a/><b/><c/></r><top/>"), 1);
    CXmlElement* b = doc.FindElement("b");
    // An element is not its own sibling: b has a and c, so the count is 2.
    EXPECT_EQ(b->GetSiblingCount(), 2);
    std::vector<std::string> names;
    for (CXmlElement* s = b->GetFirstSibling(); s; s = b->GetNextSibling())
        names.push_back(s->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));
    CXmlElement* a = doc.FindElement("a");
    // a has its own sibling cursor, which goes b, then c, then null.
    EXPECT_EQ(a->GetFirstSibling()->GetName(), "b");
    EXPECT_EQ(a->GetNextSibling()->GetName(), "c");
    EXPECT_EQ(a->GetNextSibling(), nullptr);
    EXPECT_EQ(doc.FindElement("c")->GetNextSibling(), nullptr); // never iterated
    // Top-level elements have no parent and so no siblings.
    EXPECT_EQ(doc.GetSiblingCount(1), 0);
    EXPECT_EQ(doc.GetFirstSibling(doc.FindElement("top")->GetIndex()), nullptr);
}

TEST(XmlDocument, ChildCursorEdges)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.LoadText("<a><b/></a>"), 1);
    CXmlElement* a = doc.GetRoot();
    EXPECT_EQ(a->GetNextChild(), nullptr); // cursor not started
    EXPECT_EQ(a->GetFirstChild()->GetName(), "b");
    // Once the only child has been passed, the cursor stays at the end and every further call
    // gives null.
    EXPECT_EQ(a->GetNextChild(), nullptr);
    EXPECT_EQ(a->GetNextChild(), nullptr);
    EXPECT_EQ(doc.FindElement("b")->GetFirstChild(), nullptr);
}

TEST(XmlDocument, EmptyTextLoads)
{
    // Each of these texts holds no element at all. Each loads with 1 and leaves no root.
    for (const char* text : {"", "  \r\n\t", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", "\xEF\xBB\xBF"}) {
        CXmlDocument doc;
        EXPECT_EQ(doc.LoadText(text), 1) << text;
        EXPECT_EQ(doc.GetElementCount(), 0);
        EXPECT_EQ(doc.GetRoot(), nullptr);
    }
}

TEST(XmlDocument, TextBelongsToTheElementLastBegun)
{
    CXmlDocument doc;
    // The "z" after </b> is not added to a, which keeps only the text seen before b began.
    ASSERT_EQ(doc.LoadText("<a>x<b>y</b>z</a>"), 1);
    EXPECT_EQ(doc.FindElement("a")->GetText(), "x");
    EXPECT_EQ(doc.FindElement("b")->GetText(), "y");
}

TEST(XmlDocument, SameNameNestedClosesTheInnerFirst)
{
    CXmlDocument doc;
    Recorder recorder;
    doc.SetHandler(&recorder);
    // Element 1 is the outer a, 2 the inner a, 3 b and 4 c. The end tag after <b/> closes the
    // inner a.
    ASSERT_EQ(doc.LoadText("<a>1<a>2<b/></a><c/></a>"), 1);
    ASSERT_EQ(doc.GetElementCount(), 4);
    EXPECT_EQ(doc.GetElementAt(2)->GetParent(), doc.GetElementAt(1));
    // c follows the inner a's end: it is the outer a's child.
    EXPECT_EQ(doc.FindElement("c")->GetParent(), doc.GetElementAt(1));
    // Handler calls follow the end tags: b, the inner a, c, then the outer a, each carrying its
    // own text.
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"", "2", "", "1"}));
}

TEST(XmlDocument, CrossedEndTagsStillLoad)
{
    CXmlDocument doc;
    // The end tags come in the other order, yet the load succeeds and b keeps the root as its
    // parent.
    ASSERT_EQ(doc.LoadText("<a><b></a></b>"), 1);
    EXPECT_EQ(doc.FindElement("b")->GetParent(), doc.GetRoot());
}

TEST(XmlDocument, LinesOfATextAreJoined)
{
    CXmlDocument doc;
    // The default options remove CR and LF and trim the ends. "\r\n   first\r\n   second  \r\n"
    // first becomes "   first   second  " and then "first   second"; the inner blanks are the
    // second line's indent.
    ASSERT_EQ(doc.LoadText("<a>\r\n   first\r\n   second  \r\n</a>"), 1);
    EXPECT_EQ(doc.GetRoot()->GetText(), "first   second");
}

TEST(XmlDocument, TrimAndStripOptions)
{
    struct Case {
        int stripCR, stripLF, trim;
        const char* text;
    };
    // Trimming takes only blanks and tabs off the ends, after the chosen line-break characters are
    // removed. In the third and fourth cases a kept CR or LF sits at each end, so nothing is
    // trimmed.
    const Case cases[] = {
        {1, 1, 1, "a b"},
        {1, 1, 0, " \t a b\t "},
        {0, 1, 1, "\r \t a\r b\t \r"},
        {1, 0, 1, "\n \t a\n b\t \n"},
        {0, 0, 0, "\r\n \t a\r\n b\t \r\n"},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        doc.SetOptions(c.stripCR, c.stripLF, c.trim);
        int cr = -1, lf = -1, trim = -1;
        doc.GetOptions(cr, lf, trim);
        EXPECT_EQ(cr, c.stripCR);
        EXPECT_EQ(lf, c.stripLF);
        EXPECT_EQ(trim, c.trim);
        ASSERT_EQ(doc.LoadText("<e n=\" v \">\r\n \t a\r\n b\t \r\n</e>"), 1);
        EXPECT_EQ(doc.GetRoot()->GetText(), c.text) << c.stripCR << c.stripLF << c.trim;
        // The attribute value " v " follows only the trim flag.
        EXPECT_EQ(doc.GetRoot()->GetFirstAttribute()->GetValue(), c.trim ? "v" : " v ");
    }
    CXmlDocument fresh;
    int cr = 0, lf = 0, trim = 0;
    fresh.GetOptions(cr, lf, trim);
    // With 0/1 flags, a sum of 3 means a new document starts with all three options on.
    EXPECT_EQ(cr + lf + trim, 3);
}

TEST(XmlDocument, HandlerSeesEachElementWhenItEnds)
{
    CXmlDocument doc;
    Recorder recorder;
    doc.SetHandler(&recorder);
    doc.SetHandler(nullptr); // keeps the recorder
    ASSERT_EQ(doc.LoadText("<r><a><b/><c>t</c></a><d/></r>"), 1);
    // During loading, an element is reported when its end tag is read, so children come before
    // their parents.
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"b", "c", "a", "d", "r"}));

    Recorder walked;
    doc.SetHandler(&walked);
    // Walk goes over the finished tree in document order, with each parent before its children.
    doc.Walk();
    EXPECT_EQ(walked.names, (std::vector<std::string>{"r", "a", "b", "c", "d"}));

    // ClearHandler is how to detach the handler, since SetHandler(nullptr) leaves the old one in
    // place.
    doc.ClearHandler();
    doc.Walk(); // no handler: nothing
    EXPECT_EQ(walked.names.size(), 5u);
}

TEST(XmlDocument, AttributeTokens)
{
    struct Case {
        const char* tag;
        int result;
        std::vector<std::string> values;
    };
    // A bare word in the middle of a tag is dropped, but one at the end fails the load. Unquoted
    // and empty values are accepted, only the first '=' splits name from value, and character
    // references are decoded.
    const Case cases[] = {
        {"<a n=\"1\" m=\"x y\"/>", 1, {"1", "x y"}},
        {"<a  n=\"1\"/>", 1, {"1"}},           // two blanks make an empty token, fatal only at the end
        {"<a n=\"1\" bare/>", 0, {}},           // a bare word at the end
        {"<a bare n=\"1\"/>", 1, {"1"}},
        {"<a n = \"1\"/>", 0, {}},              // blanks around "="
        {"<a n=\"1\"\r\n   m=\"2\"/>", 1, {"1", "2"}}, // attributes on several lines
        {"<a n=1/>", 1, {"1"}},                 // unquoted
        {"<a n=/>", 1, {""}},
        {"<a n=\"a=b\"/>", 1, {"a=b"}},
        {"<a n=\"&lt;&amp;&quot;&#65;&#x42;\"/>", 1, {"<&\"AB"}},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        EXPECT_EQ(doc.LoadText(c.tag), c.result) << c.tag;
        if (c.result != 1)
            continue;
        std::vector<std::string> values;
        // Index 1 is the only element, <a>, and its attributes are read through the per-index
        // cursor.
        for (CXmlAttribute* a = doc.GetFirstAttribute(1); a; a = doc.GetNextAttribute(1))
            values.push_back(a->GetValue());
        EXPECT_EQ(values, c.values) << c.tag;
    }
}

TEST(XmlDocument, ReferencesInTexts)
{
    CXmlDocument doc;
    // Known entities and numeric references are replaced. An unknown entity, a lone '&', &#0; and
    // &#256; stay as written, and &#153; becomes one byte.
    ASSERT_EQ(doc.LoadText("<a>x &lt; y &amp;&amp; z&gt;1 &unknown; & &#0; &#256; &#153;</a>"), 1);
    EXPECT_EQ(doc.GetRoot()->GetText(), "x < y && z>1 &unknown; & &#0; &#256; \x99");
}

TEST(XmlDocument, SavesOneLineAndReloadsExactly)
{
    CXmlDocument doc;
    // Parent index -1 makes a top-level element, and it becomes index 1.
    CXmlElement* a = doc.AddElement(-1, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(doc.AddAttribute(1, "n", "1"), 1);
    doc.SetElementText(1, "t");
    std::ostringstream out;
    EXPECT_EQ(doc.Save(out), 1);
    // The output has no declaration and no line breaks.
    EXPECT_EQ(out.str(), "<a n=\"1\">t</a>");

    // Texts the reader would take for markup come back byte for byte.
    const std::string tricky = "1 < 2 && \"q\" > 'p' \x99\xE9 &amp; line\r\nbreak";
    CXmlElement* b = doc.AddElement(1, "b");
    b->SetText(tricky);
    doc.AddAttribute(b->GetIndex(), "v", tricky);
    doc.AddElement(b->GetIndex(), "c");
    doc.AddElement(1, "d")->SetText(std::string(5000, 'x')); // far beyond any old buffer
    const std::string longName(400, 'N');
    // A 400-character name must also come through a save and a reload.
    doc.AddElement(1, longName);

    TempFolder folder;
    const std::string path = folder.File("saved.xml");
    ASSERT_EQ(doc.Save(path), 1);
    CXmlDocument again;
    ASSERT_EQ(again.Load(path), 1);
    // a, b, c, d and the long-named element make five.
    ASSERT_EQ(again.GetElementCount(), 5);
    EXPECT_EQ(again.FindElement("b")->GetText(), tricky);
    EXPECT_EQ(again.FindElement("b")->FindAttribute("v")->GetValue(), tricky);
    EXPECT_EQ(again.FindElement("c")->GetParent()->GetName(), "b");
    EXPECT_EQ(again.FindElement("d")->GetText(), std::string(5000, 'x'));
    EXPECT_NE(again.FindElement(longName), nullptr);
    std::ostringstream first, second;
    doc.Save(first);
    again.Save(second);
    // Saving the reloaded document gives the same bytes, so escaping on save and decoding on load
    // undo each other for these texts.
    EXPECT_EQ(first.str(), second.str());
}

TEST(XmlDocument, SaveWritesOnlyTheFirstTopLevelElement)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.LoadText("<a><b>1</b></a><z/>"), 1);
    std::ostringstream out;
    EXPECT_EQ(doc.Save(out), 1);
    // <z/> is not written, so reloading this output would lose it.
    EXPECT_EQ(out.str(), "<a><b>1</b></a>");
}

TEST(XmlDocument, SaveFailures)
{
    TempFolder folder;
    CXmlDocument empty;
    const std::string path = folder.Write("old.xml", "<old/>");
    // A document with no elements fails to save, but only after the file has been opened for
    // writing.
    EXPECT_EQ(empty.Save(path), 0);
    EXPECT_EQ(test::ReadText(path), ""); // truncated, as any save does
    CXmlDocument doc;
    doc.AddElement(-1, "a");
    // When the folder does not exist the open fails and Save returns 0.
    EXPECT_EQ(doc.Save(folder.File("missing/dir/x.xml")), 0);
    EXPECT_EQ(doc.Save(folder.File("")), 0); // a folder
}

TEST(XmlDocument, LoadFileFailures)
{
    TempFolder folder;
    CXmlDocument doc;
    EXPECT_EQ(doc.Load(folder.File("none.xml")), 0);
    EXPECT_EQ(doc.Load(folder.File("")), 0);
    // Text stored as UTF-16, with zero bytes between characters, is refused. A plain file loads
    // afterwards, so a failed load leaves the document usable.
    EXPECT_EQ(doc.Load(folder.Write("utf16.xml", std::string("\xFF\xFE<\0a\0/\0>\0", 10))), 0);
    EXPECT_EQ(doc.Load(folder.Write("ok.xml", "<a/>")), 1);
}

TEST(XmlDocument, BuildAndEditInMemory)
{
    CXmlDocument doc;
    // An empty name and a name containing a blank are both refused with null.
    EXPECT_EQ(doc.AddElement(-1, ""), nullptr);
    EXPECT_EQ(doc.AddElement(-1, "bad name"), nullptr);
    CXmlElement* root = doc.AddElement(-1, "root");
    EXPECT_EQ(root->IsOpen(), 0);
    CXmlElement* x = doc.AddElement(1, "x");
    CXmlElement* y = doc.AddElement(1, "y");
    doc.AddElement(x->GetIndex(), "x1");
    doc.AddElement(x->GetIndex(), "x2");
    // Index 99 names no element, so nothing is added and 0 comes back.
    EXPECT_EQ(doc.AddAttribute(99, "n", "v"), 0);
    EXPECT_EQ(doc.AddAttribute(y->GetIndex(), "n", "v"), 1);
    EXPECT_EQ(doc.AddAttribute(y->GetIndex(), "m", "w"), 1);

    // A name is trimmed when it is set, so "  why  " becomes "why".
    doc.SetElementName(y->GetIndex(), "  why  ");
    EXPECT_EQ(y->GetName(), "why");
    EXPECT_TRUE(y->HasName("why"));
    doc.RenameAttribute(y->GetIndex(), "n", "n2");
    doc.SetAttributeValue(y->GetIndex(), "n2", "v2");
    // After the rename the attribute keeps its place, so n2 is still first.
    EXPECT_EQ(y->GetFirstAttribute()->GetName(), "n2");
    EXPECT_EQ(y->GetFirstAttribute()->GetValue(), "v2");
    EXPECT_EQ(doc.RemoveAttribute(y->GetIndex(), "n2"), 1);
    // The second removal finds no n2 and returns 0.
    EXPECT_EQ(doc.RemoveAttribute(y->GetIndex(), "n2"), 0);
    EXPECT_EQ(doc.RemoveAttribute(99, "m"), 0);
    EXPECT_EQ(doc.GetAttributeCount(y->GetIndex()), 1);
    doc.SetElementText(99, "ignored"); // no such element: nothing

    // Removing x takes its children with it; indexes stay list positions.
    EXPECT_EQ(doc.RemoveElement(0), 0);
    // Removing x also drops x1 and x2 and leaves root and y. y's index becomes 2, and the same
    // pointer stays valid.
    EXPECT_EQ(doc.RemoveElement(x->GetIndex()), 1);
    ASSERT_EQ(doc.GetElementCount(), 2);
    EXPECT_EQ(doc.GetChildCount(1), 1);
    EXPECT_EQ(doc.GetFirstChild(1), y);
    EXPECT_EQ(y->GetIndex(), 2);
    EXPECT_EQ(doc.GetElementAt(y->GetIndex()), y);
    EXPECT_EQ(doc.FindElement("x1"), nullptr);

    std::ostringstream out;
    doc.Save(out);
    // The empty element is written with a separate end tag, not as "<why/>".
    EXPECT_EQ(out.str(), "<root><why m=\"w\"></why></root>");
    EXPECT_EQ(doc.Clear(), 1);
    EXPECT_EQ(doc.GetElementCount(), 0);
}

TEST(XmlDocument, PerIndexFormsOnMissingElements)
{
    CXmlDocument doc;
    // Every per-index query on an empty document gives 0 or null. The two setters at the end
    // return nothing, so the test is only that calling them does not fail.
    EXPECT_EQ(doc.GetChildCount(1), 0);
    EXPECT_EQ(doc.GetFirstChild(1), nullptr);
    EXPECT_EQ(doc.GetNextChild(1), nullptr);
    EXPECT_EQ(doc.GetSiblingCount(-1), 0);
    EXPECT_EQ(doc.GetNextSibling(3), nullptr);
    EXPECT_EQ(doc.GetFirstAttribute(1), nullptr);
    EXPECT_EQ(doc.GetNextAttribute(1), nullptr);
    EXPECT_EQ(doc.GetParent(1), nullptr);
    EXPECT_EQ(doc.FindElement("a"), nullptr);
    doc.RenameAttribute(1, "a", "b");
    doc.SetAttributeValue(1, "a", "b");
}

TEST(XmlDocument, ElementRangeSetters)
{
    CXmlElement e(1);
    // Range setters take begin and end positions into a source text and trim the slice. Positions
    // 1 to 9 of "<  name  >" hold "  name  ", which becomes "name".
    e.SetNameFromRange("<  name  >", 1, 9);
    EXPECT_EQ(e.GetName(), "name");
    e.SetTextFromRange(">\t x \t", 1, 100); // end is cut to the source
    EXPECT_EQ(e.GetText(), "x");
    CXmlAttribute a;
    a.SetValueFromRange("n=\"v\"", 3, 5);
    EXPECT_EQ(a.GetValue(), "v");
    a.SetNameFromRange("n=", 0, 1);
    EXPECT_EQ(a.GetName(), "n");
    // A range that starts beyond a one-character source gives an empty value.
    a.SetValueFromRange("x", 5, 2);
    EXPECT_EQ(a.GetValue(), "");
    std::string text = "xxaxx";
    // TrimChar removes the given character from both ends only, so a text made of nothing else
    // becomes empty.
    TrimChar(text, 'x');
    EXPECT_EQ(text, "a");
    text = "xxx";
    TrimChar(text, 'x');
    EXPECT_EQ(text, "");
    // Built with 0, this attribute keeps the blanks of " v ".
    CXmlAttribute untrimmed(0);
    untrimmed.SetValue(" v ");
    EXPECT_EQ(untrimmed.GetValue(), " v ");
}

} // namespace
