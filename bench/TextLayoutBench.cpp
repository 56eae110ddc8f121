// Laying out text a server sent: a post's content that is one unbroken word, and a notice of bare line
// breaks or of lines of control characters, from 2 k to 200 k characters. The time per character falls as
// the text grows: what is laid out is bounded.
#include "kit/PangoTextMeasurer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string repeated(std::string_view piece, std::int64_t times) {
    std::string text;
    for (std::int64_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

void measure(benchmark::State& state, std::string_view piece, double width) {
    const kit::PangoTextMeasurer measurer;
    const std::string text = repeated(piece, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(measurer.measure(text, kit::Font::named("Arial", 13), width));
}

void BM_PostContentOfOneWord(benchmark::State& state) {
    measure(state, "a", 300);
}

void BM_NoticeOfLineBreaks(benchmark::State& state) {
    measure(state, "\n", 200);
}

void BM_NoticeOfControlCharacterLines(benchmark::State& state) {
    measure(state, "\x01\n", 200);
}

BENCHMARK(BM_PostContentOfOneWord)->RangeMultiplier(10)->Range(2'000, 200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticeOfLineBreaks)->RangeMultiplier(10)->Range(2'000, 200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticeOfControlCharacterLines)
    ->RangeMultiplier(10)
    ->Range(2'000, 200'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
