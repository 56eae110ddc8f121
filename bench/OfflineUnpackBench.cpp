// Unpacking an offline map package of 2,000 files (64 MB unpacked) with every check on, side by side with
// `unzip -qo` on the same archive.
#include "platform/OfflineMapUnpacker.h"
#include "support/TemporaryHome.h"
#include "support/ZipBuilder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;
// Integer division gives 33,554 bytes per file, so the whole package comes just under 64 MiB.
constexpr std::size_t kFileBytes = 64 * 1024 * 1024 / kFiles;

// Tiles compress somewhat: half of each file is noise, half repeats.
class PackageArchive {
public:
    // The fixed seed makes every run build byte-for-byte the same archive.
    PackageArchive() {
        std::mt19937 random(7);
        support::ZipBuilder zip;
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, 'm');
            for (std::size_t at = 0; at < kFileBytes / 2; ++at)
                bytes[at] = static_cast<char>(random());
            // Fifty tiles per folder, 40 folders in all: file 123 becomes tiles/15/2/23.png.
            zip.file("tiles/15/" + std::to_string(i / 50) + "/" + std::to_string(i % 50) + ".png", bytes);
        }
        zip.write(path());
    }

    fs::path path() const { return m_home.path() / "440300.part"; }
    fs::path target() const { return m_home.path() / "440300"; }

private:
    support::TemporaryHome m_home;
};

// Built once on first use and shared by both benchmarks, so the zip's creation is never timed and
// both unpack the same archive.
PackageArchive& archive() {
    static PackageArchive built;
    return built;
}

void BM_UnpackPackage(benchmark::State& state) {
    auto& package = archive();
    for (auto _ : state) {
        // Emptying the target outside the timing makes each timed run unpack into nothing, not
        // over the previous run's files.
        state.PauseTiming();
        fs::remove_all(package.target());
        state.ResumeTiming();
        const auto result = platform::OfflineMapUnpacker::unpack(package.path(), package.target());
        if (!result.ok)
            state.SkipWithError(result.problem.c_str());
    }
    // Clears the last run's output.
    fs::remove_all(package.target());
}
BENCHMARK(BM_UnpackPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipCommand(benchmark::State& state) {
    auto& package = archive();
    const std::string command =
        "unzip -qo '" + package.path().string() + "' -d '" + package.target().string() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(package.target());
        state.ResumeTiming();
        // A nonzero status from the shell or from unzip counts as failure.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("unzip failed");
    }
    fs::remove_all(package.target());
}
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
