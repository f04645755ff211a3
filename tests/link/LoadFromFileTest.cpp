// Loading a configuration file: the identity in it chooses the model through the device database
// and the factory, the model reads its groups, and a file that fails leaves the document's model.
#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/FoundDevice.h"
#include "readers/BatteryCharger.h"
#include "readers/MultiInterfaceReader.h"
#include "readers/ReaderCatalogue.h"
#include "readers/TalvorReader.h"
#include "readers/VeyraModem.h"
#include "tests/link/TransferFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// Devices of the tests: a Talvor reader, an IBM-keyboard gun, a Palmis by its reader character,
// a charger and a device type past the catalogue.
constexpr const char* kDevices =
    "[Devices]\r\nDevice0=Talvor 2\r\nDevice1=Gun TLV-KW 7\r\nDevice2=Palmis Pct\r\nDevice3=Charger\r\n"
    "Device4=Future\r\n\r\n"
    "[Talvor 2]\r\nKind=2\r\nType=1\r\nCCD=2\r\nPDF=1\r\nTrigger=1\r\nAnswer1=TALVOR 3.10\r\n\r\n"
    "[Gun TLV-KW 7]\r\nKind=2\r\nType=1\r\nCCD=2\r\nPDF=0\r\nTrigger=1\r\nAnswer1=GUN 3.10\r\n\r\n"
    "[Palmis Pct]\r\nKind=18\r\nType=37\r\nCCD=1\r\nPDF=0\r\nTrigger=1\r\nAnswer1=PALMIS 3.00\r\n\r\n"
    "[Charger]\r\nKind=13\r\nType=4\r\nCCD=0\r\nPDF=0\r\nTrigger=4\r\nAnswer1=CHARGER 1.00\r\n\r\n"
    "[Future]\r\nKind=25\r\nType=1\r\nTrigger=1\r\nAnswer1=FUTURE 1.00\r\n\r\n"
    "[TALVOR 3.10]\r\nName_Device1=Talvor 2\r\nSW_Release=3.10\r\nSWRelease=310\r\n\r\n"
    "[GUN 3.10]\r\nName_Device1=Gun TLV-KW 7\r\nSW_Release=3.10\r\nSWRelease=310\r\n\r\n"
    "[PALMIS 3.00]\r\nName_Device1=Palmis Pct\r\nSW_Release=3.00\r\nSWRelease=300\r\n\r\n"
    "[CHARGER 1.00]\r\nName_Device1=Charger\r\nSW_Release=1.00\r\nSWRelease=100\r\n\r\n"
    "[FUTURE 1.00]\r\nName_Device1=Future\r\nSW_Release=1.00\r\nSWRelease=100\r\n";

// Frames the identity and groups in the same layout the XML writers produce, with a newline after
// each opening tag.
std::string File(const std::string& identity, const std::string& groups = {})
{
    return "<Configuration>\n<Reader>\n" + identity + groups + "</Reader>\n</Configuration>\n";
}

// An empty name leaves out the Name element, so the load must take the device name from the
// database.
std::string Identity(const std::string& name, const std::string& answer)
{
    return (name.empty() ? std::string() : "<Name>\n" + name + "</Name>\n") + "<GunAnswer>\n" + answer
           + "</GunAnswer>\n";
}

class LoadFromFile : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // The catalogue gives the factory its reader classes, and kDevices written to devicesPath
        // is the database the identity is looked up in.
        InstallReaderCatalogue();
        test::WriteText(doc->devicesPath, kDevices);
        // The user's configuration, which a failed load must leave.
        auto previous = std::make_unique<CAdvancedReader>(0, 206, 0);
        // A value that differs from the default, so a failed load that replaced or reset the model
        // would be noticed.
        previous->kolvix.SetValue(1, 0);
        doc->SetMainModel(std::move(previous));
        before = doc->currentModel;
    }

    // Writes the text to load.xml and returns LoadFromFile's result: 1 on success, 0 on failure.
    int Load(const std::string& text)
    {
        const std::string path = folder + "load.xml";
        test::WriteText(path, text);
        return transfer->LoadFromFile(path);
    }

    CReaderModel* before = nullptr;
};

} // namespace

