// Voice conversion of a 60-second recording: WAV → AMR for sending, AMR → WAV for playing, and ffmpeg's
// own AMR-NB decoder on the same frames for comparison. The "x realtime" counter is the length of audio
// converted over the time the conversion takes.
#include "platform/AmrCodec.h"
#include "platform/WavFile.h"
#include "support/FileContents.h"
#include "support/TemporaryHome.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>

namespace {

constexpr double kSeconds = 60;
// ffmpeg decodes the recording's frames this many times over in one run, so that its process start-up can
// be taken out: its time is that of the long file less that of the recording itself.
constexpr int kFfmpegCopies = 11;

// The magic, then the frames of `amr` `copies` times over.
void writeCopies(const std::filesystem::path& amr, const std::filesystem::path& to, int copies) {
    const std::string bytes = support::fileContents(amr);
    std::ofstream out(to, std::ios::binary);
    out << platform::AmrCodec::kMagic;
    for (int copy = 0; copy < copies; ++copy)
        out << std::string_view(bytes).substr(platform::AmrCodec::kMagic.size());
}

struct Files {
    support::TemporaryHome home;
    std::filesystem::path wav;
    std::filesystem::path amr;
    std::filesystem::path longAmr;

    Files() {
        wav = folder() / "voice.wav";
        amr = folder() / "voice.amr";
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
        longAmr = folder() / "long.amr";
        writeCopies(amr, longAmr, kFfmpegCopies);
    }

    const std::filesystem::path& folder() const { return home.path(); }
};

Files& files() {
    static Files shared;
    return shared;
}

void reportRealtime(benchmark::State& state, double seconds = kSeconds) {
    state.counters["x realtime"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void wavToAmr(benchmark::State& state) {
    const auto out = files().folder() / "out.amr";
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
    const auto out = files().folder() / "out.wav";
    for (auto _ : state) {
        if (!platform::AmrCodec::decodeFile(files().amr, out))
            state.SkipWithError("decoding failed");
    }
    reportRealtime(state);
}

// Seconds one ffmpeg run takes to decode `amr` into a WAV file, start-up included; nullopt when it fails.
std::optional<double> ffmpegDecodeSeconds(const std::filesystem::path& amr) {
    const std::string command = "ffmpeg -loglevel quiet -y -i '" + amr.string() + "' '" +
                                (files().folder() / "ffmpeg.wav").string() + "'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ffmpeg's own AMR-NB decoder on the frames this program encoded, its process start-up taken out.
void ffmpegAmrToWav(benchmark::State& state) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("skipped: ffmpeg is not installed (apt-get install ffmpeg)");
        return;
    }
    for (auto _ : state) {
        const auto longRun = ffmpegDecodeSeconds(files().longAmr);
        const auto shortRun = ffmpegDecodeSeconds(files().amr);
        if (!longRun || !shortRun) {
            state.SkipWithError("skipped: this ffmpeg cannot decode AMR-NB");
            return;
        }
        state.SetIterationTime(std::max(*longRun - *shortRun, 1e-9));
    }
    reportRealtime(state, kSeconds * (kFfmpegCopies - 1));
}

BENCHMARK(wavToAmr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(amrToWav)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ffmpegAmrToWav)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
