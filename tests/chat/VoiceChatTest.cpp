/*
 * Drives voice messages on the chat screen through the home-screen fixture. A finger on the talk
 * button records through the shared microphone, an AMR file lands in the chat buffer folder, and
 * the message is added to the screen's list and the store and then uploaded to the scripted
 * server. Tapping a received row downloads its file once and plays it through the shared recording
 * manager. Each test moves a manual clock and runs pending work before asserting, because
 * recording, upload and playback finish on the run loop. Several tests feed pushed or edited voice
 * paths to check that they resolve to files inside the chat buffer and nowhere else.
 */
#include "chat/ChatVoiceFiles.h"
#include "chat/HomeScreenTest.h"
#include "chat/YinCell.h"
#include "common/MBBase64.h"
#include "common/WQBaiscApi.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "kit/ImageView.h"
#include "kit/ReadWholeFile.h"
#include "kit/SystemEvents.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "platform/AmrCodec.h"
#include "platform/AudioSession.h"
#include "platform/Microphone.h"
#include "platform/NoticeView.h"
#include "platform/ProximitySensor.h"
#include "platform/RecordingIndicatorView.h"
#include "platform/RecordingManager.h"
#include "support/CapturedStderr.h"
#include "support/WindowFinger.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

namespace {

using platform::RecordingManager;

// Fixture helpers act as the parent's finger and the server: hold records, receiveVoice pushes an
// incoming row, press taps a row, and serveVoice scripts a download.
class VoiceChatTest : public chattest::HomeScreenTest {
protected:
    void SetUp() override {
        signIn({"SN1"});
        screen = launch();
        ASSERT_TRUE(screen);
        // Taking the event log here drops what signing in and launching emitted, so a later
        // events() call returns only what the test itself caused.
        kit::SystemEvents::shared().take();
    }

    kit::Button& talk() { return *screen->talkBtn(); }
    // A finger holds the talk button for the seconds and lifts inside (or outside after leaving it).
    void hold(double seconds, bool liftOutside = false) {
        talk().touchDown();
        advance(seconds);
        if (liftOutside)
            talk().dragExit();
        talk().touchUp();
        // Lets the stop, encode and send work queued by the lift finish before the caller asserts.
        runPending();
    }
    std::vector<std::filesystem::path> chatBufferFiles() {
        std::vector<std::filesystem::path> files;
        // directory_iterator throws on a missing folder, so a buffer that was never created counts
        // as empty instead. The listing does not recurse.
        if (std::filesystem::exists(RecordingManager::chatBufferFolder()))
            for (const auto& entry :
                 std::filesystem::directory_iterator(RecordingManager::chatBufferFolder()))
                files.push_back(entry.path());
        return files;
    }
    // A received voice row of the current watch, through a push.
    void receiveVoice(const std::string& voiceurl, const std::string& seconds = "3") {
        // Type "13" with equipmentId SN1 targets the signed-in watch, so the row appears in this
        // screen's chat as a received voice.
        pushMessage("13", {{"senderid", "99"},
                           {"maillistname", "爸爸"},
                           {"voiceurl", voiceurl},
                           {"timelength", seconds},
                           {"equipmentId", "SN1"}});
    }
    std::shared_ptr<YinCell> voiceCell(std::size_t row) {
        // Rows live in section 0. The cast yields null when the cell at that row is not a YinCell.
        return std::dynamic_pointer_cast<YinCell>(screen->chatView()->cellForRow({0, static_cast<int>(row)}));
    }
    void press(std::size_t row) {
        auto cell = voiceCell(row);
        ASSERT_TRUE(cell);
        // Touches the bubble's text view directly, without the window's hit testing; tests that
        // need real touch routing use tapThroughWindow or WindowFinger instead.
        cell->textView->touchDown();
        cell->textView->touchUp();
    }
    static std::string amrOfSeconds(double seconds) {
        platform::PcmAudio audio;
        // Silence at 8000 samples a second: 3 seconds gives 24000 zero samples before encoding.
        audio.samples.assign(static_cast<std::size_t>(seconds * 8000), 0);
        return *platform::AmrCodec::encode(audio);
    }
    void serveVoice(const std::string& path, const std::string& body, const std::string& type = "audio/amr") {
        support::ScriptedReply reply;
        reply.body = body;
        reply.contentType = type;
        // Later calls for the same path replace the reply, which the retry test relies on.
        server.reply(path, reply);
    }
    std::vector<std::string> events() { return kit::SystemEvents::shared().take(); }