TEST_F(LoadFromFile, TheIdentityChoosesTheModelAndTheGroupsFollow)
{
    ASSERT_EQ(Load(File(Identity("Talvor 2", "TALVOR 3.10"),
                        "<Interface>\n<KindOfInterface>\nPEN Emulation</KindOfInterface>\n</Interface>\n"
                        "<ReadingParameters>\n<BeeperType>\nBitonal</BeeperType>\n</ReadingParameters>\n")),
              1);
    auto* talvor = dynamic_cast<CTalvorReader*>(doc->currentModel);
    ASSERT_NE(talvor, nullptr);
    EXPECT_EQ(typeid(*talvor), typeid(CTalvorReader));
    EXPECT_EQ(doc->GetMainModel(), talvor);
    EXPECT_EQ(talvor->deviceName, "Talvor 2");
    EXPECT_EQ(talvor->softwareRelease, 310);
    EXPECT_EQ(talvor->softwareReleaseText, "3.10");
    EXPECT_EQ(talvor->identificationAnswer, "TALVOR 3.10");
    // From the database entry: Kind=2 gives readerType 2, CCD=2 gives readerTechnology 2, and
    // PDF=1 gives pdfFlag 1.
    EXPECT_EQ(talvor->readerType, 2);
    EXPECT_EQ(talvor->readerTechnology, 2);
    EXPECT_EQ(talvor->pdfFlag, 1);
    EXPECT_EQ(talvor->ibmKeyboard, 0);
    // The group text "PEN Emulation" is stored as choice 1 of kindOfInterface.
    EXPECT_EQ(talvor->kindOfInterface.GetCurrent(), 1);
    EXPECT_EQ(talvor->beeperType.ValueText(0), "Bitonal");
    EXPECT_EQ(transfer->GetLoadFailure(), "");
}

TEST_F(LoadFromFile, NamesAnswersAndCharactersFromTheDatabase)
{
    // No name: the database's name for the answer; its reader character picks the Palmis class.
    ASSERT_EQ(Load(File(Identity("", "PALMIS 3.00"))), 1);
    ASSERT_NE(dynamic_cast<CPalmisReader*>(doc->currentModel), nullptr);
    EXPECT_EQ(doc->currentModel->classType, 17);
    EXPECT_EQ(doc->currentModel->readerType, 18);
    EXPECT_EQ(doc->currentModel->readerCharacter, '%');

    // A gun designation of the device list, or "IBM" anywhere in the name, is an IBM keyboard.
    ASSERT_EQ(Load(File(Identity("Gun TLV-KW 7", "GUN 3.10"))), 1);
    EXPECT_EQ(doc->currentModel->ibmKeyboard, 1);
    // Neither the name nor "NOBODY" is in the database, yet "IBM" in the name still sets
    // ibmKeyboard.
    ASSERT_EQ(Load(File(Identity("Old IBM Reader", "NOBODY"))), 1);
    EXPECT_EQ(doc->currentModel->ibmKeyboard, 1);
    // A name the database does not know: kind 0, the advanced reader.
    const CReaderModel& loaded = *doc->currentModel;
    EXPECT_EQ(typeid(loaded), typeid(CAdvancedReader));

    // Only "</Reader>" is frame enough.
    ASSERT_EQ(Load("<GunAnswer>TALVOR 3.10</GunAnswer><Name>Talvor 2</Name></Reader>"), 0)
        << "a frame tag, but no XML a parser takes";
    // Adding the opening "<Reader >" makes the same content parse, and the answer selects the
    // Talvor class.
    ASSERT_EQ(Load("<Reader ><GunAnswer>TALVOR 3.10</GunAnswer><Name>Talvor 2</Name></Reader>"), 1);
    EXPECT_NE(dynamic_cast<CTalvorReader*>(doc->currentModel), nullptr);
}

TEST_F(LoadFromFile, AChargerGetsTheGunOfTheFileAttached)
{
    // The charger's own answer chooses the charger class; GunOnCradleAnswer chooses the class of
    // the gun attached to it.
    ASSERT_EQ(Load(File(Identity("Charger", "CHARGER 1.00") + "<GunOnCradleAnswer>\nTALVOR 3.10</GunOnCradleAnswer>\n")),
              1);
    auto* charger = dynamic_cast<CBatteryCharger*>(doc->currentModel);
    ASSERT_NE(charger, nullptr);
    CReaderModel* gun = charger->GetAttachedModel();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(typeid(*gun), typeid(CTalvorReader));
    // The document's attachedModel is the very object the charger holds.
    EXPECT_EQ(doc->attachedModel, gun);
    EXPECT_EQ(gun->softwareRelease, 310) << "the attached release is the gun's";
    EXPECT_EQ(gun->deviceName, "Talvor 2");
    EXPECT_EQ(gun->identificationAnswer, "TALVOR 3.10");
    EXPECT_EQ(charger->attachedAnswer, "TALVOR 3.10");
    EXPECT_EQ(charger->attachedReleaseText, "3.10");
}

