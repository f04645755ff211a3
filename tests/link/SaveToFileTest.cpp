/*
 * Exercises SaveToFile on the fixture's transfer object. The current model is written as XML
 * framed by Configuration and Reader elements, the transfer switches to XmlFile mode, and xmllint
 * checks that the result is well-formed. A failed save must return 0, show one error box, leave an
 * existing file as it was and leave no other file behind. A missing current model returns 0 with
 * no box and no file.
 */
#include "tests/link/WriteTestSupport.h"

#include "platform/AtomicFile.h"

#include <cstdlib>
#include <filesystem>

namespace {

// What xmllint says about a file: 0 when it is well-formed XML.
int XmlLint(const std::string& path)
{
    // The path is quoted for the shell and xmllint's errors are discarded; std::system returns the
    // command's encoded status, which is 0 only when xmllint exits with 0.
    const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
    return std::system(command.c_str());
}

std::string Element(const std::string& name, const std::string& text)
{
    // The text follows the opening tag's newline and gets no newline of its own: Element("Name",
    // "Test Reader") gives "<Name>", a newline, "Test Reader</Name>" and a newline.
    return "<" + name + ">\n" + text + "</" + name + ">\n";
}

} // namespace

class SaveToFile : public writetest::WriteFixture {
protected:
    // Plain concatenation, so the fixture's folder must end with a path separator.
    std::string Target(const std::string& name) const { return folder + name; }
};

TEST_F(SaveToFile, WritesTheFrameAndTheModelsElements)
{
    model->deviceName = "Test Reader";
    model->identificationAnswer = "TEST READER 1.00";
    model->standby.SetValue(30, 0);
    const std::string path = Target("cfg.xml");
    ASSERT_EQ(transfer->SaveToFile(path), 1);
    EXPECT_EQ(transfer->GetMode(), TransferMode::XmlFile);

    const auto text = platform::ReadFileBytes(path);
    ASSERT_TRUE(text);
    // rfind at position 0 is a starts-with test: the Name element must come right after the
    // frame's opening tags.
    EXPECT_EQ(text->rfind("<Configuration>\n<Reader>\n" + Element("Name", "Test Reader"), 0), 0u) << *text;
    EXPECT_TRUE(text->ends_with("</Reader>\n</Configuration>\n"));
    EXPECT_NE(text->find(Element("GunAnswer", "TEST READER 1.00")), std::string::npos);
    EXPECT_EQ(XmlLint(path), 0);
    // Saving to a file shows no box and sends nothing over the serial link.
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(wire, "");
}

TEST_F(SaveToFile, MarkupInTextsStaysWellFormed)
{
    model->deviceName = "A<B & \"C\"";
    const std::string path = Target("markup.xml");
    ASSERT_EQ(transfer->SaveToFile(path), 1);
    EXPECT_EQ(XmlLint(path), 0);
}

TEST_F(SaveToFile, ReplacesAnExistingFileWhole)
{
    const std::string path = Target("cfg.xml");
    // The old file is far longer than the new XML, so any 'x' left over would show a file
    // overwritten in place rather than replaced.
    ASSERT_TRUE(platform::WriteFileAtomically(path, std::string(100000, 'x')));
    ASSERT_EQ(transfer->SaveToFile(path), 1);
    const auto text = platform::ReadFileBytes(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('x'), std::string::npos);
    EXPECT_EQ(XmlLint(path), 0);
}

TEST_F(SaveToFile, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    const std::string old = "<Configuration>\n</Configuration>\n";
    ASSERT_TRUE(platform::WriteFileAtomically(Target("cfg.xml"), old));
    std::filesystem::create_directory(Target("folder.xml"));
    // Each path fails at a different step: a directory opened as a file, a regular file used as a
    // directory, and a parent directory that does not exist.
    const std::string cases[] = {
        Target("folder.xml"),          // a folder in the way
        Target("cfg.xml/inside.xml"),  // a file where a folder should be
        Target("missing/cfg.xml"),     // no such folder
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        boxes.Clear();
        EXPECT_EQ(transfer->SaveToFile(path), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Error saving configuration on file");
        EXPECT_EQ(boxes.Last().caption, "Error");
        EXPECT_EQ(boxes.Last().icon, ui::MsgIcon::Error);
        EXPECT_FALSE(transfer->IsXmlFileOpen());
    }
    // The second case used cfg.xml as a directory; the file must still hold exactly the bytes
    // written before the loop.
    EXPECT_EQ(platform::ReadFileBytes(Target("cfg.xml")), old);
    // Nothing of the attempts is left beside the files.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 3); // data, cfg.xml, folder.xml
}

TEST_F(SaveToFile, NoCurrentModelSavesNothingQuietly)
{
    doc->currentModel = nullptr;
    EXPECT_EQ(transfer->SaveToFile(Target("cfg.xml")), 0);
    EXPECT_FALSE(std::filesystem::exists(Target("cfg.xml")));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SaveToFile, ABaseStationSavesItsGunInTheSameFile)
{
    doc->SetMainModel(rmtest::MakeStationWithGun());
    rmtest::GunOf(*doc->currentModel).standby.SetValue(5, 0);
    const std::string path = Target("station.xml");
    ASSERT_EQ(transfer->SaveToFile(path), 1);
    const auto text = platform::ReadFileBytes(path);
    ASSERT_TRUE(text);
    // The gun made by MakeStationWithGun answers GUN 2.10; that answer's element must appear in
    // the station's own file.
    EXPECT_NE(text->find(Element("GunOnCradleAnswer", "GUN 2.10")), std::string::npos) << *text;
    EXPECT_EQ(XmlLint(path), 0);
}
