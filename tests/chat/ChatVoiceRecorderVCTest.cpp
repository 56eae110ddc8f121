/*
 * Tests ChatVoiceRecorderVC opened through the screen registry with a "record" file name and
 * pushed on a navigation controller inside a CustomWindow. Opening starts a recording into
 * Documents/<name>.wav and adds a pop-up to the window. Touches sent through the window decide
 * whether the recording is kept or discarded. A kept file is handed to the delegate once the
 * pop-up has hidden, 0.3 s after the lift. A time limit and leaving the screen also end a
 * recording. The tests check the system event log, the files on disk, bad or blocked names, and
 * the level meter's images in ChatRecorderView.
 */
#include "chat/ChatVoiceRecorderVC.h"

#include "chat/ChatScreens.h"
#include "common/CustomWindow.h"
#include "common/ScreenRegistry.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/ReadWholeFile.h"
#include "kit/SystemEvents.h"
#include "platform/Microphone.h"
#include "platform/WavFile.h"
#include "support/ManualRuntime.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using kit::Json;
using kit::Point;
using Phase = kit::TouchEvent::Phase;

// Keeps every handover in arrival order, so tests can count them.
class Receiver : public VoiceRecorderBaseVCDelegate {
public:
    void VoiceRecorderBaseVCRecordFinish(const std::filesystem::path& filePath,
                                         const std::string& fileName) override {
        received.emplace_back(filePath, fileName);
    }
    std::vector<std::pair<std::filesystem::path, std::string>> received;
};

