// What a user waits for around a reader model: building it, turning its changes into the
// programming sheet (a write without the 1-second pauses the reader needs), saving it, and
// decoding a configuration image into it.
#include "link/ConfigTransfer.h"
#include "model/document/TVCConfigDoc.h"
#include "model/readers/AdvancedReader.h"
#include "model/xml/ReaderXmlScope.h"
#include "model/xml/XmlDocument.h"
#include "platform/HexDigits.h"
#include "platform/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The advanced reader of device type 2 at release 206, a release with an image layout.
constexpr int kPdf = 1;
constexpr int kRelease = 206;
constexpr int kClassType = 2;

// Returns 2 × bytes hex characters, two per byte, where byte i is (i × 37) & 0x7F and so always
// lies in 0–127. For example, i = 1 gives 37 (0x25), and i = 4 gives 148 & 127 = 20 (0x14).
std::string ImageText(std::size_t bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        const int b = static_cast<int>((i * 37) & 0x7F);
        text += platform::HexDigit(b >> 4);
        text += platform::HexDigit(b);
    }
    return text;
}

void BuildAdvancedReader(benchmark::State& state)
{
    for (auto _ : state) {
        CAdvancedReader model(kPdf, kRelease, kClassType);
        // Passing the model's address stops the optimiser from removing a construction whose
        // result is otherwise unused.
        benchmark::DoNotOptimize(&model);
    }
}
BENCHMARK(BuildAdvancedReader)->Unit(benchmark::kMicrosecond);

void ProgrammingSheet(benchmark::State& state)
{
    CTVCConfigDoc document;
    CAdvancedReader model(kPdf, kRelease, kClassType);
    // The document points at a model local to this function. It is set back to null before
    // returning, so the document, destroyed after the model, does not hold a pointer to a
    // destroyed object.
    document.currentModel = &model;
    model.ApplyConfigurationImage(ImageText(512)); // many values away from their defaults
    for (auto _ : state) {
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer transfer(log, sheet);
        transfer.SetMode(TransferMode::Direct, 1);
        model.WriteConfiguration(transfer, 0);
        benchmark::DoNotOptimize(sheet.data());
        // The counter is overwritten on each iteration, so it reports the sheet length of the last
        // write.
        state.counters["sheet lines"] = static_cast<double>(sheet.size());
    }
    document.currentModel = nullptr;
}
BENCHMARK(ProgrammingSheet)->Unit(benchmark::kMicrosecond);

void SaveAndLoadXml(benchmark::State& state)
{
    std::string path;
    // The temporary file serves only for its path: the descriptor is closed at once and the
    // transfer reopens the file by name. Without a file, the benchmark is skipped.
    const int fd = platform::CreateTempFile("bench-", ".xml", path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    CTVCConfigDoc document;
    CAdvancedReader model(kPdf, kRelease, kClassType);
    document.currentModel = &model;
    model.ApplyConfigurationImage(ImageText(512));
    for (auto _ : state) {
        std::string log;
        std::vector<std::string> sheet;
        CConfigTransfer transfer(log, sheet);
        transfer.OpenXmlFile(path);
        // Tags are closed in the reverse order of opening, so Reader sits inside Configuration.
        transfer.XmlOpenTag("Configuration");
        transfer.XmlOpenTag("Reader");
        model.SaveAllXml(transfer);
        transfer.XmlCloseTag("Reader");
        transfer.XmlCloseTag("Configuration");
        transfer.CloseXmlFile();
        CXmlDocument xml;
        xml.Load(path);
        // A separate model of the same reader reads the file back, so each iteration times a full
        // save-and-load round trip.
        CAdvancedReader loaded(kPdf, kRelease, kClassType);
        loaded.LoadAllXml(xml);
        benchmark::DoNotOptimize(&loaded);
    }
    std::remove(path.c_str());
    document.currentModel = nullptr;
}
BENCHMARK(SaveAndLoadXml)->Unit(benchmark::kMicrosecond);

void DecodeImage(benchmark::State& state)
{
    CAdvancedReader model(kPdf, kRelease, kClassType);
    const std::string image = ImageText(512);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.ApplyConfigurationImage(image));
}
BENCHMARK(DecodeImage)->Unit(benchmark::kMicrosecond);

} // namespace
