// Voice conversion of a 60-second recording: WAV → AMR for sending, AMR → WAV for playing, and ffmpeg's
// opencore encoder on the same file for comparison. The "x realtime" counter is the recording's length
// over the time one conversion takes.
#include "platform/AmrCodec.h"
#include "platform/WavFile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <unistd.h>

namespace {

constexpr double kSeconds = 60;

struct Files {
    std::filesystem::path folder;
    std::filesystem::path wav;
    std::filesystem::path amr;

    Files() {
        folder = std::filesystem::temp_directory_path() / ("amr-codec-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        wav = folder / "voice.wav";
        amr = folder / "voice.amr";
        // A voice-like signal: two tones under noise, rising and falling.
        platform::PcmAudio audio;
        std::mt19937 noise(7);
        std::normal_distribution<double> hiss(0, 600);
        const auto count = static_cast<std::size_t>(kSeconds * platform::PcmAudio::kVoiceSampleRate);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / platform::PcmAudio::kVoiceSampleRate;
            const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 0.7 * t);
            const double value = envelope * (5000 * std::sin(2 * std::numbers::pi * 220 * t) +
                                             2500 * std::sin(2 * std::numbers::pi * 910 * t)) +
                                 hiss(noise);
            audio.samples.push_back(static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0)));
        }
        platform::WavFile::writeReplacing(wav, audio);
        platform::AmrCodec::encodeFile(wav, amr);
    }
    ~Files() { std::filesystem::remove_all(folder); }
};

Files& files() {
    static Files shared;
    return shared;
}

void reportRealtime(benchmark::State& state) {
    state.counters["x realtime"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void wavToAmr(benchmark::State& state) {
    const auto out = files().folder / "out.amr";
    for (auto _ : state) {
        if (!platform::AmrCodec::encodeFile(files().wav, out))
            state.SkipWithError("encoding failed");
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
    }
    reportRealtime(state);
}

void amrToWav(benchmark::State& state) {
    const auto out = files().folder / "out.wav";
    for (auto _ : state) {
        if (!platform::AmrCodec::decodeFile(files().amr, out))
            state.SkipWithError("decoding failed");
    }
    reportRealtime(state);
}

// Runs ffmpeg once per iteration (its start-up included); skipped when this ffmpeg cannot do it.
void runFfmpeg(benchmark::State& state, const std::string& arguments) {
    const std::string command = "ffmpeg -loglevel quiet -y " + arguments;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("ffmpeg cannot run: " + arguments).c_str());
            break;
        }
    }
    reportRealtime(state);
}

void ffmpegWavToAmr(benchmark::State& state) {
    runFfmpeg(state, "-i '" + files().wav.string() + "' -c:a libopencore_amrnb -ar 8000 -ab 12.2k '" +
                         (files().folder / "ffmpeg.amr").string() + "'");
}

// ffmpeg's own AMR-NB decoder on the file this program encoded.
void ffmpegAmrToWav(benchmark::State& state) {
    runFfmpeg(state, "-i '" + files().amr.string() + "' '" + (files().folder / "ffmpeg.wav").string() + "'");
}

BENCHMARK(wavToAmr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(amrToWav)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ffmpegWavToAmr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ffmpegAmrToWav)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
