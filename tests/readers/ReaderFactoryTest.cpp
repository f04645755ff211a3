// The device factory over the reader catalogue: the class of every device type, the PDF flag and
// class type it is given, the attached gun of a master, and the types that have no model.
#include "model/items/ParamGroup.h"
#include "model/readers/AdvancedReader.h"
#include "model/readers/ReaderFactory.h"
#include "model/readers/StandardReader.h"
#include "readers/BatteryCharger.h"
#include "readers/MultiInterfaceReader.h"
#include "readers/NetrinReader.h"
#include "readers/RadioCard.h"
#include "readers/RadioGunSystem.h"
#include "readers/ReaderCatalogue.h"
#include "readers/TalvorBaseStation.h"
#include "readers/TalvorBluetoothReader.h"
#include "readers/TalvorSerialReader.h"
#include "readers/TalvorUsbReader.h"
#include "readers/UssScanner.h"
#include "readers/VeyraModem.h"
#include "readers/VorskBaseStation.h"
#include "readers/VorskReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace {

// Installs the catalogue before every test, so a test still starts from the full catalogue after
// TypesWithoutModelGiveNone has replaced the class table with SetReaderClasses, whatever order the
// tests run in.
class ReaderFactory : public ::testing::Test {
protected:
    void SetUp() override { InstallReaderCatalogue(); }
};

// Compares addresses, not values, so it finds this very item among the model's members; it returns
// false on an empty group.
bool HoldsMember(const CReaderModel& model, const CParamItem& item)
{
    const CParamGroup& members = model.GetMembers();
    for (int i = 0; i < members.Count(); ++i)
        if (members.GetAt(i) == &item)
            return true;
    return false;
}

} // namespace

TEST_F(ReaderFactory, EveryDeviceTypeGetsItsClass)
{
    struct Case {
        unsigned type;
        // Passed as the factory's last argument; it is 0 for every type except 18, where it alone
        // picks the class.
        int character;
        std::type_index cls;
        // Usually equal to the type, but type 12 gets 7, the modem's, and type 18 gets the class
        // type of whichever class its character picks.
        int classType;
        int pdf; // the model's flag when the argument is 1
    };
    // Types 3 and 10 both give CRadioGunSystem with different class types; type 18 gives
    // CPalmisReader for '%' and CPelmarReader for '\'', and no other character appears because
    // those get no model.
    const Case cases[] = {
        {0, 0, typeid(CAdvancedReader), 0, 1},        {1, 0, typeid(CStandardReader), 1, 1},
        {2, 0, typeid(CTalvorReader), 2, 1},          {3, 0, typeid(CRadioGunSystem), 3, 1},
        {4, 0, typeid(CTalvorBaseStation), 4, 1},     {5, 0, typeid(CVorskBaseStation), 5, 1},
        {6, 0, typeid(CVorskNationalReader), 6, 0},   {7, 0, typeid(CVeyraModem), 7, 0},
        {8, 0, typeid(CUssScanner), 8, 1},            {9, 0, typeid(CTalvorSerialReader), 9, 1},
        {10, 0, typeid(CRadioGunSystem), 10, 1},      {11, 0, typeid(CTalvorUsbReader), 11, 1},
        {12, 0, typeid(CRadioCard), 7, 0},            {13, 0, typeid(CBatteryCharger), 13, 0},
        {14, 0, typeid(CTalvorBluetoothReader), 14, 1}, {15, 0, typeid(CPelmarReader), 15, 1},
        {16, 0, typeid(CFlintarReader), 16, 1},       {17, 0, typeid(CPalmisReader), 17, 1},
        {18, '%', typeid(CPalmisReader), 17, 1},      {18, '\'', typeid(CPelmarReader), 15, 1},
        {19, 0, typeid(CNetrinReader), 19, 1},
    };
    for (const Case& c : cases) {
        // Every row asks with the flag argument 1, so a row's pdf of 0 (types 6, 7, 12, 13) means
        // that class keeps the flag at 0 whatever is asked.
        const auto model = CreateReaderModel(c.type, 1, 300, 300, c.character);
        ASSERT_NE(model, nullptr) << c.type;
        const CReaderModel& made = *model;
        // typeid of a reference to a polymorphic object yields its dynamic type, so this checks
        // the most derived class and not just CReaderModel.
        EXPECT_EQ(std::type_index(typeid(made)), c.cls) << c.type;
        EXPECT_EQ(model->classType, c.classType) << c.type;
        EXPECT_EQ(model->pdfFlag, c.pdf) << c.type;
        EXPECT_EQ(model->readerCharacter, c.character) << c.type;
        // No setup is passed, so no model is a slave and none has an attached model.
        EXPECT_EQ(model->slaveFlag, 0);
        EXPECT_EQ(model->GetAttachedModel(), nullptr);
        // An empty description is the factory's way of saying the type and character do have a
        // model.
        EXPECT_EQ(DescribeMissingReaderModel(c.type, c.character), "");
    }
    // At release 206 with type 0 the flag follows the argument: 5 sets it to 1, as 1 does, and 0
    // leaves it 0.
    EXPECT_EQ(CreateReaderModel(0, 5, 206, 0, 0)->pdfFlag, 1);
    EXPECT_EQ(CreateReaderModel(0, 0, 206, 0, 0)->pdfFlag, 0);
}

