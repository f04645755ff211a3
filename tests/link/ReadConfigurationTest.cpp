/*
 * Tests the transfer's ReadConfiguration and GetConfigurationXml against a scripted serial line.
 * ReadModel records each image handed to it and returns a result the test sets. The fixture
 * installs ReadModel as the main model with an attached gun model, and answers each line heard on
 * com1 from the answers map while logging it in queries. The tests expect 0 on success, 1 when no
 * station image is applied and 2 when the gun's image is missing or refused. ConfigurationAnswer
 * checks the XML reply built from the same queries, which applies nothing.
 */
#include "platform/HexDigits.h"
#include "tests/link/WriteTestSupport.h"

#include <map>

using Lines = std::vector<std::string>;

namespace {

// An image text of n bytes: byte i is i mod 256 (upper-case hexadecimal digits).
std::string ImageHex(int bytes, int offset = 0)
{
    // Each byte gives two digits, high nibble first. For example, ImageHex(2, 7) is "0708", and
    // ImageHex(512) is 1024 digits that run through 00 to FF twice.
    std::string hex;
    for (int i = 0; i < bytes; ++i) {
        const int b = (i + offset) & 0xFF;
        hex += platform::HexDigit(b >> 4);
        hex += platform::HexDigit(b);
    }
    return hex;
}

// The model as the read sees it: every image handed over, and whether it was accepted.
class ReadModel : public writetest::SerialModel {
public:
    using SerialModel::SerialModel;

    // The returned value is the model's verdict on the image: 1 by default, and the test sets
    // accept to 0 to refuse it.
    int ApplyConfigurationImage(const std::string& hex) override
    {
        images.push_back(hex);
        return accept;
    }
    int ApplyGunConfigurationImage(const std::string& hex) override
    {
        gunImages.push_back(hex);
        // Records which model the document holds as current while the gun image is applied, so a
        // test can compare it with the attached model.
        currentWhileGun = g_pDocument->currentModel;
        return acceptGun;
    }
    void OnConfigurationLoaded() override { ++loaded; }

    Lines images;
    Lines gunImages;
    CReaderModel* currentWhileGun = nullptr;
    int accept = 1;
    int acceptGun = 1;
    int loaded = 0;
};

} // namespace

class ReadConfiguration : public writetest::WriteFixture {
protected:
    void SetUp() override
    {
        WriteFixture::SetUp();
        // The gun model is attached before ownership moves to the document. The raw reader pointer
        // stays valid for as long as the document owns the model.
        auto owned = std::make_unique<ReadModel>();
        reader = owned.get();
        auto gun = std::make_unique<rmtest::TestReaderModel>(2, 210, 0);
        owned->SetAttachedModel(std::move(gun));
        doc->SetMainModel(std::move(owned));
        com1->SetLineResponder([this](const std::string& line) {
            queries.push_back(line);
            const auto found = answers.find(line);
            // A line with no entry gets an empty reply, which the read sees as silence.
            return found == answers.end() ? std::string() : found->second;
        });
    }

    void SetType(int type) { reader->readerType = type; }

    ReadModel* reader = nullptr;
    std::map<std::string, std::string> answers; // line heard -> reply
    Lines queries;
    const std::string image = ImageHex(512);
    // The gun image is shorter and starts at byte 7, so it can never be mistaken for the station
    // image.
    const std::string gunImage = ImageHex(504, 7);
};

TEST_F(ReadConfiguration, AStandardReaderIsAskedOnceAndItsImageApplied)
{
    SetType(2);
    // The applied image is expected as image + "$": the dollar sign is kept and the CR is not.
    answers["$+ZZ0$-"] = "IMAGE" + image + "$\r";
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
    EXPECT_EQ(queries, (Lines{"$+ZZ0$-"}));
    EXPECT_EQ(reader->images, (Lines{image + "$"}));
    EXPECT_TRUE(reader->gunImages.empty());
    EXPECT_EQ(reader->loaded, 1);
    // Only one sleep is recorded, 500 ms, after the image is applied.
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{500}));
    // The port is back at its settings, with the 2000 ms time-out.
    EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 7, 2, 2000}));
}