    // The screen launched in SetUp; every test reaches the talk button, record view, chat table
    // and message list through it.
    std::shared_ptr<RootMessageViewVC> screen;
};

TEST_F(VoiceChatTest, AHoldStoresUploadsAndKeepsAValidAmrOfTheRecordedLength) {
    const auto source = home.path() / "voice.wav";
    // One second of a 300 Hz tone at 8 kHz with amplitude 6000, loud enough to move the level
    // meter.
    platform::PcmAudio tone;
    for (int i = 0; i < 8000; ++i)
        tone.samples.push_back(
            static_cast<std::int16_t>(6000 * std::sin(2 * std::numbers::pi * 300 * i / 8000.0)));
    ASSERT_TRUE(platform::WavFile::writeReplacing(source, tone));
    // The shared microphone takes this file as its input, so the recording has known content.
    ASSERT_TRUE(platform::Microphone::shared().hearFile(source));

    talk().touchDown();
    // Touch-down shows the record view with the slide-up hint.
    EXPECT_TRUE(screen->recordView()->superview());
    EXPECT_EQ(screen->recordView()->hint(), "手指上滑，取消发送");
    advance(2.4);
    EXPECT_GT(screen->recordView()->levelImage(), 1);
    talk().touchUp();
    runPending();
    EXPECT_FALSE(screen->recordView()->superview());

    ASSERT_EQ(screen->messageDatas().size(), 1u);
    const Message& sent = *screen->messageDatas()[0];
    EXPECT_EQ(sent.direct, Message::kSentVoice);
    // The 2.4-second hold is stored as length 2: the row keeps whole seconds, truncated, while the
    // file keeps the full 2.4 seconds.
    EXPECT_EQ(sent.length, 2u);
    const auto files = chatBufferFiles();
    ASSERT_EQ(files.size(), 1u);
    // The row's voiceUrl is the absolute path of the single buffer file.
    EXPECT_EQ(files[0].string(), sent.voiceUrl);
    EXPECT_EQ(files[0].extension(), ".amr");
    const auto bytes = kit::readWholeFile(files[0]);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(platform::AmrCodec::decode(*bytes)->duration(), 2.4);

    // The upload runs on the HTTP client, so the test waits for the server to see it.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/vlo2/MessagesAction_addMessage.action");
    const std::string voice = MBBase64::base64Encoding(*bytes);
    // Form fields come in this fixed order. The voice travels as URL-escaped base64 of the file
    // bytes, next to an empty message, sendid 7 and the truncated length 2.
    EXPECT_EQ(request.body,
              "equipmentId=SN1&message=&sendid=7&timelength=2&voicepath=" + MBBase64::encodeURLString(voice));
    // Form decoding must give back the exact base64, so the escaping has to round-trip characters
    // such as '+', '/' and '='.
    EXPECT_EQ(request.form().find("voicepath")->second, voice);

    MessageDao dao;
    // The stored row of SN1 must carry the same path and length as the screen's row.
    const auto stored = dao.getMessageCountBySn("SN1", 0);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].voiceUrl, sent.voiceUrl);
    EXPECT_EQ(stored[0].length, 2u);
}

