#include "kit/SystemEvents.h"
#include "platform/AmrCodec.h"
#include "platform/AudioPlayer.h"
#include "platform/AudioRecorder.h"
#include "platform/Microphone.h"
#include "platform/ProximitySensor.h"
#include "platform/RecordingManager.h"
#include "platform/WavFile.h"
#include "support/FileContents.h"
#include "support/ManualRuntime.h"

#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <unistd.h>

namespace {

using platform::AmrCodec;
using platform::PcmAudio;
using platform::RecordingManager;

// A 440 Hz sine with a truncated sample count, for example 0.3 s at 8000 Hz gives 2400 samples.
PcmAudio tone(double seconds, double amplitude = 8000, int rate = PcmAudio::kVoiceSampleRate) {
    PcmAudio audio;
    audio.sampleRate = rate;
    const auto count = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < count; ++i)
        audio.samples.push_back(static_cast<std::int16_t>(
            amplitude * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / rate)));
    return audio;
}

double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (auto sample : samples)
        sum += static_cast<double>(sample) * sample;
    // Returns 0 for no samples rather than dividing by zero.
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

class VoiceAudioTest : public support::ManualRuntimeTest {
protected:
    std::filesystem::path file(const std::string& name) { return home.path() / name; }
    void writeWav(const std::filesystem::path& path, const PcmAudio& audio) {
        ASSERT_TRUE(platform::WavFile::writeReplacing(path, audio));
    }
    std::vector<std::string> events() { return kit::SystemEvents::shared().take(); }
    // Returns an empty list when the chat buffer folder does not exist yet.
    std::vector<std::filesystem::path> chatBufferFiles() {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(RecordingManager::chatBufferFolder()))
            for (const auto& entry :
                 std::filesystem::directory_iterator(RecordingManager::chatBufferFolder()))
                files.push_back(entry.path().filename());
        return files;
    }
};

TEST_F(VoiceAudioTest, AmrIs12k2FramesOf32BytesThatDecodeBackToTheSound) {
    const PcmAudio sound = tone(1.0);
    const auto bytes = AmrCodec::encode(sound);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("#!AMR\n"));
    // 1 s at 8000 Hz is 8000 samples, or 50 frames of 160 samples. Each 12.2k frame takes 32 bytes
    // after the 6-byte magic.
    ASSERT_EQ(bytes->size(), 6u + 50 * 32);
    for (std::size_t frame = 0; frame < 50; ++frame)
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[6 + frame * 32]), 0x3c) << frame; // mode 7, quality bit

    const auto decoded = AmrCodec::decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->samples.size(), sound.samples.size());
    // The lossy codec must keep the loudness within 30 percent.
    EXPECT_NEAR(rms(decoded->samples), rms(sound.samples), rms(sound.samples) * 0.3);

    // A cut-off last frame is dropped; anything else is no AMR.
    EXPECT_EQ(AmrCodec::decode(bytes->substr(0, bytes->size() - 5))->samples.size(), 49u * 160);
    EXPECT_FALSE(AmrCodec::decode("<html>error</html>"));
    // The encoder refuses a 44100 Hz input.
    EXPECT_FALSE(AmrCodec::encode(tone(0.1, 8000, 44100)));
}

TEST_F(VoiceAudioTest, FilesAreNeverOverwrittenAndPlayingCopiesAppearWhole) {
    writeWav(file("in.wav"), tone(0.5));
    std::ofstream(file("taken.amr")) << "another message";
    // An existing target is refused and left as it was.
    EXPECT_FALSE(AmrCodec::encodeFile(file("in.wav"), file("taken.amr")));
    EXPECT_EQ(support::fileContents(file("taken.amr")), "another message");

    ASSERT_TRUE(AmrCodec::encodeFile(file("in.wav"), file("out.amr")));
    EXPECT_TRUE(AmrCodec::isAmrFile(file("out.amr")));
    ASSERT_TRUE(AmrCodec::decodeFile(file("out.amr"), file("out.wav")));
    // The round trip keeps the length exactly.
    EXPECT_DOUBLE_EQ(*platform::WavFile::duration(file("out.wav")), 0.5);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"in.wav", "taken.amr", "out.amr", "out.wav"})); // no temporary left
}

