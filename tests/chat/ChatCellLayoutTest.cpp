/*
 * Tests the chat row frame models, with a measurer that makes every glyph 14 points square so each
 * expected frame can be worked out by hand. Each model takes a message through setMessage and
 * exposes its time, name, avatar and bubble frames and its cell height. The cases cover text rows
 * for both directions, the time label pushing a row down, and voice bubbles sized from the
 * duration up to a cap. They also cover a long sender name laid out and drawn on two lines, avatar
 * codes mapped to images, and the relative time text of a timestamp.
 */
#include "chat/ChatMessageCell.h"
#include "chat/MessageTimeText.h"
#include "chat/TxtCellFrameModel.h"
#include "chat/TxtMessageCell.h"
#include "chat/YinCellFrameModel.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "support/DrawnGlyphs.h"
#include "support/ManualRuntime.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

// Every character 14 points wide and 14 high in the 14-point font: ten characters make 140 points.
class ChatCellLayoutTest : public support::ManualRuntimeTest {
protected:
    // Installed on the runtime, so every layout made in these tests measures with it.
    ChatCellLayoutTest() { runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>()); }

    // from is always filled, so received rows have a name to lay out. length is only read by voice
    // rows.
    static std::shared_ptr<Message> message(unsigned direct, std::string text = {}, unsigned length = 0) {
        auto result = std::make_shared<Message>();
        result->direct = direct;
        result->messageTxt = std::move(text);
        result->length = length;
        result->from = "奶奶";
        return result;
    }
    // setMessage alone produces all the frames read back by the tests.
    template <class Model> static std::shared_ptr<Model> layOut(std::shared_ptr<Message> shown) {
        auto model = std::make_shared<Model>();
        model->setMessage(std::move(shown));
        return model;
    }
};

TEST_F(ChatCellLayoutTest, TextRowsOnBothSidesForShortLongAndChineseText) {
    struct Case {
        const char* name;
        unsigned direct;
        std::string text;
        Rect name_;
        Rect bubble;
        double height;
    };
    const Case cases[] = {
        // Two characters of the other side: name right of the avatar, bubble under it.
        {"received two", Message::kReceivedText, "hi", {70, 5, 28, 14}, {60, 19, 58, 44}, 70},
        {"received Chinese", Message::kReceivedText, "你好吗", {70, 5, 28, 14}, {60, 19, 72, 44}, 70},
        // Own text: no name, the bubble ends 5 points left of the avatar (W - 60).
        {"own short", Message::kSentText, "ok", {}, {202, 10, 58, 44}, 65},
        // 200 characters wrap at 150 points (10 per line, 20 lines): at most 180 wide.
        {"own long", Message::kSentText, std::string(200, 'x'), {}, {90, 10, 170, 310}, 325},
    };
    for (const Case& c : cases) {
        const auto model = layOut<TxtCellFrameModel>(message(c.direct, c.text));
        EXPECT_EQ(model->timeFrame(), Rect{}) << c.name;
        EXPECT_EQ(model->nameFrame(), c.name_) << c.name;
        EXPECT_EQ(model->textFrame(), c.bubble) << c.name;
        // Nothing of a row's bubble passes x = 260, 5 points left of the avatar at 265.
        EXPECT_LE(model->textFrame().maxX(), 260) << c.name;
        EXPECT_DOUBLE_EQ(model->cellHeght(), c.height) << c.name;
    }
}

TEST_F(ChatCellLayoutTest, TheTimeLabelIsCentredAboveAndPushesTheRowDown) {
    auto shown = message(Message::kSentText, "ok");
    shown->showTime = "刚刚";
    const auto model = layOut<TxtCellFrameModel>(shown);
    // The time row shifts everything down 24 points: the avatar moves from y 10 to 34, the bubble
    // too, and the height grows from 65 to 89.
    EXPECT_EQ(model->timeFrame(), (Rect{146, 2, 36, 22}));
    EXPECT_EQ(model->iconFrame(), (Rect{265, 34, 50, 50}));
    EXPECT_EQ(model->textFrame(), (Rect{202, 34, 58, 44}));
    EXPECT_DOUBLE_EQ(model->cellHeght(), 89);
}