TEST_F(LoadFromFile, AFileThatFailsLeavesTheUsersConfiguration)
{
    struct Case {
        const char* what;
        std::string text;
        const char* failure;
    };
    // Every case must return 0, keep the earlier model pointer with its kolvix value, and set the
    // given failure text.
    const Case cases[] = {
        {"no frame", "<Settings><GunAnswer>TALVOR 3.10</GunAnswer></Settings>", "The file is no configuration file."},
        {"no model", File(Identity("Future", "FUTURE 1.00")), "No reader model is known for device type 25."},
        {"cut short", File(Identity("Talvor 2", "TALVOR 3.10")).substr(0, 60),
         "The configuration file cannot be read as XML."},
        {"markup in a name, not escaped", File(Identity("Talvor <2", "TALVOR 3.10")),
         "The configuration file cannot be read as XML."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.text), 0) << c.what;
        EXPECT_EQ(doc->currentModel, before) << c.what;
        EXPECT_EQ(static_cast<CAdvancedReader*>(doc->currentModel)->kolvix.GetCurrent(), 1) << c.what;
        EXPECT_EQ(transfer->GetLoadFailure(), c.failure) << c.what;
    }
    // Both a missing file and a folder return 0; the failure text checked afterwards comes from
    // the folder, the last call.
    EXPECT_EQ(transfer->LoadFromFile(folder + "missing.xml"), 0);
    EXPECT_EQ(transfer->LoadFromFile(folder), 0) << "a folder is no file";
    EXPECT_EQ(transfer->GetLoadFailure(), "The file cannot be read.");
    EXPECT_EQ(doc->currentModel, before);
}

TEST_F(LoadFromFile, MarkupInNamesAndAnswersComesBackAsItWent)
{
    // Each markup character in the device name, its answer and the gun's answer: the file
    // holds them escaped, and a load gives back the same model to save the same file again.
    struct Case {
        const char* name;
        const char* answer;
        const char* gunAnswer; // a charger's gun; nullptr for a reader
    };
    // The "&amp;" and "&#60;" entries check that text which already looks escaped is escaped
    // again, not decoded, so it comes back literally.
    const Case cases[] = {
        {"Talvor & Co", "TALVOR & 3.10", nullptr},
        {"Talvor <2>", "TALVOR <3.10>", nullptr},
        {"Talvor 2 > 1", "TALVOR >3.10", nullptr},
        {"Talvor \"Q\" 2", "TALVOR \"Q\" 3.10", nullptr},
        {"Talvor 'Q' 2", "TALVOR 'Q' 3.10", nullptr},
        {"Talvor &amp; 2", "TALVOR &#60; 3.10", nullptr},
        {"Charger & <Co>", "CHG \"1\" & '1'", "GUN <&> \"3\" '10'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gunAnswer = c.gunAnswer ? c.gunAnswer : "";
        // A database is built for each case with the raw markup in the device name and answer, so
        // the lookup by name and answer succeeds; the charger case adds a Gun entry for the
        // attached answer.
        std::string db = std::string("[Devices]\r\nDevice0=") + c.name + "\r\nDevice1=Gun\r\n\r\n[" + c.name + "]\r\n"
                         + (c.gunAnswer ? "Kind=13\r\nType=4\r\nTrigger=4\r\n" : "Kind=2\r\nType=1\r\nTrigger=1\r\n")
                         + "CCD=2\r\nPDF=1\r\nAnswer1=" + c.answer + "\r\n\r\n[" + c.answer + "]\r\nName_Device1="
                         + c.name + "\r\nSW_Release=3.10\r\nSWRelease=310\r\n";
        if (c.gunAnswer)
            db += std::string("\r\n[Gun]\r\nKind=2\r\nType=1\r\nCCD=2\r\nPDF=0\r\nTrigger=1\r\nAnswer1=") + c.gunAnswer
                  + "\r\n\r\n[" + c.gunAnswer + "]\r\nName_Device1=Gun\r\nSW_Release=3.10\r\nSWRelease=310\r\n";
        test::WriteText(doc->devicesPath, db);

        FoundDevice found;
        found.Find(c.answer, gunAnswer, c.name);
        // The model is created as it would be for a device found on the line, so the saved file
        // starts from a real model rather than from a load.
        std::unique_ptr<CReaderModel> connected = CreateFoundDeviceModel(found, 1, 0);
        ASSERT_NE(connected, nullptr);
        const CReaderModel& made = *connected;
        const std::type_info& kind = typeid(made);
        doc->SetMainModel(std::move(connected));
        const std::string first = folder + "first.xml";
        ASSERT_EQ(transfer->SaveToFile(first), 1);

        ASSERT_EQ(transfer->LoadFromFile(first), 1);
        CReaderModel* loaded = doc->currentModel;
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(typeid(*loaded), kind);
        EXPECT_EQ(loaded->deviceName, c.name);
        EXPECT_EQ(loaded->identificationAnswer, c.answer);
        EXPECT_EQ(loaded->attachedAnswer, gunAnswer);
        EXPECT_EQ(loaded->readerType, c.gunAnswer ? 13 : 2);
        if (c.gunAnswer) {
            ASSERT_NE(loaded->GetAttachedModel(), nullptr);
            EXPECT_EQ(loaded->GetAttachedModel()->identificationAnswer, gunAnswer);
        }
        const std::string second = folder + "second.xml";
        ASSERT_EQ(transfer->SaveToFile(second), 1);
        // The second save equals the first byte for byte, which shows the load changed nothing
        // that a save writes.
        EXPECT_EQ(test::ReadText(second), test::ReadText(first));
    }
}