TEST_F(ReadConfiguration, BaseStationsAskTheirGunToo)
{
    struct Case {
        int type;
        const char* stationQuery;
        bool gun;
    };
    // Types 4, 5 and 13 send $+ZZ3$- and then $+ZZ0$- for the gun. Types 7 and 12 send only
    // $+ZZ3$-, and type 2 sends only $+ZZ0$-.
    const Case cases[] = {{4, "$+ZZ3$-", true}, {5, "$+ZZ3$-", true}, {13, "$+ZZ3$-", true},
                          {7, "$+ZZ3$-", false}, {12, "$+ZZ3$-", false}, {2, "$+ZZ0$-", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetType(c.type);
        // The fixture lives through the whole loop, so each case clears what the last one
        // recorded.
        queries.clear();
        reader->images.clear();
        reader->gunImages.clear();
        answers.clear();
        answers[c.stationQuery] = "IMAGE" + image + "$";
        if (c.gun)
            answers["$+ZZ0$-"] = "IMAGE" + gunImage + "$";
        EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 0);
        EXPECT_EQ(queries, (c.gun ? Lines{c.stationQuery, "$+ZZ0$-"} : Lines{c.stationQuery}));
        EXPECT_EQ(reader->images, (Lines{image + "$"}));
        EXPECT_EQ(reader->gunImages, (c.gun ? Lines{gunImage + "$"} : Lines{}));
        if (c.gun) {
            EXPECT_EQ(reader->currentWhileGun, reader->GetAttachedModel());
        }
        // After the gun is read, the document's current model is the reader again.
        EXPECT_EQ(doc->currentModel, reader);
    }
}

TEST_F(ReadConfiguration, NoUsableAnswerAppliesNothing)
{
    SetType(2);
    const std::string replies[] = {
        "",                                     // silence
        "IMAGE0102$-",                          // far too short for an image
        "IMAGE" + image.substr(0, 800) + "$-",  // cut off
        "IMAGE" + image.substr(2) + "G1$-",     // not hexadecimal
        "ZZ0$-",                                // the end marker among the first characters
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 20));
        answers["$+ZZ0$-"] = reply;
        reader->loaded = 0;
        clock.ClearSleeps();
        // Every reply here gives 1 and no image. OnConfigurationLoaded still runs once, no sleep
        // is recorded, and the port is back at its settings.
        EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 1);
        EXPECT_TRUE(reader->images.empty());
        EXPECT_EQ(reader->loaded, 1);
        EXPECT_TRUE(clock.Sleeps().empty());
        EXPECT_EQ(Port().GetSettings(), (SerialSettings{1, 19200, 2, 7, 2, 2000}));
    }
}

TEST_F(ReadConfiguration, AnImageTheModelRefusesIsNoReadAndTheGunIsNotAsked)
{
    SetType(4);
    reader->accept = 0;
    answers["$+ZZ3$-"] = "IMAGE" + image + "$";
    answers["$+ZZ0$-"] = "IMAGE" + gunImage + "$";
    // A refused station image gives 1, and $+ZZ0$- is never sent.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 1);
    EXPECT_EQ(queries, (Lines{"$+ZZ3$-"}));
    EXPECT_TRUE(reader->gunImages.empty());
}

TEST_F(ReadConfiguration, AMissingOrRefusedGunImageIsAGunFailure)
{
    SetType(4);
    answers["$+ZZ3$-"] = "IMAGE" + image + "$";
    // With no gun answer the result is 2, yet the station image was still applied and loaded.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 2);
    EXPECT_EQ(reader->images.size(), 1u);
    EXPECT_EQ(reader->loaded, 1);

    answers["$+ZZ0$-"] = "IMAGE" + gunImage + "$";
    reader->acceptGun = 0;
    // An answered but refused gun image also gives 2, and the reader is again the current model.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 2);
    EXPECT_EQ(doc->currentModel, reader);
}

TEST_F(ReadConfiguration, AClosedPortIsNoAnswer)
{
    SetType(2);
    Port().Close();
    // A closed port gives 1, nothing is sent and the port stays closed.
    EXPECT_EQ(transfer->ReadConfiguration(Port(), 0), 1);
    EXPECT_TRUE(queries.empty());
    EXPECT_FALSE(Port().IsOpen());
}