TEST_F(ChatCellLayoutTest, VoiceBubblesGrowWithTheDurationAndStopGrowing) {
    struct Case {
        unsigned direct;
        unsigned length;
        Rect bubble;
    };
    const Case cases[] = {
        {Message::kSentVoice, 0, {320 - (14 + 30 + 60), 15, 44, 44}},
        {Message::kSentVoice, 9, {320 - (140 + 30 + 60), 15, 170, 44}},
        {Message::kReceivedVoice, 1, {60, 24, 58, 44}},
        // Fifteen characters wrap onto a second line.
        {Message::kReceivedVoice, 14, {60, 24, 170, 58}},
        // Any longer duration measures the 61 characters of the cap: seven lines.
        {Message::kReceivedVoice, 4000000000u, {60, 24, 170, 128}},
    };
    for (const Case& c : cases) {
        const auto model = layOut<YinCellFrameModel>(message(c.direct, "", c.length));
        EXPECT_EQ(model->textFrame(), c.bubble) << c.length;
    }
    EXPECT_EQ(YinCellFrameModel::bubbleText(0), "好");
    EXPECT_EQ(YinCellFrameModel::bubbleText(1), "好好");
}

// No fixed-width measurer here, so the check is relative to the label's actual font size.
class ChatSenderNameTest : public support::ManualRuntimeTest {};

// A sender's name too long for one line is laid out two lines high, and both lines are drawn.
TEST_F(ChatSenderNameTest, ALongSendersNameDrawsAllItsLines) {
    auto shown = std::make_shared<Message>();
    shown->direct = Message::kReceivedText;
    shown->messageTxt = "好";
    shown->from = "一位名字很长很长的家长用户的爸爸";
    auto model = std::make_shared<TxtCellFrameModel>();
    model->setMessage(shown);
    TxtMessageCell cell;
    cell.setCellFrame(model);
    const double font = cell.nameLabel->font().pointSize();
    // The frame must first be over one and a half lines high; only then does the drawn-height
    // check mean anything.
    ASSERT_GT(model->nameFrame().height, 1.5 * font);
    EXPECT_GT(support::drawnGlyphs(*cell.nameLabel).height, 1.5 * font);
}

// Only the bare codes "0" to "6" pick their own image. An empty string, a URL, "7" or a
// zero-padded "01" all fall back to code 0.
TEST(ChatMessageCellTest, AvatarCodesZeroToSixHaveTheirImageAndAnythingElseCodeZero) {
    for (const char* code : {"0", "3", "6"})
        EXPECT_EQ(ChatMessageCell::numOfHeaderByUrl(code), std::string("relationship_type_") + code);
    for (const char* other : {"7", "", "http://x/a.png", "01"})
        EXPECT_EQ(ChatMessageCell::numOfHeaderByUrl(other), "relationship_type_0") << other;
}

TEST(MessageTimeTextTest, BandsOfMinutesHoursDaysDatesAndYears) {
    // Dates are printed in local time, so the zone is pinned for the date cases.
    support::ScopedTimeZone zone("Asia/Shanghai");
    const std::int64_t now = 1700000000; // 2023-11-15 06:13:20 in Shanghai
    struct Case {
        std::int64_t age;
        const char* text;
    };
    // Ages under 60 s, including a negative one, read as just now. Then come minutes, hours and
    // days up to 29. From 2592000 s (30 days) a date is shown, until 31536000 s (365 days)
    // switches to years. 100000000 s is about 3.17 years and prints 3.
    for (const Case& c : {Case{-30, "刚刚"}, Case{0, "刚刚"}, Case{59, "刚刚"}, Case{60, "1分钟前"},
                          Case{3599, "59分钟前"}, Case{3600, "1小时前"}, Case{86399, "23小时前"},
                          Case{86400, "1天前"}, Case{2591999, "29天前"}, Case{2592000, "2023-10-16"},
                          Case{31535999, "2022-11-15"}, Case{31536000, "1年前"}, Case{100000000, "3年前"}})
        EXPECT_EQ(MessageTimeText::describe(now - c.age, now), c.text) << c.age;
}

} // namespace
