/*
 * Tests the XML writers of the transfer object against a file in the fixture's scratch folder.
 * Each test opens a file, writes tags, attributes, texts and integers, and closes it. It then
 * checks the bytes on disk directly, reads them back through the project's XML document class, or
 * has xmllint parse them. A file must be open before writing. Closing reports whether every write
 * reached the file, and writing with no open file sets a failure flag rather than crashing.
 */
#include "model/xml/XmlDocument.h"
#include "tests/link/TransferFixture.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>

using test::ReadText;

class XmlWriters : public TransferFixture {
protected:
    // Each test writes the same name inside the fixture's own folder, so tests do not share a
    // file.
    std::string Path() const { return folder + "cfg.xml"; }
};

TEST_F(XmlWriters, WriteTheExactText)
{
    ASSERT_TRUE(transfer->OpenXmlFile(Path()));
    transfer->SetMode(TransferMode::XmlFile, 0);
    transfer->XmlOpenTag("Configuration");
    transfer->XmlOpenTag("Reader");
    transfer->XmlElement("Name", "Talvor 2000");
    transfer->XmlIntElement("SoftwareRelease", 310);
    transfer->XmlOpenTagAttrInt("Code", "Number", 3);
    transfer->XmlOpenTagAttr("Format", "Kind", "Plain");
    transfer->XmlOpenTag("BeeperTone");
    transfer->XmlText("Tone 3");
    transfer->XmlCloseTag("BeeperTone");
    transfer->XmlOpenTag("Delay");
    transfer->XmlInt(-12);
    transfer->XmlCloseTag("Delay");
    transfer->XmlCloseTag("Format");
    transfer->XmlCloseTag("Code");
    transfer->XmlCloseTag("Reader");
    transfer->XmlCloseTag("Configuration");
    EXPECT_TRUE(transfer->CloseXmlFile());
    EXPECT_FALSE(transfer->IsXmlFileOpen());

    // The layout is fixed: a newline after every opening tag, then the text and closing tag on one
    // line, then a newline. For example, XmlIntElement("SoftwareRelease", 310) gives
    // "<SoftwareRelease>\n310</SoftwareRelease>\n". Attribute values are in double quotes, and a
    // negative integer keeps its minus sign.
    EXPECT_EQ(ReadText(Path()),
              "<Configuration>\n"
              "<Reader>\n"
              "<Name>\nTalvor 2000</Name>\n"
              "<SoftwareRelease>\n310</SoftwareRelease>\n"
              "<Code Number=\"3\">\n"
              "<Format Kind=\"Plain\">\n"
              "<BeeperTone>\nTone 3</BeeperTone>\n"
              "<Delay>\n-12</Delay>\n"
              "</Format>\n"
              "</Code>\n"
              "</Reader>\n"
              "</Configuration>\n");
    // The fake port records every byte sent to it, so an empty record shows that writing the file
    // sent nothing down the serial line.
    EXPECT_EQ(com1->Written(), "") << "the file writers never touch the port";
}

TEST_F(XmlWriters, MarkupInTextsComesBackUnchangedThroughOurReader)
{
    // The answer holds every markup character, an already escaped entity and a byte above 0x7F;
    // the label adds a quote, a "<", a CR LF pair and an "&" inside an attribute value.
    const std::string answer = "A<B>&C \"q\" &amp; \x99";
    const std::string label = "x\"y<z\r\n&";
    ASSERT_TRUE(transfer->OpenXmlFile(Path()));
    transfer->XmlOpenTag("Configuration");
    transfer->XmlOpenTagAttr("Reader", "Label", label);
    transfer->XmlElement("GunAnswer", answer);
    transfer->XmlCloseTag("Reader");
    transfer->XmlCloseTag("Configuration");
    ASSERT_TRUE(transfer->CloseXmlFile());

    const std::string text = ReadText(Path());
    // The five markup characters become entities, the existing "&amp;" is escaped again to
    // "&amp;amp;", and the high byte is written unchanged.
    EXPECT_NE(text.find("<GunAnswer>\nA&lt;B&gt;&amp;C &quot;q&quot; &amp;amp; \x99</GunAnswer>\n"), std::string::npos)
        << text;

    CXmlDocument xml;
    ASSERT_EQ(xml.Load(Path()), 1);
    const CXmlElement* element = xml.FindElement("GunAnswer");
    ASSERT_NE(element, nullptr);
    // The loaded text equals the original only if the reader undoes exactly the writer's escaping,
    // including the doubled ampersand.
    EXPECT_EQ(element->GetText(), answer);
    const CXmlElement* reader = xml.FindElement("Reader");
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->FindAttribute("Label"), nullptr);
    // The attribute value, CR LF included, must come back byte for byte after a full parse.
    EXPECT_EQ(reader->FindAttribute("Label")->GetValue(), label);
}