TEST_F(VoiceAudioTest, TheRecordingLastsTheClocksTimeAndHearsTheLoopedSource) {
    writeWav(file("voice.wav"), tone(0.3));
    // The microphone plays this file in a loop as its input.
    ASSERT_TRUE(platform::Microphone::shared().hearFile(file("voice.wav")));
    platform::AudioRecorder recorder;
    ASSERT_TRUE(recorder.record(file("rec.wav")));
    advance(0.05);
    // A sine of amplitude 8000 has an RMS of 8000/√2 ≈ 5657, or 20·log10(5657/32768) ≈ −15.3 dBFS.
    EXPECT_NEAR(recorder.averagePower(), 20 * std::log10(8000 / std::sqrt(2.0) / 32768), 0.5);
    advance(0.95);
    // The recorded duration is the clock's 1 s, not the source's 0.3 s.
    ASSERT_EQ(recorder.stop(), std::optional(1.0));
    const auto recorded = platform::WavFile::read(file("rec.wav"));
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->sampleRate, 8000);
    ASSERT_EQ(recorded->samples.size(), 8000u);
    // The source loops after 2400 samples, so sample 2400 repeats the source's first sample.
    EXPECT_EQ(recorded->samples[2400], tone(0.3).samples[0]);
    EXPECT_EQ(events(), (std::vector<std::string>{"recording started " + file("rec.wav").string(),
                                                  "recording stopped " + file("rec.wav").string()}));

    platform::Microphone::shared().hearSilence();
    ASSERT_TRUE(recorder.record(file("quiet.wav")));
    advance(0.5);
    // Silence reports the −160 dB floor.
    EXPECT_EQ(recorder.averagePower(), -160);
    // An existing file is never recorded over.
    platform::AudioRecorder second;
    EXPECT_FALSE(second.record(file("quiet.wav")));
}

TEST_F(VoiceAudioTest, TheManagerRefusesShortAndCancelledRecordingsWithoutLeavingFiles) {
    auto& manager = RecordingManager::shared();
    struct Outcome {
        std::filesystem::path amr;
        unsigned seconds = 0;
        std::optional<int> error;
    };
    std::optional<Outcome> outcome;
    // Clears the previous outcome first, then drains the run loop, because the completion arrives
    // there rather than inside the call.
    const auto stop = [&] {
        outcome.reset();
        manager.stopRecordingWithCompletion(
            [&](const std::filesystem::path& amr, unsigned seconds, std::optional<int> error) {
                outcome = Outcome{amr, seconds, error};
            });
        runPending();
    };
    // A falsy return means the recording started. An empty name returns `kEmptyName`, so the stop
    // that follows reports that nothing is recording.
    EXPECT_EQ(manager.startRecordingWithFileName(""), RecordingManager::kEmptyName);
    stop();
    EXPECT_EQ(outcome->error, RecordingManager::kNotRecording);

    ASSERT_FALSE(manager.startRecordingWithFileName("short"));
    EXPECT_EQ(manager.startRecordingWithFileName("again"), RecordingManager::kAlreadyRecording);
    advance(0.8);
    stop();
    // 0.8 s is refused as too short, and no file is left in the chat buffer.
    EXPECT_EQ(outcome->error, RecordingManager::kTooShort);
    EXPECT_TRUE(chatBufferFiles().empty());

    ASSERT_FALSE(manager.startRecordingWithFileName("cancelled"));
    advance(3);
    manager.cancelCurrentRecording();
    // Cancelling removes even a 3 s recording's files.
    EXPECT_TRUE(chatBufferFiles().empty());

    ASSERT_FALSE(manager.startRecordingWithFileName("kept"));
    advance(1.9);
    stop();
    ASSERT_FALSE(outcome->error);
    // 1.9 s is reported as a whole 1 second.
    EXPECT_EQ(outcome->seconds, 1u);
    EXPECT_EQ(outcome->amr, RecordingManager::chatBufferFolder() / "kept.amr");
    EXPECT_EQ(chatBufferFiles(), std::vector<std::filesystem::path>{"kept.amr"});
}

TEST_F(VoiceAudioTest, OneSoundPlaysAtATimeForItsDuration) {
    writeWav(file("a.wav"), tone(2));
    writeWav(file("b.wav"), tone(1));
    platform::AudioPlayer player;
    std::vector<std::string> completions;
    // The first sound's completion is never called, because the second `play` stops it.
    ASSERT_TRUE(player.play(file("a.wav"), [&](bool) { completions.push_back("a"); }));
    advance(1);
    ASSERT_TRUE(player.play(file("b.wav"), [&](bool) { completions.push_back("b"); }));
    advance(0.99);
    EXPECT_TRUE(player.isPlaying());
    advance(0.02);
    // The 1 s sound is still playing at 0.99 s and has ended at 1.01 s.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(completions, std::vector<std::string>{"b"});
    // The log tells an interrupted sound ("playback stopped") apart from one that ran to its end
    // ("playback ended").
    EXPECT_EQ(events(), (std::vector<std::string>{"playing " + file("a.wav").string(),
                                                  "playback stopped " + file("a.wav").string(),
                                                  "playing " + file("b.wav").string(),
                                                  "playback ended " + file("b.wav").string()}));
    // A missing file is refused at once.
    EXPECT_FALSE(player.play(file("missing.wav"), [&](bool) { completions.push_back("missing"); }));
}

