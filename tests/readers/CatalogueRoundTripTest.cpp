// Every device type of the catalogue end to end: the factory builds its model (a charger with
// the gun it holds), values away from the defaults are written to the simulated reader through
// the write sequence, the configuration is saved, loaded from the file into a fresh model of the
// same class, and saved again to the same text.
#include "model/items/ParamGroup.h"
#include "model/readers/ReaderFactory.h"
#include "readers/ReaderCatalogue.h"
#include "tests/link/SimReaderFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

struct Device {
    int type;
    int character; // the device list's "Type"
    int release;
    int trigger;   // 3 a cradle, 4 a charger
    int gunType;   // the gun a charger holds; -1 none
};

// Releases where each line has its newest layout and features.
constexpr Device kDevices[] = {
    {0, 1, 206, 1, -1},  {1, 1, 600, 1, -1},  {2, 1, 310, 1, -1},  {3, 1, 300, 1, -1},  {4, 1, 300, 3, -1},
    {5, 1, 300, 3, -1},  {6, 1, 300, 1, -1},  {7, 1, 103, 1, -1},  {8, 1, 300, 1, -1},  {9, 1, 310, 1, -1},
    {10, 1, 300, 1, -1}, {11, 1, 310, 1, -1}, {12, 1, 200, 1, -1}, {13, 1, 100, 4, 2},  {14, 1, 310, 1, -1},
    {15, 1, 300, 1, -1}, {16, 1, 300, 1, -1}, {17, 1, 300, 1, -1}, {18, '%', 300, 1, -1}, {18, '\'', 300, 1, -1},
    {19, 1, 300, 1, -1},
};

std::string NameOf(const Device& d)
{
    return "Device " + std::to_string(d.type) + " " + std::to_string(d.character);
}

std::string AnswerOf(const Device& d)
{
    return "DEV" + std::to_string(d.type) + "-" + std::to_string(d.character) + " " + std::to_string(d.release);
}

// The device list entry of the device (and of the gun it holds).
std::string Database(const Device& d)
{
    const std::string name = NameOf(d);
    const std::string answer = AnswerOf(d);
    std::string text = "[Devices]\r\nDevice0=" + name + "\r\nDevice1=Gun\r\n\r\n[" + name + "]\r\nKind="
                       + std::to_string(d.type) + "\r\nType=" + std::to_string(d.character)
                       + "\r\nCCD=1\r\nPDF=0\r\nTrigger=" + std::to_string(d.trigger) + "\r\nAnswer1=" + answer
                       + "\r\n\r\n[" + answer + "]\r\nName_Device1=" + name + "\r\nSW_Release="
                       + std::to_string(d.release) + "\r\nSWRelease=" + std::to_string(d.release) + "\r\n";
    text += "\r\n[Gun]\r\nKind=" + std::to_string(d.gunType) + "\r\nType=1\r\nCCD=1\r\nPDF=0\r\nTrigger=1\r\n"
            "Answer1=GUN 3.10\r\n\r\n[GUN 3.10]\r\nName_Device1=Gun\r\nSW_Release=3.10\r\nSWRelease=310\r\n";
    return text;
}

// Every labelled registry member, the baud rate and the code identifier one choice further.
void ChangeDefaults(CReaderModel& model)
{
    std::vector<CParamItem*> items = {&model.baudRate, &model.codeIdentifier};
    const CParamGroup& members = model.GetMembers();
    for (int i = 0; i < members.Count(); ++i)
        if (auto* item = dynamic_cast<CParamItem*>(members.GetAt(i)); item && !item->IsHidden() && !item->IsSubItem())
            items.push_back(item);
    for (CParamItem* item : items) {
        const int labels = static_cast<int>(item->GetLabels().size());
        if (labels >= 2 && typeid(*item) == typeid(CParamItem))
            item->SetValue((item->GetDefault() + 1) % labels, 0);
    }
    if (CReaderModel* attached = model.GetAttachedModel())
        ChangeDefaults(*attached);
}

class CatalogueRoundTrip : public SimReaderFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        SimReaderFixture::SetUp();
        InstallReaderCatalogue();
    }
};

} // namespace

TEST_P(CatalogueRoundTrip, WrittenSavedAndLoadedIntoAFreshModel)
{
    const Device& d = GetParam();
    test::WriteText(doc->devicesPath, Database(d));
    const bool charger = d.trigger == 4;
    const int gunPresent = d.gunType >= 0 ? 1 : 0;
    auto setup = std::make_unique<CReaderSetup>(1, d.trigger == 3 ? 1 : 0, 1, gunPresent, charger ? 1 : 0, d.gunType, 0);
    auto built = CreateReaderModel(static_cast<unsigned>(d.type), 0, d.release, gunPresent ? 310 : d.release,
                                   d.character, std::move(setup));
    ASSERT_NE(built, nullptr);
    const CReaderModel& made = *built;
    const std::type_index cls = typeid(made);
    built->deviceName = NameOf(d);
    built->softwareReleaseText = std::to_string(d.release);
    // The identity a caller of the factory stores, as the loading of a file does.
    built->readerType = d.type;
    built->readerTechnology = 1;
    built->softwareRelease = d.release;
    built->identificationAnswer = AnswerOf(d);
    built->gunAnswerFlag = d.trigger == 3 ? 1 : 0;
    if (CReaderModel* gun = built->GetAttachedModel()) {
        gun->deviceName = "Gun";
        gun->identificationAnswer = "GUN 3.10";
        built->attachedAnswer = "GUN 3.10";
    }
    sim::ReaderProfile profile;
    profile.identity = AnswerOf(d);
    if (gunPresent)
        profile.gunIdentity = "GUN 3.10";
    CReaderModel* model = Plug(std::move(built), profile);
    const std::string defaults = Saved();

    ChangeDefaults(*model);
    transfer->SetMode(TransferMode::WriteWizard, 0);
    ASSERT_EQ(transfer->Write(), 1) << log;
    EXPECT_EQ(Core().DefaultsRestored(), 1);
    EXPECT_EQ(Core().GarbledChunks(), 0);
    EXPECT_EQ(boxes.Count(), 0);
    const std::string saved = Saved();
    EXPECT_NE(saved, defaults) << "the changed values are in the file";

    ASSERT_EQ(transfer->LoadFromFile(folder + "saved.xml"), 1) << transfer->GetLoadFailure();
    ASSERT_NE(doc->currentModel, nullptr);
    const CReaderModel& loaded = *doc->currentModel;
    EXPECT_EQ(std::type_index(typeid(loaded)), cls);
    EXPECT_EQ(doc->currentModel->readerType, d.type);
    EXPECT_EQ(doc->currentModel->readerCharacter, d.character);
    EXPECT_EQ(doc->currentModel->GetAttachedModel() != nullptr, gunPresent == 1);
    const std::string reloaded = Saved();
    EXPECT_EQ(reloaded, saved);
    // The first line that differs, for the reader of a failure.
    for (std::size_t at = 0, next = 0; at < saved.size(); at = next + 1) {
        next = saved.find('\n', at);
        if (next == std::string::npos || reloaded.compare(at, next - at + 1, saved, at, next - at + 1) != 0) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "first difference at: " << saved.substr(at, 200);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceType, CatalogueRoundTrip, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return "Type" + std::to_string(info.param.type) + "_"
                                    + std::to_string(info.param.character);
                         });
