/*
 * Checks the content strings of the other setting types and the helpers they share: character-wise
 * indexing of UTF-8 text, week-day codes and their text, and quiet times, alarms and family
 * numbers built and read back. It also covers malformed quiet times being refused, short contents
 * read as far as they go, and raw record fields read whatever JSON type they arrive as. Builders
 * take "HH:mm" times and drop the colon; readers put it back.
 */
#include "settings/AlarmContent.h"
#include "settings/CharacterText.h"
#include "settings/FamilyNumberContent.h"
#include "settings/QuietTimeContent.h"
#include "settings/SettingRecord.h"
#include "settings/WeekDays.h"

#include <gtest/gtest.h>

namespace {

// Flags run Monday to Sunday. kMondayToFriday matches the code "11213141516070", where each pair
// is a day number followed by its on flag.
constexpr WeekDays::Flags kMondayToFriday{true, true, true, true, true, false, false};
constexpr WeekDays::Flags kWeekend{false, false, false, false, false, true, true};
constexpr WeekDays::Flags kNoDay{};

TEST(CharacterTextTest, IndexesChineseByCharactersAndKeepsStrayBytes) {
    const CharacterText text("ab_上课(上午)");
    // Nine characters (a, b, _, 上, 课, (, 上, 午, )): size counts characters, not the three bytes
    // each Chinese one takes.
    EXPECT_EQ(text.size(), 9u);
    EXPECT_EQ(text.at(3), "上");
    EXPECT_EQ(text.substring(3), "上课(上午)");
    EXPECT_EQ(text.substring(3, 2), "上课");
    // An index past the end gives an empty string for both substring and at.
    EXPECT_EQ(text.substring(20), "");
    EXPECT_EQ(text.at(20), "");

    // A lone continuation byte and a cut character lose nothing.
    const std::string broken = "\x80x\xe4\xb8";
    EXPECT_EQ(CharacterText(broken).substring(0), broken);
}

TEST(WeekDaysTest, CyclesHaveTheirCodesAndAnyOtherTextIsTheWeekend) {
    EXPECT_EQ(WeekDays::codeOfCycle("周一到周五"), "11213141516070");
    EXPECT_EQ(WeekDays::codeOfCycle("每天"), "11213141516171");
    EXPECT_EQ(WeekDays::codeOfCycle("周末"), "10203040506171");
    // Text naming no known cycle, even a list of days, falls back to the weekend code.
    EXPECT_EQ(WeekDays::codeOfCycle("周一,周三,"), "10203040506171");
    EXPECT_EQ(WeekDays::pairs(kMondayToFriday), WeekDays::kMondayToFridayCode);
    EXPECT_EQ(WeekDays::daysText(kWeekend, false), "周六,周日");
    // Passing true adds a comma after the last day.
    EXPECT_EQ(WeekDays::daysText(kWeekend, true), "周六,周日,");
    EXPECT_EQ(WeekDays::daysText(kNoDay, false), "");
}

// Every record type's content built and read back.
TEST(SettingContentTest, EveryTypeRoundTripsThroughItsBuilderAndReader) {
    struct QuietCase {
        const char* start;
        const char* end;
        WeekDays::Flags days;
        const char* tag;
        const char* content;
    };
    // With no day on, every flag is 0, giving "10203040506070"; 00:00 still fills four digits for
    // each time.
    for (const QuietCase& c : std::vector<QuietCase>{
             {"09:00", "11:30", kMondayToFriday, "上课(上午)", "0900113011213141516070_上课(上午)"},
             {"22:00", "07:00", kWeekend, "睡觉", "2200070010203040506171_睡觉"},
             {"00:00", "00:00", kNoDay, "x", "0000000010203040506070_x"},
         }) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(QuietTimeContent::build(c.start, c.end, c.days, c.tag), c.content);
        const auto read = QuietTimeContent::read(c.content);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->startTime, c.start);
        EXPECT_EQ(read->endTime, c.end);
        EXPECT_EQ(read->days, c.days);
        EXPECT_EQ(read->tag, c.tag);
    }

    struct AlarmCase {
        const char* time;
        std::string_view code;
        const char* label;
        const char* content;
        const char* shownTime;
        const char* days;
    };
    // A time given without a colon, as "2200", goes into the content unchanged and reads back as
    // "22:00". An empty label still leaves the "_" in the content.
    for (const AlarmCase& c : std::vector<AlarmCase>{
             {"07:30", WeekDays::kMondayToFridayCode, "闹钟", "073011213141516070_闹钟", "07:30",
              "周一,周二,周三,周四,周五"},
             {"2200", WeekDays::kWeekendCode, "周末闹钟", "220010203040506171_周末闹钟", "22:00",
              "周六,周日"},
             {"06:05", WeekDays::kEveryDayCode, "", "060511213141516171_", "06:05",
              "周一,周二,周三,周四,周五,周六,周日"},
         }) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(AlarmContent::build(c.time, c.code, c.label), c.content);
        const AlarmContent read = AlarmContent::read(c.content);
        EXPECT_EQ(read.timeText(), c.shownTime);
        EXPECT_EQ(read.weekCode, c.code);
        EXPECT_EQ(read.label, c.label);
        EXPECT_EQ(WeekDays::daysText(read.days, false), c.days);
    }

    // The content is the number, "_" and the role, for each of roles 1 to 3.
    for (int role : {1, 2, 3}) {
        const std::string content = FamilyNumberContent::build("13800138000", role);
        EXPECT_EQ(content, "13800138000_" + std::to_string(role));
        const auto read = FamilyNumberContent::read(content);
        EXPECT_EQ(read.number, "13800138000");
        EXPECT_EQ(read.role, role);
    }
    EXPECT_EQ(FamilyNumberContent::roleName(2), "妈妈");
    // A role with no name gives an empty string.
    EXPECT_EQ(FamilyNumberContent::roleName(7), "");

    EXPECT_EQ(SettingRecord::switchContent(true), "1");
    EXPECT_EQ(SettingRecord::switchContent(false), "0");
    EXPECT_EQ(SettingRecord::volumeContent(2), "2");
}