class ConfigurationAnswer : public ReadConfiguration {
protected:
    std::string Head(int type) const
    {
        // The prefix of every expected reply: the type, plus the name and answers that SetUp puts
        // on the model.
        return "<COMMANDRESPONSE Command=\"GET_CONFIGURATION\"><TARGET>QUENDRIX</TARGET><READERTYPE>"
               + std::to_string(type)
               + "</READERTYPE><READERNAME>Station</READERNAME><GUNANSWER>STATION 1.00</GUNANSWER>"
                 "<GUNANSWER_GUN>GUN 2.10</GUNANSWER_GUN>";
    }
    void SetUp() override
    {
        ReadConfiguration::SetUp();
        reader->deviceName = "Station";
        reader->identificationAnswer = "STATION 1.00";
        reader->attachedAnswer = "GUN 2.10";
    }
};

TEST_F(ConfigurationAnswer, CarriesTheImagesWithoutApplyingThem)
{
    SetType(4);
    answers["$+ZZ3$-"] = "IMAGE" + image + "$";
    answers["$+ZZ0$-"] = "IMAGE" + gunImage + "$";
    std::string out;
    // Both images appear in the XML, but neither reaches the model, nothing is loaded and nothing
    // sleeps.
    EXPECT_EQ(transfer->GetConfigurationXml(Port(), out), 0);
    EXPECT_EQ(out, Head(4) + "<CONFIGURATION>" + image + "$</CONFIGURATION><CONFIGURATION_GUN>" + gunImage
                       + "$</CONFIGURATION_GUN></COMMANDRESPONSE>");
    EXPECT_EQ(queries, (Lines{"$+ZZ3$-", "$+ZZ0$-"}));
    EXPECT_TRUE(reader->images.empty());
    EXPECT_EQ(reader->loaded, 0);
    EXPECT_TRUE(clock.Sleeps().empty());
}

TEST_F(ConfigurationAnswer, ByReaderTypeAndOutcome)
{
    struct Case {
        int type;
        bool station;
        bool gun;
        int result;
        std::string tail;
        Lines queries;
    };
    const std::string img = "<CONFIGURATION>" + image + "$</CONFIGURATION>";
    // Type 3 is answered with COMMAND_NOT_SUPPORTED without a query. Types 7 and 13 get an empty
    // gun element after one query. A silent type 2 gives 1 with two errors, and a silent gun on
    // type 5 gives 2.
    const Case cases[] = {
        {3, true, true, 0,
         "<CONFIGURATION>COMMAND_NOT_SUPPORTED</CONFIGURATION><CONFIGURATION_GUN>COMMAND_NOT_SUPPORTED"
         "</CONFIGURATION_GUN>",
         {}},
        {7, true, true, 0, img + "<CONFIGURATION_GUN></CONFIGURATION_GUN>", {"$+ZZ3$-"}},
        {13, true, true, 0, img + "<CONFIGURATION_GUN></CONFIGURATION_GUN>", {"$+ZZ3$-"}},
        {2, false, false, 1,
         "<CONFIGURATION>ERROR_GETTING_CONFIGURATION</CONFIGURATION><CONFIGURATION_GUN>"
         "ERROR_GETTING_CONFIGURATION</CONFIGURATION_GUN>",
         {"$+ZZ0$-"}},
        {5, true, false, 2, img + "<CONFIGURATION_GUN>ERROR_GETTING_GUN_CONFIGURATION</CONFIGURATION_GUN>",
         {"$+ZZ3$-", "$+ZZ0$-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetType(c.type);
        queries.clear();
        answers.clear();
        if (c.station)
            answers[c.type == 2 ? "$+ZZ0$-" : "$+ZZ3$-"] = "IMAGE" + image + "$";
        if (c.gun)
            answers["$+ZZ0$-"] = "IMAGE" + gunImage + "$";
        std::string out;
        EXPECT_EQ(transfer->GetConfigurationXml(Port(), out), c.result);
        EXPECT_EQ(out, Head(c.type) + c.tail + "</COMMANDRESPONSE>");
        EXPECT_EQ(queries, c.queries);
    }
}
