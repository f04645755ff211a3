// The device database the suite ships: found with no variable set (the user's data folder is
// seeded from it), and every device it lists answered by the simulated reader of that kind and
// built as the model the catalogue gives the kind.
#include "model/document/AppSettings.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/DeviceDatabase.h"
#include "model/readers/FoundDevice.h"
#include "model/readers/ReaderModel.h"
#include "platform/Paths.h"
#include "readers/ReaderCatalogue.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestPaths.h"

#include "ReaderCore.h"
#include "ReaderKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>

namespace {

// What the reader answers to a query, as the programs clean it (no CR, LF).
std::string Ask(const sim::ReaderProfile& profile, const std::string& query)
{
    // Each call builds a fresh simulated core from the profile, so no reader state carries over
    // from one query to the next. The query is framed by a carriage return on each side before it
    // is sent.
    sim::ReaderCore reader(profile);
    std::string text;
    // Receive can hand back several outputs. Their bytes are joined in the order given before any
    // cleaning.
    for (const auto& output : reader.Receive("\r" + query + "\r"))
        text += output.bytes;
    // Every CR and LF is dropped, not just trailing ones, so "ABC\r\n" and "AB\rC" both become
    // "ABC".
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// The process-wide settings are reset both before and after each test, so settings changed in one
// test never reach the next.
class ShippedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is installed before the document is built, so it is in place both for the
        // document and for the model factory called later in the test.
        InstallReaderCatalogue();
        GetAppSettings() = AppSettings();
        doc = std::make_unique<CTVCConfigDoc>();
    }
    void TearDown() override
    {
        // The document is destroyed first, while the test's settings are still in force, and only
        // then are the settings reset.
        doc.reset();
        GetAppSettings() = AppSettings();
    }

    // Members are initialised in declaration order, so the scratch folder exists before the
    // variables below use its path. All of them are set before SetUp builds the document.
    test::ScratchFolder scratch;
    // Unsetting the data-folder variable makes the document fall back to XDG_DATA_HOME. The path
    // checked below depends on that.
    test::ScopedEnv noDataDir{"QUENDRIX_DATA_DIR", std::nullopt};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", scratch.Path() + "data"};
    test::ScopedEnv config{"QUENDRIX_CONFIG_DIR", scratch.Path() + "config"};
    test::TestClock clock;
    std::unique_ptr<CTVCConfigDoc> doc;
};

} // namespace

TEST_F(ShippedDatabaseTest, TheUsersDataFolderGetsTheShippedDatabase)
{
    // With the data variable unset, the database path is XDG_DATA_HOME plus
    // "quendrix/Devices.cfg".
    EXPECT_EQ(doc->devicesPath, scratch.Path() + "data/quendrix/Devices.cfg");
    // The seeded copy must match the source tree's data/Devices.cfg text exactly.
    EXPECT_EQ(test::ReadText(doc->devicesPath), test::ReadText(test::SourceDir() + "/data/Devices.cfg"));
    std::vector<std::string> devices;
    // GetDeviceSections returns 1 on success and fills the vector with the section names.
    ASSERT_EQ(doc->GetDeviceSections(devices), 1);
    EXPECT_EQ(devices.size(), sim::ReaderKinds().size()) << "one device section for each kind";
}

TEST_F(ShippedDatabaseTest, EveryKindIsFoundByItsAnswerAndBuiltAsItsModel)
{
    // The class the catalogue builds for each kind, by the simulated reader's kind name.
    const std::map<std::string, std::string> classes = {
        {"advanced", "CAdvancedReader"},         {"standard", "CStandardReader"},
        {"talvor", "CTalvorReader"},             {"radio-gun", "CRadioGunSystem"},
        {"talvor-base", "CTalvorBaseStation"},   {"vorsk-base", "CVorskBaseStation"},
        {"vorsk", "CVorskNationalReader"},       {"veyra-modem", "CVeyraModem"},
        {"uss-scanner", "CUssScanner"},          {"talvor-serial", "CTalvorSerialReader"},
        {"radio-gun-id", "CRadioGunSystem"},     {"talvor-usb", "CTalvorUsbReader"},
        {"radio-card", "CRadioCard"},            {"charger", "CBatteryCharger"},
        {"talvor-bluetooth", "CTalvorBluetoothReader"}, {"pelmar", "CPelmarReader"},
        {"flintar", "CFlintarReader"},           {"palmis", "CPalmisReader"},
        {"palmis-multi", "CPalmisReader"},       {"zephrin", "CPelmarReader"},
        {"netrin", "CNetrinReader"},
    };
    // This is asserted, so a kind added without a class entry stops the test here rather than
    // making classes.at throw further down.
    ASSERT_EQ(classes.size(), sim::ReaderKinds().size());
    std::set<int> deviceTypes;
    std::set<std::string> answered;
    for (const sim::ReaderKind& kind : sim::ReaderKinds()) {
        const std::string name(kind.name);
        SCOPED_TRACE(name);
        sim::ReaderProfile profile;
        std::string error;
        ASSERT_TRUE(profile.Set("kind", name, error)) << error;
        // The answer to the "$+$!" query is the one the database must list among its identity
        // answers.
        const std::string answer = Ask(profile, "$+$!");
        // The "$+RX1$-" query gets an answer only from kinds that carry a gun; for every other
        // kind the cleaned text is empty.
        const std::string gun = Ask(profile, "$+RX1$-");
        answered.insert(answer);
        // Only non-empty gun answers are recorded, so an empty string never counts as an answer a
        // device gives.
        if (!gun.empty())
            answered.insert(gun);

        // This is asserted, so the name, kind and release lookups below only run for an answer the
        // database knows.
        ASSERT_NE(std::find(doc->identityAnswers.begin(), doc->identityAnswers.end(), answer),
                  doc->identityAnswers.end());
        const std::string device = GetDeviceDisplayName(answer);
        EXPECT_EQ(device, kind.deviceName);
        EXPECT_EQ(GetDeviceKind(device), kind.deviceType);
        EXPECT_EQ(GetDeviceType(device), kind.readerCharacter);
        const int trigger = GetDeviceTrigger(device);
        EXPECT_EQ(trigger == 3 || trigger == 4, !gun.empty()) << "a cradle or charger, and only one, carries a gun";
        deviceTypes.insert(kind.deviceType);

        FoundDevice found;
        found.Find(answer, gun, device);
        if (!gun.empty()) {
            EXPECT_EQ(found.gunPresent, 1) << "the database names the gun " << gun;
            // Exactly one of the cradle and charger flags must be set when a gun is present.
            EXPECT_EQ(found.cradleFlag + found.chargerFlag, 1);
        }
        const std::unique_ptr<CReaderModel> model = CreateFoundDeviceModel(found, 1, 0);
        ASSERT_NE(model, nullptr);
        const CReaderModel& made = *model;
        // typeid names are implementation-defined and may be mangled, for example with a length
        // prefix. A suffix match is therefore used instead of equality.
        EXPECT_TRUE(std::string(typeid(made).name()).ends_with(classes.at(name))) << typeid(made).name();
        EXPECT_EQ(model->identificationAnswer, answer);
        EXPECT_EQ(model->softwareRelease, GetDeviceRelease(answer));
        EXPECT_GT(model->softwareRelease, 0);
    }
    // There are as many kinds as class entries (21), but only 20 distinct types, so at least two
    // kinds share a device type.
    EXPECT_EQ(deviceTypes.size(), 20u) << "the twenty device types";
    // Each answer the database lists is one a simulated device gives.
    for (const std::string& listed : doc->identityAnswers)
        EXPECT_TRUE(answered.count(listed)) << listed;
}
