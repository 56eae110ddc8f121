// A feed's picture as a server may send it: a PNG of 4096 x 4096 pixels (70 KB of one colour), decoded,
// then reduced to a 100-point thumbnail (200 pixels) or to a full-screen page (640 x 1136).
#include "kit/Image.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<std::uint8_t> largePng() {
    return kit::Image::filled(kit::Color::rgb(128, 64, 32), {4096, 4096})->encodePng();
}

void BM_DecodeLargePng(benchmark::State& state) {
    const auto bytes = largePng();
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::Image::decode(bytes));
}

void BM_ReduceLargePicture(benchmark::State& state) {
    const auto picture = kit::Image::decode(largePng());
    const kit::ShownBox box = kit::ShownBox::ofPoints({double(state.range(0)), double(state.range(1))}, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::Image::reduced(picture, box));
}

BENCHMARK(BM_DecodeLargePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceLargePicture)->Args({100, 100})->Args({320, 568})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