TEST_F(VoiceChatTest, ShortDraggedOutCancelledAndForbiddenRecordingsLeaveNothing) {
    // A 0.8-second hold and a 10-second hold lifted outside the button. Like the cancelled and
    // refused attempts below, neither may leave a row, a file or a request.
    hold(0.8);
    hold(10, true);
    // A call takes the finger away.
    talk().touchDown();
    advance(3);
    // cancelTouch, as when a call takes the finger away, ends the recording without sending.
    talk().cancelTouch();
    runPending();
    EXPECT_FALSE(screen->recordView()->superview());

    // With permission denied, touch-down shows no record view; a notice shows instead.
    platform::AudioSession::shared().setRecordPermission(platform::AudioSession::RecordPermission::Denied);
    talk().touchDown();
    EXPECT_FALSE(screen->recordView()->superview());
    // The parent is told why nothing records.
    std::shared_ptr<platform::NoticeView> notice;
    // The last NoticeView among the screen view's subviews is taken as the one on show.
    for (const auto& view : screen->view()->subviews())
        if (auto shown = std::dynamic_pointer_cast<platform::NoticeView>(view))
            notice = shown;
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), RootMessageViewVC::kMicrophoneRefusedNotice);
    // Holding and lifting after the refusal still records nothing.
    advance(3);
    talk().touchUp();
    runPending();

    EXPECT_TRUE(screen->messageDatas().empty());
    EXPECT_TRUE(chatBufferFiles().empty());
    EXPECT_EQ(server.requestCount(), 0u);

    // After all that the next recording works.
    platform::AudioSession::shared().setRecordPermission(platform::AudioSession::RecordPermission::Granted);
    // 1.9 seconds is stored as length 1, the same truncation that turns 2.4 into 2.
    hold(1.9);
    ASSERT_EQ(screen->messageDatas().size(), 1u);
    EXPECT_EQ(screen->messageDatas()[0]->length, 1u);
}

TEST_F(VoiceChatTest, DraggingOutWarnsAndComingBackRestoresTheHint) {
    talk().touchDown();
    // Leaving the button switches the hint to the release-to-cancel text. Coming back restores the
    // slide-up hint, and the lift then sends as usual.
    talk().dragExit();
    EXPECT_EQ(screen->recordView()->hint(), "松开手指，取消发送");
    talk().dragEnter();
    EXPECT_EQ(screen->recordView()->hint(), "手指上滑，取消发送");
    advance(2);
    talk().touchUp();
    runPending();
    EXPECT_EQ(screen->messageDatas().size(), 1u);
}

TEST_F(VoiceChatTest, AReceivedVoiceIsDownloadedOnceThenPlaysFromTheChatBuffer) {
    // The test server reads the path decoded.
    serveVoice("/vlo2/upload/a b.amr", amrOfSeconds(3));
    // The pushed path has no leading slash; the request path shows that one is added under the
    // /vlo2 base.
    receiveVoice("upload/a b.amr");
    press(0);
    ASSERT_TRUE(waitUntil([&] { return RecordingManager::shared().isPlaying(); }));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/vlo2/upload/a b.amr");
    // After the download, the row's voiceUrl is replaced by a local buffer file, which localFile
    // accepts unchanged.
    const std::string local = screen->messageDatas()[0]->voiceUrl;
    EXPECT_EQ(ChatVoiceFiles::localFile(local), std::optional(std::filesystem::path(local)));
    EXPECT_TRUE(voiceCell(0)->isAnimating());
    MessageDao dao;
    // The stored row carries the local path too.
    EXPECT_EQ(dao.getMessageCountBySn("SN1", 0).at(0).voiceUrl, local);

    // 3.1 seconds passes the 3-second voice, so the animation stops. The next press plays the
    // local file and the server still counts one request.
    advance(3.1);
    EXPECT_FALSE(voiceCell(0)->isAnimating());
    press(0);
    EXPECT_TRUE(RecordingManager::shared().isPlaying());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(VoiceChatTest, ATapWhileTheVoiceDownloadsWaitsForThatDownload) {
    serveVoice("/vlo2/upload/v.amr", amrOfSeconds(2));
    // This path has a leading slash; serverPath gives /upload/v.amr with or without it.
    receiveVoice("/upload/v.amr");
    runPending();
    // The row is drawn, as a finger sees it.
    voiceCell(0)->rootView()->layoutIfNeeded();
    // Drops earlier events so the count below sees only playback.
    events();
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    // Holding the gate keeps the HTTP reply from reaching the app, so both taps fall inside the
    // one download.
    gate.setHolding(true);
    support::tapThroughWindow(*voiceCell(0)->textView);
    // The second tap must wait on the first download rather than start another.
    support::tapThroughWindow(*voiceCell(0)->textView);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(RecordingManager::shared().isPlaying());

    gate.setHolding(false);
    // Once the client has nothing pending, runPending delivers the completion that starts
    // playback.
    ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 0; }));
    runPending();
    EXPECT_TRUE(RecordingManager::shared().isPlaying());
    EXPECT_EQ(server.requestCount(), 1u);
    std::multiset<std::string> extensions;
    for (const auto& file : chatBufferFiles())
        extensions.insert(file.extension().string());
    // Exactly one AMR and one WAV made from it for playback; a second download or decode would add
    // files.
    EXPECT_EQ(extensions, (std::multiset<std::string>{".amr", ".wav"}));
    const auto played = events();
    // Two taps give one 'playing ' event.
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const std::string& event) { return event.starts_with("playing "); }),
              1);
}

