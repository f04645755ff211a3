// The device factory and loading a configuration file: what a user waits for after choosing a
// device or a file. Each row of the class table built alone, all of them in turn, and the load
// of the largest configuration file the catalogue writes (every labelled registry value, the
// baud rate and the code identifier off their defaults).
#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "model/items/ParamGroup.h"
#include "model/readers/ReaderFactory.h"
#include "readers/ReaderCatalogue.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The factory builds the model from the row's device type and character. The other arguments are
// the same fixed values for every row.
std::unique_ptr<CReaderModel> Build(const ReaderClassRow& row)
{
    return CreateReaderModel(static_cast<unsigned>(row.deviceType), 1, 300, 300, row.character);
}

void BuildEachType(benchmark::State& state)
{
    // The catalogue is installed before ReaderCatalogue() is read. DenseRange(0, 20) below indexes
    // rows 0 to 20, so the catalogue must hold at least 21 rows.
    InstallReaderCatalogue();
    const ReaderClassRow& row = ReaderCatalogue()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::to_string(row.deviceType) + " " + row.className);
    for (auto _ : state) {
        auto model = Build(row);
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BuildEachType)->DenseRange(0, 20)->Unit(benchmark::kMicrosecond);

void BuildAllTypes(benchmark::State& state)
{
    InstallReaderCatalogue();
    for (auto _ : state) {
        for (const ReaderClassRow& row : ReaderCatalogue()) {
            auto model = Build(row);
            benchmark::DoNotOptimize(model.get());
        }
    }
}
BENCHMARK(BuildAllTypes)->Unit(benchmark::kMicrosecond);

// Collects baudRate, codeIdentifier and every visible CParamItem member. Each item whose type is
// exactly CParamItem, not a subclass, and that has two or more labels moves to the label after its
// default, wrapping around. For example, default 2 with three labels becomes 0.
void ChangeDefaults(CReaderModel& model)
{
    std::vector<CParamItem*> items = {&model.baudRate, &model.codeIdentifier};
    const CParamGroup& members = model.GetMembers();
    for (int i = 0; i < members.Count(); ++i)
        if (auto* item = dynamic_cast<CParamItem*>(members.GetAt(i)); item && !item->IsHidden())
            items.push_back(item);
    for (CParamItem* item : items) {
        const int labels = static_cast<int>(item->GetLabels().size());
        if (labels >= 2 && typeid(*item) == typeid(CParamItem))
            item->SetValue((item->GetDefault() + 1) % labels, 0);
    }
}

// A private folder with a device database naming every type, and the largest file saved.
class LoadSetting {
public:
    // If mkdtemp fails, the constructor returns with folder left empty.
    LoadSetting()
    {
        char pattern[] = "/tmp/quendrix-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder = std::string(pattern) + "/";
        document.devicesPath = folder + "Devices.cfg";
        std::ofstream database(document.devicesPath, std::ios::binary);
        for (const ReaderClassRow& row : ReaderCatalogue()) {
            const std::string name = Name(row);
            // Each row gets a section under its Name, with CRLF line endings and its device type
            // and character as Kind and Type.
            database << "[" << name << "]\r\nKind=" << row.deviceType << "\r\nType=" << row.character
                     << "\r\nCCD=1\r\nPDF=1\r\nTrigger=1\r\n\r\n";
        }
        database.close();

        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer saver(log, sheet);
        // Each model is saved to candidate.xml and its size is read from the end position. Only a
        // strictly larger file is renamed to largest.xml, so on a tie the earlier row is kept.
        long largest = -1;
        for (const ReaderClassRow& row : ReaderCatalogue()) {
            auto model = Build(row);
            ChangeDefaults(*model);
            model->deviceName = Name(row);
            document.SetMainModel(std::move(model));
            const std::string candidate = folder + "candidate.xml";
            saver.SaveToFile(candidate);
            std::ifstream in(candidate, std::ios::binary | std::ios::ate);
            const long size = static_cast<long>(in.tellg());
            if (size > largest) {
                largest = size;
                bytes = size;
                largestType = row.deviceType;
                std::rename(candidate.c_str(), (folder + "largest.xml").c_str());
            }
        }
        // Clears the main model so no model built here remains in the document.
        document.SetMainModel(nullptr);
    }
    // Removes the three files, then the folder. rmdir succeeds only if nothing else is left in it.
    ~LoadSetting()
    {
        for (const char* file : {"Devices.cfg", "candidate.xml", "largest.xml"})
            std::remove((folder + file).c_str());
        ::rmdir(folder.c_str());
    }

    // Makes names such as "Device 5 2" for device type 5 and character 2. The same name is used
    // for the database section and as the model's deviceName.
    static std::string Name(const ReaderClassRow& row)
    {
        return "Device " + std::to_string(row.deviceType) + " " + std::to_string(row.character);
    }

    CTVCConfigDoc document;
    std::string folder;
    long bytes = 0;
    int largestType = -1;
};

void LoadLargestFile(benchmark::State& state)
{
    InstallReaderCatalogue();
    LoadSetting setting;
    std::string log;
    std::vector<std::string> sheet;
    CConfigTransfer loader(log, sheet);
    const std::string path = setting.folder + "largest.xml";
    for (auto _ : state) {
        // Stops at the first failed load, so a failure is reported once rather than on every
        // iteration.
        if (!loader.LoadFromFile(path)) {
            state.SkipWithError("the file did not load");
            break;
        }
    }
    // Reports the size in bytes and the device type of the file that was loaded.
    state.counters["bytes"] = static_cast<double>(setting.bytes);
    state.counters["type"] = setting.largestType;
}
BENCHMARK(LoadLargestFile)->Unit(benchmark::kMicrosecond);

} // namespace