// The recorder opened the way the shell opens it, in the application's kind of window, with a receiver.
class ChatVoiceRecorderVCTest : public support::ManualRuntimeTest {
protected:
    // Registering the chat screens lets open create the recorder by name. The navigation root is a
    // plain screen, so popping the recorder leaves a working stack.
    ChatVoiceRecorderVCTest() {
        chat::registerChatScreens(ScreenRegistry::shared());
        nav = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<ChatVoiceRecorderVC> open(const Json& values) {
        // Drops events from earlier opens, so events() afterwards sees only what this open caused.
        kit::SystemEvents::shared().take();
        auto screen = std::dynamic_pointer_cast<ChatVoiceRecorderVC>(
            ScreenRegistry::shared().create("ChatVoiceRecorderVC", values));
        // Set from receiver, which WithoutADelegateTheFileStays resets to empty first.
        screen->vrbDelegate = receiver;
        nav->pushViewController(screen, false);
        runPending();
        return screen;
    }
    // Each event carries its phase, position and previous position.
    void touch(Phase phase, Point at, Point previous) { window->sendEvent({phase, at, previous}); }
    // One finger: down at the first point, through the others, up at the last.
    void stroke(const std::vector<Point>& points) {
        // The first and last events repeat their own point as the previous position.
        touch(Phase::Began, points.front(), points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            touch(Phase::Moved, points[i], points[i - 1]);
        touch(Phase::Ended, points.back(), points.back());
    }
    std::filesystem::path documents(const std::string& file) const {
        return home.path() / "Documents" / file;
    }
    bool popupShown() const {
        // The pop-up is found by kind name among the window's direct subviews.
        for (const auto& view : window->subviews())
            if (view->kindName() == "ChatRecorderView")
                return true;
        return false;
    }
    std::vector<std::string> events() { return kit::SystemEvents::shared().take(); }
    static double seconds(const std::filesystem::path& path) {
        // -1 stands for a missing or unreadable file, so NEAR checks against it fail.
        return platform::WavFile::duration(path).value_or(-1);
    }

    // The 568-point height places the bottom band's top edge at 568 - 70 = 498.
    std::shared_ptr<CustomWindow> window = std::make_shared<CustomWindow>(kit::Rect{0, 0, 320, 568});
    std::shared_ptr<kit::NavigationController> nav;
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(ChatVoiceRecorderVCTest, ALiftInTheBottomBandHandsOverTheWavRecordedUntilThePopUpHid) {
    const auto screen = open({{"record", "v1"}});
    const auto wav = documents("v1.wav");
    EXPECT_EQ(events(), (std::vector<std::string>{"audio category play-and-record",
                                                  "recording started " + wav.string()}));
    EXPECT_TRUE(popupShown());

    touch(Phase::Began, {160, 540}, {160, 540});
    // Held 2 s, then lifted at y 530, still inside the band.
    advance(2);
    touch(Phase::Moved, {160, 530}, {160, 540});
    touch(Phase::Ended, {160, 530}, {160, 530});
    // At 0.29 s after the lift the pop-up is still hiding. At 0.31 s it has gone, and the
    // recording, 2 + 0.3 = 2.3 s long, is stopped and handed over.
    advance(0.29);
    EXPECT_TRUE(receiver->received.empty()) << "the pop-up is still hiding";
    advance(0.02);
    EXPECT_EQ(events(), std::vector<std::string>{"recording stopped " + wav.string()});
    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(receiver->received[0].first, wav);
    EXPECT_EQ(receiver->received[0].second, "v1");
    EXPECT_FALSE(popupShown());
    EXPECT_NEAR(seconds(wav), 2.3, 1e-3);

    // 8 kHz, mono, 16-bit.
    const std::string bytes = kit::readWholeFile(wav).value_or("");
    ASSERT_GE(bytes.size(), 44u);
    // Reads width bytes little-endian, last byte first. For example bytes 40 1F at offset 24 give
    // 0x1F40 = 8000.
    const auto field = [&](std::size_t at, int width) {
        unsigned value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // In the standard WAV header, offset 22 holds the channel count, 24 the sample rate and 34 the
    // bits per sample.
    EXPECT_EQ(field(22, 2), 1u);
    EXPECT_EQ(field(24, 4), 8000u);
    EXPECT_EQ(field(34, 2), 16u);
}

TEST_F(ChatVoiceRecorderVCTest, AFingerLastSeenAboveTheBottomBandDiscardsTheRecording) {
    // The band starts 70 points above the bottom of the 568-point screen.
    struct Case {
        const char* name;
        std::vector<Point> stroke;
        bool kept;
    };
    // Only the finger's last position counts: 498 is on the edge and kept, 497.5 is just above and
    // discarded, and a stroke that leaves and returns to 520 is kept.
    const Case cases[] = {
        {"stays in the band", {{160, 540}, {100, 500}}, true},
        {"on the band's edge", {{160, 540}, {160, 498}}, true},
        {"just above it", {{160, 540}, {160, 497.5}}, false},
        {"moves up and lifts", {{160, 540}, {160, 300}}, false},
        {"moves up and comes back", {{160, 540}, {160, 300}, {160, 520}}, true},
    };
    for (const Case& c : cases) {
        receiver->received.clear();
        const auto screen = open({{"record", "take"}});
        advance(1);
        stroke(c.stroke);
        advance(0.3);
        // A discarded recording leaves no file behind.
        EXPECT_EQ(std::filesystem::exists(documents("take.wav")), c.kept) << c.name;
        EXPECT_EQ(receiver->received.size(), c.kept ? 1u : 0u) << c.name;
        // Each case reuses the name "take", so the recorder is popped and the queue run before the
        // next open.
        nav->popViewController(false);
        runPending();
    }
}

TEST_F(ChatVoiceRecorderVCTest, TheTimeLimitEndsTheRecordingOnTheTickAfterIt) {
    struct Case {
        Json values;
        double ends;
    };
    // With no maxRecordTime the limit is 6 s. A number or a numeric string both set it. The
    // recording ends on the tick 0.1 s after the limit.
    const Case cases[] = {{{{"record", "limit"}}, 6.1},
                          {{{"record", "limit"}, {"maxRecordTime", 2}}, 2.1},
                          {{{"record", "limit"}, {"maxRecordTime", "3"}}, 3.1}};
    for (const Case& c : cases) {
        receiver->received.clear();
        const auto screen = open(c.values);
        // Checked 0.05 s before and 0.05 s after the expected end.
        advance(c.ends - 0.05);
        EXPECT_TRUE(screen->isRecording()) << c.ends;
        advance(0.1);
        EXPECT_FALSE(screen->isRecording()) << c.ends;
        advance(0.3);
        ASSERT_EQ(receiver->received.size(), 1u) << c.ends;
        // The saved length also includes the 0.3 s hide: a 2 s limit gives 2.4 s.
        EXPECT_NEAR(seconds(documents("limit.wav")), c.ends + 0.3, 1e-3);
        nav->popViewController(false);
        runPending();
    }
}

TEST_F(ChatVoiceRecorderVCTest, AQuickReleaseWhileThePopUpStillShowsEndsTheRecording) {
    open({{"record", "quick"}});
    advance(0.2);
    // Lifted after 0.2 s while the pop-up shows. With the hide the file is 0.5 s long.
    stroke({{160, 540}});
    advance(0.3);
    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_NEAR(seconds(documents("quick.wav")), 0.5, 1e-3);
    // Ten more seconds pass the time limit without a second handover.
    advance(10);
    EXPECT_EQ(receiver->received.size(), 1u);
    EXPECT_FALSE(popupShown());
}

TEST_F(ChatVoiceRecorderVCTest, WithoutADelegateTheFileStays) {
    // With the receiver gone the recorder has no delegate. The 1 s hold plus the 0.3 s hide still
    // leave a 1.3 s file.
    receiver.reset();
    open({{"record", "alone"}});
    advance(1);
    stroke({{160, 540}});
    advance(0.3);
    EXPECT_NEAR(seconds(documents("alone.wav")), 1.3, 1e-3);
}

TEST_F(ChatVoiceRecorderVCTest, OnlyAPlainFileNameStartsARecording) {
    // The last name keeps an embedded NUL because it is built with an explicit length of 3.
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../x", "a/b", "/tmp/x", std::string("a\0b", 3)}) {
        const auto screen = open({{"record", name}});
        EXPECT_TRUE(events().empty()) << kit::quoted(name);
        EXPECT_FALSE(popupShown()) << kit::quoted(name);
        EXPECT_FALSE(screen->isRecording()) << kit::quoted(name);
        nav->popViewController(false);
    }
    // No file appears outside Documents and no subfolder inside it.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "x.wav"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Documents" / "a"));

    // Without "record" nothing starts.
    const auto idle = open(Json::object());
    EXPECT_FALSE(idle->isRecording());
    EXPECT_TRUE(events().empty());
}

TEST_F(ChatVoiceRecorderVCTest, AnEarlierFileUnderTheNameIsReplaced) {
    std::filesystem::create_directories(documents(""));
    // Plain text stands where the new recording goes; it is replaced by a 1.3 s WAV.
    std::ofstream(documents("again.wav")) << "an earlier recording";
    open({{"record", "again"}});
    advance(1);
    stroke({{160, 540}});
    advance(0.3);
    EXPECT_NEAR(seconds(documents("again.wav")), 1.3, 1e-3);
    EXPECT_EQ(receiver->received.size(), 1u);
}

TEST_F(ChatVoiceRecorderVCTest, WhenTheRecorderCannotStartNothingShowsAndNothingIsHandedOver) {
    // A folder that the recorder cannot replace stands under the name.
    std::filesystem::create_directories(documents("blocked.wav/inside"));
    const auto screen = open({{"record", "blocked"}});
    EXPECT_FALSE(screen->isRecording());
    EXPECT_FALSE(popupShown());
    stroke({{160, 540}});
    advance(1);
    EXPECT_TRUE(receiver->received.empty());
    // The failed start leaves the directory and its contents in place.
    EXPECT_TRUE(std::filesystem::is_directory(documents("blocked.wav/inside")));
}

TEST_F(ChatVoiceRecorderVCTest, LeavingTheScreenDiscardsTheRecordingAndFreesTheWindow) {
    open({{"record", "left"}});
    advance(1);
    // Popped 1 s into recording; 0.3 s later the pop-up is gone and the file deleted.
    nav->popViewController(false);
    advance(0.3);
    EXPECT_FALSE(popupShown());
    // The window is left with a single subview.
    EXPECT_TRUE(window->subviews().size() == 1u) << "only the navigation view is left";
    EXPECT_FALSE(std::filesystem::exists(documents("left.wav")));
    EXPECT_TRUE(receiver->received.empty());
}

TEST_F(ChatVoiceRecorderVCTest, TheMeterFollowsWhatTheMicrophoneHears) {
    const auto tone = home.path() / "tone.wav";
    platform::PcmAudio audio;
    // 8000 samples at 8 kHz make one second of a 440 Hz sine at amplitude 16000, which the
    // microphone then hears in place of live input.
    for (int i = 0; i < 8000; ++i)
        audio.samples.push_back(
            static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * 440 * i / 8000.0)));
    ASSERT_TRUE(platform::WavFile::writeReplacing(tone, audio));
    ASSERT_TRUE(platform::Microphone::shared().hearFile(tone));

    const auto screen = open({{"record", "loud"}});
    // At the moment of opening the meter still shows the lowest image; 0.25 s later the tone has
    // driven it to the top one.
    EXPECT_EQ(screen->recorderView->peakMeterIV->image()->name(), "record_animate_01");
    advance(0.25);
    EXPECT_EQ(screen->recorderView->peakMeterIV->image()->name(), "record_animate_14");
}

using ChatRecorderViewTest = support::ManualRuntimeTest;

TEST_F(ChatRecorderViewTest, EachPowerBandShowsItsImage) {
    ChatRecorderView view;
    // restoreDisplay puts the view in its starting state, checked on the next lines.
    view.restoreDisplay();
    const auto shown = [&] { return view.peakMeterIV->image()->name(); };
    EXPECT_EQ(shown(), "record_animate_01");
    EXPECT_EQ(view.countDownLabel->text(), "");
    EXPECT_EQ(view.background->cornerRadius(), 8);
    EXPECT_TRUE(view.background->clipsToBounds());

    // Thirteen edges split the power range into 14 bands, and each edge belongs to the band above
    // it. For example -56.01 shows image 01, -56 shows 02, and -10 shows 14.
    const double edges[] = {-56, -52, -48, -44, -40, -36, -34, -30, -26, -22, -18, -14, -10};
    char expected[32];
    for (int band = 0; band < 13; ++band) {
        view.updateMetersByAvgPower(edges[band] - 0.01);
        std::snprintf(expected, sizeof expected, "record_animate_%02d", band + 1);
        EXPECT_EQ(shown(), expected) << "just below " << edges[band];
        view.updateMetersByAvgPower(edges[band]);
        std::snprintf(expected, sizeof expected, "record_animate_%02d", band + 2);
        EXPECT_EQ(shown(), expected) << "at " << edges[band];
    }
    // A very low power and NaN both fall to the first image.
    for (const double power : {-160.0, std::nan("")}) {
        view.updateMetersByAvgPower(power);
        EXPECT_EQ(shown(), "record_animate_01") << power;
    }
    // Any power above the top edge, such as 0, shows image 14.
    view.updateMetersByAvgPower(0);
    EXPECT_EQ(shown(), "record_animate_14");
}

} // namespace