TEST_F(ReaderFactory, TypesWithoutModelGiveNone)
{
    // Type 20 lies past the table and 0xFFFFFFFF is the largest unsigned value; type 18 has a
    // model only with '%' or '\'', so 'A' and 0 give none.
    EXPECT_EQ(CreateReaderModel(20, 0, 300, 0, 0), nullptr);
    EXPECT_EQ(CreateReaderModel(0xFFFFFFFFu, 0, 300, 0, 0), nullptr);
    EXPECT_EQ(CreateReaderModel(18, 0, 300, 0, 'A'), nullptr);
    EXPECT_EQ(CreateReaderModel(18, 0, 300, 0, 0), nullptr);
    // The character is printed as its number, so 'A' reads as 65.
    EXPECT_EQ(DescribeMissingReaderModel(20, 0), "No reader model is known for device type 20.");
    EXPECT_EQ(DescribeMissingReaderModel(18, 'A'),
              "No reader model is known for device type 18 with reader character 65.");

    // A class not available yet is a row without maker: no model, and the message names it.
    static constexpr ReaderClassRow kPending[] = {{7, 0, 7, false, "CVeyraModem", nullptr}};
    // The row's maker is nullptr, so the factory returns null while the message still takes the
    // class name from the row.
    SetReaderClasses(kPending);
    EXPECT_EQ(CreateReaderModel(7, 0, 103, 0, 0), nullptr);
    EXPECT_EQ(DescribeMissingReaderModel(7, 0),
              "The model of device type 7 (CVeyraModem) is not available in this version.");
    // Without a table nothing has a model.
    SetReaderClasses({});
    // The empty table stays until the next test's SetUp installs the catalogue again.
    EXPECT_EQ(CreateReaderModel(2, 0, 300, 0, 0), nullptr);
}

TEST_F(ReaderFactory, AMasterGetsItsAttachedGun)
{
    // Master without an attached device.
    auto alone = CreateReaderModel(4, 0, 300, 310, 0, std::make_unique<CReaderSetup>(2, 0, 1, 0, 1, 2, 0));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->masterFlag, 1);
    EXPECT_EQ(alone->hasAttached, 0);
    EXPECT_EQ(alone->GetAttachedModel(), nullptr);

    // A Talvor reader in the cradle: the attached release, the master's trigger and technology.
    auto station = CreateReaderModel(4, 1, 300, 310, 'x', std::make_unique<CReaderSetup>(5, 1, 0, 1, 1, 2, 1));
    // The master is made with 300 and 310 and character 'x'; only the attached gun takes 310 as
    // its release, and it gets character 0.
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->masterFlag, 1);
    EXPECT_EQ(station->hasAttached, 1);
    auto* gun = dynamic_cast<CTalvorReader*>(station->GetAttachedModel());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(std::type_index(typeid(*gun)), std::type_index(typeid(CTalvorReader)));
    EXPECT_EQ(gun->softwareRelease, 310);
    // The gun is a slave and its setup is not a master, while the station carrying it keeps
    // masterFlag 1.
    EXPECT_EQ(gun->slaveFlag, 1);
    EXPECT_EQ(gun->readerCharacter, 0);
    EXPECT_EQ(gun->pdfFlag, 1);
    EXPECT_EQ(gun->GetSetup().readerTechnology, 5);
    EXPECT_EQ(gun->GetSetup().trigger, 0);
    EXPECT_EQ(gun->GetSetup().ibm, 0);
    EXPECT_EQ(gun->GetSetup().master, 0);

    // An attached type without a model: the flag stays, there is no model.
    auto lost = CreateReaderModel(5, 0, 300, 300, 0, std::make_unique<CReaderSetup>(3, 1, 1, 1, 1, 25, 0));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->hasAttached, 1);
    // The station reports an attached device, but the type its setup names has no model, so none
    // is built.
    EXPECT_EQ(lost->GetAttachedModel(), nullptr);
}

TEST_F(ReaderFactory, WithoutSetupTheDefaultOne)
{
    // No setup argument is given, so the default one decides the technology, the trigger flag and
    // whether triggerSignal is a member.
    auto model = CreateReaderModel(1, 0, 600, 0, 0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->readerTechnology, 3);
    EXPECT_EQ(model->triggerFlag, 1);
    // The item must be held by address in the member group, not merely be equal to one of the
    // members.
    EXPECT_TRUE(HoldsMember(*model, model->triggerSignal));
    EXPECT_EQ(model->masterFlag, 0);
}
