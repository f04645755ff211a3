// Loading a configuration file with the XML reader and walking every element,
// at 0.25, 0.5, 1 and 2 MB: the time per byte should stay flat (linear cost).
#include "model/xml/XmlDocument.h"
#include "platform/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A configuration file in the shape the program writes: one tag per line,
// groups of items, code-selection slots with a "Number" attribute.
std::string SyntheticConfiguration(std::size_t bytes)
{
    std::string text = "<Configuration>\n<Reader>\n<Identity>\n<Model>VX 20</Model>\n<Release>310</Release>\n</Identity>\n";
    for (int group = 0; text.size() < bytes; ++group) {
        text += "<Group" + std::to_string(group) + ">\n";
        for (int item = 0; item < 40; ++item)
            text += "<Item" + std::to_string(item) + ">" + std::to_string(group * 40 + item) + "</Item"
                    + std::to_string(item) + ">\n";
        text += "<Slot Number=\"" + std::to_string(group % 5 + 1) + "\">\n<Family>EAN 13</Family>\n</Slot>\n";
        text += "</Group" + std::to_string(group) + ">\n";
    }
    text += "</Reader>\n</Configuration>\n";
    return text;
}

std::string WriteTemp(const std::string& text)
{
    std::string path;
    const int fd = platform::CreateTempFile("xmlbench-", "", path);
    if (fd >= 0)
        ::close(fd);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void LoadAndWalk(benchmark::State& state)
{
    const std::string text = SyntheticConfiguration(static_cast<std::size_t>(state.range(0)) * 1024);
    const std::string path = WriteTemp(text);
    std::size_t visited = 0;
    for (auto _ : state) {
        CXmlDocument doc;
        if (doc.Load(path) != 1) {
            state.SkipWithError("load failed");
            break;
        }
        for (int i = 1; i <= doc.GetElementCount(); ++i) {
            CXmlElement* element = doc.GetElementAt(i);
            for (CXmlElement* child = element->GetFirstChild(); child; child = element->GetNextChild())
                visited += child->GetText().size();
            for (CXmlAttribute* a = element->GetFirstAttribute(); a; a = element->GetNextAttribute())
                visited += a->GetValue().size();
        }
        benchmark::DoNotOptimize(visited);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}

BENCHMARK(LoadAndWalk)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->Complexity();

// One element with every item as a direct child: sibling lists kept per
// element would make this quadratic.
void FlatSiblings(benchmark::State& state)
{
    std::string text = "<Reader>";
    while (text.size() < static_cast<std::size_t>(state.range(0)) * 1024)
        text += "<Item>1</Item>\n";
    text += "</Reader>";
    for (auto _ : state) {
        CXmlDocument doc;
        if (doc.LoadText(text) != 1) {
            state.SkipWithError("load failed");
            break;
        }
        CXmlElement* last = doc.GetElementAt(doc.GetElementCount());
        int siblings = 0;
        for (CXmlElement* s = last->GetFirstSibling(); s; s = last->GetNextSibling())
            ++siblings;
        benchmark::DoNotOptimize(siblings);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}

BENCHMARK(FlatSiblings)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