TEST(SettingContentTest, MalformedQuietTimesAreNotRead) {
    for (const char* content : {
             "090011301121314151607_短",  // 21 characters before "_"
             "0900113011213141516070",    // no "_"
             "0900113011213141516x70_坏", // a flag that is no digit
             "09a0113011213141516070_坏", // a time that is no digit
             "",
             "_",
             "上课上课上课上课上课上课上课上课上课上课上课上课_中文",
         }) {
        SCOPED_TRACE(content);
        EXPECT_FALSE(QuietTimeContent::read(content));
    }
    // The tag ends at a second "_".
    EXPECT_EQ(QuietTimeContent::read("0900113011213141516070_a_b")->tag, "a");
}

TEST(SettingContentTest, ShortAlarmsAndFamilyNumbersShowWhatTheyHold) {
    // "07" holds only the hour, so the time shows "07:" and the label and days are empty.
    const AlarmContent alarm = AlarmContent::read("07");
    EXPECT_EQ(alarm.timeText(), "07:");
    EXPECT_EQ(alarm.label, "");
    EXPECT_EQ(WeekDays::daysText(alarm.days, false), "");
    // After "0730", the code "112" holds one whole pair, "11", which turns Monday on; the lone "2"
    // adds no day.
    EXPECT_EQ(WeekDays::daysText(AlarmContent::read("0730112").days, false), "周一");

    const auto number = FamilyNumberContent::read("1380013");
    EXPECT_EQ(number.number, "1380013");
    // Without "_" the whole content is taken as the number and the role is 0.
    EXPECT_EQ(number.role, 0);
}

TEST(SettingRecordTest, IdsAndStatesReadThroughTheFlatteningRule) {
    // The id is read as text whether the JSON holds a number or a string; null gives "".
    EXPECT_EQ(SettingRecord::id({{"settingid", 11}}), "11");
    EXPECT_EQ(SettingRecord::id({{"settingid", "11"}}), "11");
    EXPECT_EQ(SettingRecord::id({{"settingid", nullptr}}), "");
    // Only "1", 1 or true mark a record active. "0", "2", an object, a missing field or a record
    // that is not an object leave it inactive.
    for (const auto& [record, active] : std::vector<std::pair<kit::Json, bool>>{
             {{{"settinginvalid", "1"}}, true},
             {{{"settinginvalid", 1}}, true},
             {{{"settinginvalid", true}}, true},
             {{{"settinginvalid", "0"}}, false},
             {{{"settinginvalid", "2"}}, false},
             {{{"settinginvalid", kit::Json::object()}}, false},
             {kit::Json::object(), false},
             {kit::Json("1"), false},
         }) {
        EXPECT_EQ(SettingRecord::isActive(record), active) << record.dump();
    }
    // An empty string still counts as content; null does not.
    EXPECT_TRUE(SettingRecord::hasContent({{"settingcontent", ""}}));
    EXPECT_FALSE(SettingRecord::hasContent({{"settingcontent", nullptr}}));
}

} // namespace