// A flick of the chat that starts on a voice bubble scrolls the chat and plays nothing: the chat holds the
// touch back from the bubble until the finger rested. A tap on the bubble still plays it.
TEST_F(VoiceChatTest, AFlickStartingOnABubbleScrollsAndPlaysNothing) {
    serveVoice("/vlo2/upload/v.amr", amrOfSeconds(2));
    // Twelve rows make the chat tall enough to scroll.
    for (int i = 0; i < 12; ++i)
        receiveVoice("/upload/v.amr");
    runPending();
    kit::TableView& chat = *screen->chatView();
    chat.setContentOffset({0, 0});
    chat.rootView()->layoutIfNeeded();
    auto* window = dynamic_cast<kit::Window*>(chat.rootView());
    ASSERT_TRUE(window);
    const kit::View& bubble = *voiceCell(0)->textView;
    // The bubble's center converted to window coordinates, where the finger works.
    const kit::Point on = bubble.convertPoint({bubble.bounds().midX(), bubble.bounds().midY()}, nullptr);
    support::WindowFinger finger(*window);
    finger.down(on);
    // A 60-point move upward within 0.05 seconds moves the finger before it has rested, so the
    // chat keeps the touch and scrolls.
    finger.moveTo({on.x, on.y - 60}, 0.05);
    finger.up();
    // Gives the flick's scroll time to settle before the checks.
    advance(1);
    EXPECT_GT(chat.contentOffset().y, 0) << "the chat scrolled";
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(RecordingManager::shared().isPlaying());

    // Scrolling back puts the same bubble under the tap point again.
    chat.setContentOffset({0, 0});
    chat.rootView()->layoutIfNeeded();
    finger.tap(on);
    ASSERT_TRUE(waitUntil([&] { return RecordingManager::shared().isPlaying(); }));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(VoiceChatTest, ADownloadThatIsNoAmrIsNotKeptAndTheNextTapTriesAgain) {
    // An HTML body is no AMR. The file is dropped, the row keeps its server path and nothing
    // plays.
    serveVoice("/vlo2/upload/v.amr", "<html>404</html>", "text/html");
    receiveVoice("/upload/v.amr");
    press(0);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return chatBufferFiles().empty(); }));
    runPending();
    EXPECT_EQ(screen->messageDatas()[0]->voiceUrl, "/upload/v.amr");
    EXPECT_FALSE(RecordingManager::shared().isPlaying());

    // The same path scripted again with a valid AMR: the next press downloads again, making two
    // requests in all.
    serveVoice("/vlo2/upload/v.amr", amrOfSeconds(1));
    press(0);
    ASSERT_TRUE(waitUntil([&] { return RecordingManager::shared().isPlaying(); }));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(VoiceChatTest, HostileVoicePathsNeverTouchAFileOutsideTheChatBuffer) {
    const auto database = home.path() / "Documents" / "lumvo.db";
    const auto databaseBefore = kit::readWholeFile(database);
    const auto outside = home.path() / "secret.amr";
    // A valid one-second AMR outside the buffer, so opening the path locally would play something.
    std::ofstream(outside) << amrOfSeconds(1);
    const std::string folder = RecordingManager::chatBufferFolder().string();
    // An absolute file outside the buffer, an escape upward from the buffer, the database and a
    // system file.
    for (const std::string& hostile :
         {outside.string(), folder + "/../../../secret.amr", database.string(), std::string("/etc/passwd")}) {
        receiveVoice(hostile);
    }
    // Every download gets a JSON body, which is no AMR, so nothing is kept or played.
    server.setDefaultReply(support::ScriptedReply::json("{}"));
    for (std::size_t row = 0; row < 4; ++row)
        press(row);
    // The first two name one server file: the second tap waits for that download.
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(waitUntil([&] { return chatBufferFiles().empty(); }));
    runPending();
    std::set<std::string> paths;
    for (const auto& request : server.requests())
        paths.insert(request.path);
    const std::string root = home.path().string();
    // Each hostile path goes to the server as a path under /vlo2 instead of being opened locally.
    // The escape path normalizes to the same server file as the first.
    EXPECT_EQ(paths, (std::set<std::string>{"/vlo2" + root + "/secret.amr",
                                            "/vlo2" + root + "/Documents/lumvo.db", "/vlo2/etc/passwd"}));
    // No WAV appears beside any of the local files these paths name.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "secret.wav"));
    EXPECT_FALSE(std::filesystem::exists(database.parent_path() / "lumvo.wav"));
    EXPECT_FALSE(std::filesystem::exists("/etc/passwd.wav"));
    EXPECT_FALSE(RecordingManager::shared().isPlaying());
}