TEST_F(XmlWriters, PlainTextsAreWrittenAsTheyAre)
{
    ASSERT_TRUE(transfer->OpenXmlFile(Path()));
    // Text alone, with no surrounding tags, gets no newline added; brackets, apostrophes and the
    // high byte are not escaped.
    transfer->XmlText("[65][66] 'Tone' 3 \x99");
    ASSERT_TRUE(transfer->CloseXmlFile());
    EXPECT_EQ(ReadText(Path()), "[65][66] 'Tone' 3 \x99");
}

TEST_F(XmlWriters, WritingWithoutAFileIsAFailureNotACrash)
{
    // No OpenXmlFile was called, so the writer has no file to write into.
    transfer->XmlOpenTag("Configuration");
    EXPECT_TRUE(transfer->HasXmlWriteFailed());
    EXPECT_FALSE(transfer->CloseXmlFile());
}

TEST_F(XmlWriters, AFileThatCannotBeCreatedOrWrittenIsReported)
{
    EXPECT_FALSE(transfer->OpenXmlFile(folder + "missing/cfg.xml"));
    EXPECT_FALSE(transfer->IsXmlFileOpen());

    // /dev/full takes the open and refuses every byte.
    ASSERT_TRUE(transfer->OpenXmlFile("/dev/full"));
    transfer->XmlOpenTag("Configuration");
    // A large element makes sure bytes are actually pushed toward /dev/full; the refusal must
    // surface no later than CloseXmlFile, which then returns false.
    transfer->XmlElement("Name", std::string(1 << 16, 'x'));
    EXPECT_FALSE(transfer->CloseXmlFile());
}

TEST_F(XmlWriters, AnOpenFileIsReplacedAndEmptied)
{
    ASSERT_TRUE(transfer->OpenXmlFile(Path()));
    transfer->XmlOpenTag("Old");
    // Opening the same path while it is already open starts a new, emptied file, so only "<New>\n"
    // remains and "<Old>" is gone.
    ASSERT_TRUE(transfer->OpenXmlFile(Path()));
    transfer->XmlOpenTag("New");
    ASSERT_TRUE(transfer->CloseXmlFile());
    EXPECT_EQ(ReadText(Path()), "<New>\n");
}

TEST_F(XmlWriters, XmllintAcceptsAWrittenFile)
{
    // "command -v" exits nonzero when xmllint is not on the path, and the test is then skipped
    // rather than failed.
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    ASSERT_TRUE(transfer->OpenXmlFile(Path()));
    transfer->XmlOpenTag("Configuration");
    transfer->XmlOpenTagAttrInt("Code", "Number", 1);
    transfer->XmlElement("Name", "A & B <C>");
    transfer->XmlCloseTag("Code");
    transfer->XmlCloseTag("Configuration");
    ASSERT_TRUE(transfer->CloseXmlFile());
    // With --noout, xmllint only parses and checks well-formedness, so an exit status of 0 means
    // the escaped "A & B <C>" formed valid XML.
    EXPECT_EQ(std::system(("xmllint --noout '" + Path() + "' 2>/dev/null").c_str()), 0);
}