TEST_F(VoiceAudioTest, ProximityReachesTheListenerOnlyWhileMonitoring) {
    auto& sensor = platform::ProximitySensor::shared();
    std::vector<bool> heard;
    sensor.setListener([&](bool near) { heard.push_back(near); });
    // Readings taken before monitoring is on, or after it is off, never reach the listener.
    sensor.sense(true);
    sensor.setMonitoringEnabled(true);
    sensor.sense(true);
    sensor.sense(false);
    sensor.setMonitoringEnabled(false);
    sensor.sense(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(events(), (std::vector<std::string>{"proximity monitoring on", "proximity monitoring off"}));
}

TEST_F(VoiceAudioTest, AVoiceBombDecodesToNoMoreThanTheLongestMessage) {
    // 1 MiB of one-byte "no data" frames: 20 ms each, nearly six hours in all.
    const std::string bomb = std::string(AmrCodec::kMagic) + std::string(1024 * 1024, '\x7c');
    const auto decoded = AmrCodec::decode(bomb);
    ASSERT_TRUE(decoded);
    // The decode stops at the longest message length instead of producing hours of samples.
    EXPECT_EQ(decoded->duration(), AmrCodec::kLongestSeconds);
}

TEST_F(VoiceAudioTest, EveryFrameTypeTakesItsStoredSizeAndACutOffLastFrameIsDropped) {
    // Bytes of each frame type's frame, its header byte included.
    const std::size_t sizes[16]{13, 14, 16, 18, 20, 21, 27, 32, 6, 7, 6, 6, 1, 1, 1, 1};
    for (unsigned type = 0; type < 16; ++type) {
        SCOPED_TRACE("frame type " + std::to_string(type));
        std::string frame(sizes[type], '\0');
        // The frame type goes in bits 3–6, and 0x04 sets the quality bit.
        frame[0] = static_cast<char>(type << 3 | 0x04);
        const std::string file = std::string(AmrCodec::kMagic) + frame + frame + frame;
        const auto whole = AmrCodec::decode(file);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->samples.size(), 3u * AmrCodec::kFrameSamples);
        // For every type stored with more than one byte, dropping the final byte discards the
        // whole last frame.
        if (sizes[type] > 1) {
            const auto cut = AmrCodec::decode(file.substr(0, file.size() - 1));
            ASSERT_TRUE(cut);
            EXPECT_EQ(cut->samples.size(), 2u * AmrCodec::kFrameSamples);
        }
    }
}

TEST_F(VoiceAudioTest, SoundFilesAreReadOnlyAtVoiceRatesAndLengths) {
    const struct {
        int rate;
        double seconds;
        bool read;
    } cases[]{
        {1, 2, false},       {7999, 0.1, false},  {8000, 0.1, true},  {48000, 0.1, true},
        {48001, 0.1, false}, {96000, 0.1, false}, {8000, 601, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.seconds) + " s");
        writeWav(file("source.wav"), tone(c.seconds, 8000, c.rate));
        std::string error;
        EXPECT_EQ(platform::WavFile::read(file("source.wav"), &error).has_value(), c.read) << error;
        // A refused file leaves the microphone on silence.
        EXPECT_EQ(platform::Microphone::shared().hearFile(file("source.wav")), c.read);
        EXPECT_EQ(platform::Microphone::shared().sourceName(),
                  c.read ? file("source.wav").string() : "silence");
        platform::Microphone::shared().hearSilence();
    }
}

TEST_F(VoiceAudioTest, ARecordingKeepsItsFirstMinuteHoweverLongItIsHeld) {
    auto& manager = RecordingManager::shared();
    ASSERT_FALSE(manager.startRecordingWithFileName("day"));
    // The recording is held for a whole day of clock time.
    advance(86400);
    std::optional<unsigned> seconds;
    std::filesystem::path amr;
    manager.stopRecordingWithCompletion(
        [&](const std::filesystem::path& path, unsigned length, std::optional<int>) {
            amr = path;
            seconds = length;
        });
    runPending();
    // The reported length is capped at 60 s.
    EXPECT_EQ(seconds, std::optional(60u));
    const std::string bytes = support::fileContents(amr);
    ASSERT_TRUE(AmrCodec::decode(bytes));
    // The stored AMR decodes to exactly the same 60 s.
    EXPECT_EQ(AmrCodec::decode(bytes)->duration(), 60);
}

} // namespace