TEST_F(VoiceChatTest, AnOwnVoiceWhoseFileIsGoneIsNeverAskedOfTheServer) {
    hold(2);
    ASSERT_EQ(screen->messageDatas().size(), 1u);
    ASSERT_TRUE(server.waitForRequests(1));
    // Deleting the recorded file leaves the row pointing at a missing buffer file.
    std::filesystem::remove(screen->messageDatas()[0]->voiceUrl);
    press(0);
    runPending();
    // The one request is the upload: the press asks nothing of the server and plays nothing.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(RecordingManager::shared().isPlaying());
}

// A home folder copied elsewhere: the stored path names the old place, the file lies in this chat buffer.
TEST_F(VoiceChatTest, AnOwnVoiceRecordedInAHomeSinceMovedPlaysFromThisChatBuffer) {
    hold(2);
    ASSERT_EQ(screen->messageDatas().size(), 1u);
    ASSERT_TRUE(server.waitForRequests(1));
    auto& message = *screen->messageDatas()[0];
    const std::filesystem::path recorded = message.voiceUrl;
    // Same file name under an old home's chat buffer. The press plays the file of that name in
    // this buffer.
    message.voiceUrl = ("/old/home/Library/appdata/chatbuffer" / recorded.filename()).string();
    press(0);
    ASSERT_TRUE(waitUntil([&] { return RecordingManager::shared().isPlaying(); }));
    EXPECT_EQ(server.requestCount(), 1u) << "never asked of the server";

    // A path of the same name that never lay in a chat buffer names another file: it is not played.
    RecordingManager::shared().stopPlaying();
    // Same file name under a server-style folder: it is not taken as a buffer file, so nothing
    // plays.
    message.voiceUrl = ("/upload/voice" / recorded.filename()).string();
    press(0);
    runPending();
    EXPECT_FALSE(RecordingManager::shared().isPlaying());
}

