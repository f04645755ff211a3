// Building the Talvor-line models on the table kit, and decoding a configuration image into
// one: what a user waits for after a connection and a read.
#include "platform/HexDigits.h"
#include "readers/NetrinReader.h"
#include "readers/TalvorReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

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

void BuildTalvorReader(benchmark::State& state)
{
    for (auto _ : state) {
        CTalvorReader model(1, 310, 2);
        benchmark::DoNotOptimize(&model);
    }
}
BENCHMARK(BuildTalvorReader)->Unit(benchmark::kMicrosecond);

void BuildNetrinReader(benchmark::State& state)
{
    for (auto _ : state) {
        CNetrinReader model(1, 300, 19);
        benchmark::DoNotOptimize(&model);
    }
}
BENCHMARK(BuildNetrinReader)->Unit(benchmark::kMicrosecond);

void DecodeNetrinImage(benchmark::State& state)
{
    CNetrinReader model(1, 300, 19);
    const std::string image = ImageText(504);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.ApplyConfigurationImage(image));
}
BENCHMARK(DecodeNetrinImage)->Unit(benchmark::kMicrosecond);

} // namespace
