// The chat against what a hostile server, push or stored file may hand it.
#include "chat/HomeScreenTest.h"
#include "support/CapturedStderr.h"
#include "support/PeakMemory.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fstream>
#include <limits>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Json = kit::Json;

// Counts how often each text is measured.
class CountingMeasurer : public kit::FixedWidthTextMeasurer {
public:
    // Counts every call by its exact text before measuring as the base class does, so tests can
    // tell how often a row's text was laid out.
    kit::MeasuredText measure(const std::string& text, const kit::Font& font,
                              double maxWidth = kUnlimited) const override {
        ++counts[text];
        return FixedWidthTextMeasurer::measure(text, font, maxWidth);
    }
    // Mutable because measure is const.
    mutable std::map<std::string, int> counts;
};

class HostileChatTest : public chattest::HomeScreenTest {
protected:
    // Runs after HomeScreenTest's constructor, so this replaces the fixed-width measurer installed
    // there, while giving the same sizes through the base class.
    HostileChatTest() { runtime.setTextMeasurer(measurer); }
    // The same Documents/lumvo.db path under the test home that MessageDaoTest uses.
    std::filesystem::path databasePath() const { return home.path() / "Documents" / "lumvo.db"; }

    std::shared_ptr<CountingMeasurer> measurer = std::make_shared<CountingMeasurer>();
};

TEST_F(HostileChatTest, AHugePushedTextIsClippedAndNoRowIsMeasuredAgainUnchanged) {
    signIn({"SN1"});
    auto screen = launch();
    ASSERT_TRUE(screen);
    std::string huge;
    // 10000 repetitions of one multi-byte character.
    for (int i = 0; i < 10000; ++i)
        huge += "字";
    pushMessage("14", {{"senderid", "99"}, {"message", huge}, {"equipmentId", "SN1"}});
    std::string kept;
    // kept repeats the character kMaxTextLength times, so the expected clip is counted in
    // characters, not in bytes.
    for (std::size_t i = 0; i < Message::kMaxTextLength; ++i)
        kept += "字";
    ASSERT_EQ(screen->messageDatas().size(), 1u);
    EXPECT_EQ(screen->messageDatas()[0]->messageTxt, kept);
    // The stored row holds the clipped text too, not only the screen's row.
    EXPECT_EQ(MessageDao().getMessageCountBySn("SN1", 0).at(0).messageTxt, kept);

    // Taken after arrival; each of the three later pushes reloads the rows.
    const int measuredOnArrival = measurer->counts[kept];
    for (const char* text : {"一", "二", "三"})
        pushMessage("14", {{"senderid", "99"}, {"message", text}, {"equipmentId", "SN1"}});
    EXPECT_EQ(screen->messageDatas().size(), 4u);
    // Each reload asks every row's height and lays out the rows on screen: the unchanged row is not
    // measured again.
    EXPECT_GT(measuredOnArrival, 0);
    // Equality after three reloads shows that the unchanged row was not measured even once more.
    EXPECT_EQ(measurer->counts[kept], measuredOnArrival);
    EXPECT_GT(measurer->counts["三"], 0);
}

TEST_F(HostileChatTest, ADamagedHistoryIsKeptAsideAndTheChatSaysItStartsAnew) {
    signIn({"SN1"});
    std::filesystem::create_directories(databasePath().parent_path());
    // 3000 'x' bytes with no SQLite header, so opening the file finds it damaged.
    std::ofstream(databasePath()) << std::string(3000, 'x');
    // Keeps the logged reset out of the test output; the captured text is thrown away.
    support::captureStderr();
    auto screen = launch();
    support::capturedStderr();
    ASSERT_TRUE(screen);
    EXPECT_EQ(topToast(*screen), "聊天记录已损坏，已重新开始记录");
    EXPECT_TRUE(std::filesystem::exists(databasePath().string() + ".damaged"));

    pushMessage("14", {{"senderid", "99"}, {"message", "新的"}, {"equipmentId", "SN1"}});
    // The one-argument overload returns a count; 1 means the new store holds only the new message.
    EXPECT_EQ(MessageDao().getMessageCountBySn("SN1"), 1u);
}

TEST_F(HostileChatTest, StoredTimesAtTheEndsOfTheRangeAreLabelledWithoutOverflow) {
    signIn({"SN1"});
    MessageDao dao;
    // The smallest, zero and largest int64 times, so the labelling must handle both ends of the
    // range.
    for (std::int64_t time : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                              std::numeric_limits<std::int64_t>::max()}) {
        Message message;
        message.direct = Message::kReceivedText;
        message.equipmentId = "SN1";
        message.sendTime = time;
        dao.createMessage(message);
    }
    auto screen = launch();
    ASSERT_TRUE(screen);
    std::vector<std::optional<std::string>> labels;
    for (const auto& message : screen->messageDatas())
        labels.push_back(message->showTime);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_TRUE(labels[0] && labels[1] && labels[2]);
    // The row stored at the int64 maximum comes last, because the screen's rows run oldest first.
    EXPECT_EQ(labels[2], std::optional<std::string>("刚刚"));
}

// Rows kept by a version that stored received texts whole: the chat launches reading each text only as far
// as it keeps it, not the texts' megabytes.
TEST_F(HostileChatTest, StoredTextsOfMegabytesAreReadOnlyAsFarAsTheChatKeepsThem) {
    constexpr int kRows = 3;
    // 16 MiB per text; three rows with two such texts each make 96 MiB stored.
    constexpr int kTextBytes = 16 << 20;
    signIn({"SN1"});
    // Written by another process, so that this one's peak memory is the chat's alone.
    const pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        // The dao creates the file and its table first, because the raw open below uses
        // OPEN_READWRITE without OPEN_CREATE.
        MessageDao dao;
        SQLite::Database file(databasePath().string(), SQLite::OPEN_READWRITE);
        for (int i = 0; i < kRows; ++i)
            file.exec(
                "INSERT INTO message(watchid, msg, msgTime, direct, `from`) VALUES ('SN1', printf('%.*c', " +
                std::to_string(kTextBytes) + ", 'x'), " + std::to_string(i) + ", 2, printf('%.*c', " +
                std::to_string(kTextBytes) + ", 'y'))");
        // Each exec commits on its own, so ending with _exit, without destroying `file`, loses
        // nothing written.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    // The parent goes on only if the child exited normally with status 0.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::uint64_t peakBefore = support::peakResidentBytes();
    auto screen = launch();
    ASSERT_TRUE(screen);
    // Peak resident size never decreases, so the difference is not negative; reading all six texts
    // whole would add far more than the 32 MiB bound.
    EXPECT_LT(support::peakResidentBytes() - peakBefore, std::uint64_t{32} << 20);
    ASSERT_EQ(screen->messageDatas().size(), static_cast<std::size_t>(kRows));
    for (const auto& message : screen->messageDatas()) {
        EXPECT_EQ(message->messageTxt, std::string(Message::kMaxTextLength, 'x'));
        // Both msg and `from` are clipped to kMaxTextLength.
        EXPECT_EQ(message->from, std::string(Message::kMaxTextLength, 'y'));
    }
}

} // namespace