TEST_F(VoiceChatTest, OneMessagePlaysAtATimeAndTheSensorRoutesTheSound) {
    hold(2);
    hold(3);
    ASSERT_EQ(screen->messageDatas().size(), 2u);
    events();
    press(0);
    EXPECT_TRUE(voiceCell(0)->isAnimating());
    // Pressing the second row stops the first, so one row animates at a time.
    press(1);
    EXPECT_FALSE(voiceCell(0)->isAnimating());
    EXPECT_TRUE(voiceCell(1)->isAnimating());
    // Playback turns proximity monitoring on.
    EXPECT_TRUE(platform::ProximitySensor::shared().isMonitoringEnabled());

    // Near the ear the session switches to play-and-record; away from it, back to playback.
    platform::ProximitySensor::shared().sense(true);
    EXPECT_EQ(platform::AudioSession::shared().category(), platform::AudioSession::Category::PlayAndRecord);
    platform::ProximitySensor::shared().sense(false);
    EXPECT_EQ(platform::AudioSession::shared().category(), platform::AudioSession::Category::Playback);
    EXPECT_FALSE(platform::ProximitySensor::shared().isMonitoringEnabled());

    // Events name the WAV beside each AMR, the file that is actually played.
    const std::string first =
        std::filesystem::path(screen->messageDatas()[0]->voiceUrl).replace_extension("wav");
    const std::string second =
        std::filesystem::path(screen->messageDatas()[1]->voiceUrl).replace_extension("wav");
    EXPECT_EQ(events(), (std::vector<std::string>{"proximity monitoring on", "playing " + first,
                                                  "playback stopped " + first, "playing " + second,
                                                  "audio category play-and-record", "audio category playback",
                                                  "proximity monitoring off"}));
    // The 3-second second message ends after advance(3) and reports 'ended'. The first, cut off by
    // the second press, reported 'stopped'.
    advance(3);
    EXPECT_FALSE(voiceCell(1)->isAnimating());
    EXPECT_EQ(events(), std::vector<std::string>{"playback ended " + second});
}

TEST(ChatVoiceFilesTest, OnlyPathsInsideTheChatBufferAreLocalAndServerPathsAreEscaped) {
    // Runs without the fixture, so it makes its own home and runtime for chatBufferFolder to
    // resolve inside.
    support::TemporaryHome home;
    kit::Runtime runtime({home.path(), true});
    const std::string folder = RecordingManager::chatBufferFolder().string();
    EXPECT_EQ(ChatVoiceFiles::localFile(folder + "/1.amr"),
              std::optional(std::filesystem::path(folder + "/1.amr")));
    // Dot segments are resolved before the check: /./x/../2.amr becomes /2.amr inside the folder.
    EXPECT_EQ(ChatVoiceFiles::localFile(folder + "/./x/../2.amr"),
              std::optional(std::filesystem::path(folder + "/2.amr")));
    // Rejected: the folder itself, a parent escape, a system path, a relative server path and the
    // empty string.
    for (const std::string& other : {folder, folder + "/../lumvo.db", std::string("/etc/passwd"),
                                     std::string("upload/1.amr"), std::string("")})
        EXPECT_FALSE(ChatVoiceFiles::localFile(other)) << other;
    // Server paths gain a leading slash and percent-escaping. A space becomes %20, and UTF-8
    // bytes, '?', '=' and '#' are escaped too.
    EXPECT_EQ(ChatVoiceFiles::serverPath("upload/a b.amr"), "/upload/a%20b.amr");
    EXPECT_EQ(ChatVoiceFiles::serverPath("/u/语音?x=1#y"), "/u/%E8%AF%AD%E9%9F%B3%3Fx%3D1%23y");
    // Dot segments collapse and cannot climb above the root: /../../etc/./passwd gives
    // /etc/passwd.
    EXPECT_EQ(ChatVoiceFiles::serverPath("/../../etc/./passwd"), "/etc/passwd");
    // Repeated slashes fold into one.
    EXPECT_EQ(ChatVoiceFiles::serverPath("//upload//a.amr"), "/upload/a.amr");
}

