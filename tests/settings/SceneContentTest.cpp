/*
 * Checks the text form of a scene record: how its start, end, name and days are read out, how it
 * is built from a name, two times and a day code, and how a sleep scene is recognised. It also
 * checks how SceneCheck refuses an edited scene whose times clash with another record, or that
 * would add a second sleep scene. A content holds a start "HHMM", an end "HHMM", seven pairs of
 * day number and on flag, then "_" and the name. A sleep scene that crosses midnight holds two
 * such time parts joined by ",".
 */
#include "settings/SceneContent.h"

#include "settings/SceneCheck.h"

#include <gtest/gtest.h>

namespace {

// A two-segment sleep record: 21:00 to 23:59 and 00:00 to 07:30, every day. Read as a whole it
// spans 21:00 to 07:30, taking the start of its first part and the end of its second.
constexpr const char* kSleepContent = "2100235911213141516171,0000073011213141516171_睡觉";

// Builds a record with only the id and content fields that SceneCheck reads.
kit::Json record(const std::string& id, const std::string& content) {
    return {{"settingid", id}, {"settingcontent", content}};
}

// Positions count characters, and only a 48-character content with "," at 22 has two segments.
TEST(SceneContentTest, RowsReadFromOneAndTwoSegmentsLongNamesAndShortContents) {
    struct Case {
        std::string content;
        std::string start, end, name, days;
        bool twoSegments;
    };
    // Twenty-six characters of three UTF-8 bytes each, so substr(0, 25 * 3) below keeps 25 whole
    // characters and gives a 48-character content.
    const std::string longName = "上课上课上课上课上课上课上课上课上课上课上课上课上课";
    // Contents too short to hold both times leave an empty hour or minute beside the ":". For
    // "09001" the end is "1:", and "" gives ":" for both times. In all three the name and days are
    // empty.
    for (const Case& c : std::vector<Case>{
             {"0900113011213141516070_上课(上午)", "09:00", "11:30", "上课(上午)", "周一,周二,周三,周四,周五",
              false},
             {kSleepContent, "21:00", "07:30", "睡觉", "周一,周二,周三,周四,周五,周六,周日", true},
             {"1300150010203040506171_" + longName, "13:00", "15:00", longName, "周六,周日", false},
             // 48 characters, but no "," at 22: one segment.
             {"1300150010203040506171_" + longName.substr(0, 25 * 3), "13:00", "15:00",
              longName.substr(0, 25 * 3), "周六,周日", false},
             {"0900", "09:00", ":", "", "", false},
             {"09001", "09:00", "1:", "", "", false},
             {"", ":", ":", "", "", false},
         }) {
        SCOPED_TRACE(c.content);
        const SceneContent scene = SceneContent::read(c.content);
        EXPECT_EQ(scene.startTime, c.start);
        EXPECT_EQ(scene.endTime, c.end);
        EXPECT_EQ(scene.name, c.name);
        EXPECT_EQ(WeekDays::daysText(scene.days, false), c.days);
        EXPECT_EQ(scene.twoSegments, c.twoSegments);
    }
}

TEST(SceneContentTest, OnlyASleepEndingBeforeNoonTakesTwoSegments) {
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* content;
    };
    // 13:00 to 12:00 ends at noon, not before it, so it stays one segment even under the sleep
    // name. Another name from 21:00 to 07:30 also stays one segment.
    for (const Case& c : std::vector<Case>{
             {"睡觉", "21:00", "07:30", kSleepContent},
             {"睡觉", "13:00", "12:00", "1300120011213141516171_睡觉"},
             {"上课(下午)", "21:00", "07:30", "2100073011213141516171_上课(下午)"},
         }) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(SceneContent::build(c.name, c.start, c.end, WeekDays::kEveryDayCode), c.content);
    }
    EXPECT_TRUE(SceneContent::namesSleep(kSleepContent));
    EXPECT_FALSE(SceneContent::namesSleep("1300120011213141516171_睡觉"));
    // Neither one segment named 睡觉 nor two segments under another name count as sleep.
    EXPECT_FALSE(SceneContent::namesSleep("2100235911213141516171,0000073011213141516171_上课"));
}

TEST(SceneCheckTest, TimesOverlapAsTextsAndOneSleepSceneIsAllowed) {
    // Record 1 is 10:00 to 12:00, record 2 is 07:00 to 09:00, and record 4 is too short to read;
    // no case below is refused because of record 4.
    const std::vector<kit::Json> records{record("1", "1000120011213141516070_上课(上午)"),
                                         record("2", "0700090010203040506171_上课(上午)"),
                                         record("3", kSleepContent), record("4", "12")};
    struct Case {
        const char* editedId;
        const char* name;
        const char* start;
        const char* end;
        std::optional<std::string_view> refusal;
    };
    // 09:00 to 11:30 runs into record 1 on any days. 09:00 to 10:00 only touches record 2's end
    // and record 1's start, so it passes. 22:00 to 23:00 falls inside the sleep record's first
    // part. A new sleep scene is refused while record 3 holds one, but record 3 itself may change
    // its times.
    for (const Case& c : std::vector<Case>{
             // Days are not compared.
             {"9", "上课(上午)", "09:00", "11:30", SceneCheck::kTimeConflict},
             // Touching times pass.
             {"9", "上课(上午)", "09:00", "10:00", std::nullopt},
             {"9", "上课(下午)", "14:00", "16:30", std::nullopt},
             // The record edited is not compared with itself.
             {"1", "上课(上午)", "10:30", "11:00", std::nullopt},
             // A two-segment record runs from its start to 23:59.
             {"9", "上课(下午)", "22:00", "23:00", SceneCheck::kTimeConflict},
             {"9", "睡觉", "21:00", "07:30", SceneCheck::kSleepTaken},
             {"3", "睡觉", "20:00", "06:30", std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.editedId) + " " + c.start + "-" + c.end);
        // The refusal returns an owned string, so the expected string_view is copied into an
        // optional string to compare.
        const auto refusal = SceneCheck::refusal(records, c.editedId, c.name, c.start, c.end);
        EXPECT_EQ(refusal, c.refusal ? std::optional<std::string>(*c.refusal) : std::nullopt);
    }
}

} // namespace