TEST_F(VoiceChatTest, OwnWavesFaceTheOtherWay) {
    hold(2);
    receiveVoice("/upload/x.amr");
    // Row 0 is the own recording: its wave sits at x 225, turned by -pi. Row 1, the received one,
    // sits at 62 unturned.
    EXPECT_EQ(voiceCell(0)->sound->frame().x, 225);
    EXPECT_EQ(voiceCell(0)->sound->transform(), kit::Transform::rotated(-std::numbers::pi));
    EXPECT_EQ(voiceCell(1)->sound->frame().x, 62);
    EXPECT_TRUE(voiceCell(1)->sound->transform().isIdentity());
    // The label shows the pushed default of 3 seconds followed by two apostrophes.
    EXPECT_EQ(voiceCell(1)->times->text(), "3''");
}

TEST_F(VoiceChatTest, AVoiceDownloadOverTheCapIsNotKeptAndAnyFileDecodesToAMinuteAtMost) {
    // Over the cap: refused, nothing kept, the row keeps its server path.
    serveVoice("/vlo2/upload/huge.amr",
               std::string(platform::AmrCodec::kMagic) + std::string(WQBaiscApi::kMaxDownloadBytes, '\x7c'));
    receiveVoice("upload/huge.amr");
    // stderr is captured so the progress lines can be counted.
    support::captureStderr();
    press(0);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return chatBufferFiles().empty(); }));
    runPending();
    const std::string logged = support::capturedStderr();
    EXPECT_EQ(screen->messageDatas()[0]->voiceUrl, "upload/huge.amr");
    EXPECT_FALSE(RecordingManager::shared().isPlaying());
    // Progress is logged by the tenth ("%f" lines such as "0.312500"), not by the chunk.
    std::size_t progressLines = 0;
    std::istringstream lines(logged);
    for (std::string line; std::getline(lines, line);)
        if (line.size() == 8 && line[1] == '.' && line.find_first_not_of("0123456789.") == std::string::npos)
            ++progressLines;
    EXPECT_GT(progressLines, 0u);
    // At most 11 lines, one per tenth from 0.0 to 1.0; a line per chunk of a body this size would
    // be far more.
    EXPECT_LE(progressLines, 11u) << logged;

    // Under the cap, hours of "no data" frames play as the longest message, no longer.
    serveVoice("/vlo2/upload/long.amr", std::string(platform::AmrCodec::kMagic) +
                                            std::string(WQBaiscApi::kMaxDownloadBytes / 2, '\x7c'));
    receiveVoice("upload/long.amr");
    press(1);
    ASSERT_TRUE(waitUntil([&] { return RecordingManager::shared().isPlaying(); }));
    std::filesystem::path wav = screen->messageDatas()[1]->voiceUrl;
    wav.replace_extension("wav");
    // However many frames the file holds, the WAV made from it is clamped to 60 seconds.
    EXPECT_EQ(platform::WavFile::duration(wav), std::optional(60.0));
}

TEST_F(VoiceChatTest, AHoldOfMoreThanAMinuteIsSentAtTheMinute) {
    talk().touchDown();
    // The finger is still down after 61 seconds. The recording stops at the minute and sends
    // itself with length 60.
    advance(61);
    runPending();
    ASSERT_EQ(screen->messageDatas().size(), 1u);
    EXPECT_EQ(screen->messageDatas()[0]->length, 60u);
    EXPECT_FALSE(screen->recordView()->superview());
    // Lifting the finger afterwards sends nothing more.
    talk().touchUp();
    runPending();
    EXPECT_EQ(screen->messageDatas().size(), 1u);
    EXPECT_EQ(chatBufferFiles().size(), 1u);
}

} // namespace
