#include "settings/HelpAssist.h"

#include "support/CapturedStderr.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

kit::Json quietTime(const std::string& id, const std::string& content) {
    // Records of settingtype 1 with id and content as given; settinginvalid is "1".
    return {{"settingid", id},
            {"settingtype", "1"},
            {"settingcontent", content},
            {"settinginvalid", "1"},
            {"equipmentId", "SN-1"}};
}

// A content on one day (1 Monday … 7 Sunday) from start to end ("HHmm").
std::string onDay(int day, const std::string& start, const std::string& end, const std::string& tag) {
    // Content is start and end as HHmm, then seven pairs of day number and flag, then "_" and the
    // tag. onDay(2,"0600","0800","甲") gives "0600080010213040506070_甲". Day 0 sets no flag.
    std::string pairs;
    for (int d = 1; d <= 7; ++d)
        pairs += std::to_string(d) + (d == day ? "1" : "0");
    return start + end + pairs + "_" + tag;
}

class HelpAssistTest : public support::ManualRuntimeTest {
protected:
    std::optional<kit::Json> conflict(const std::vector<kit::Json>& listed, const kit::Json& candidate) {
        // The listed records go through parse and the candidate through parseDic, as they would in
        // use.
        return assist.compareHaveTheSameTimeSet(assist.parse(kit::Json(listed)), *assist.parseDic(candidate));
    }

    HelpAssist assist;
};

TEST_F(HelpAssistTest, ParsesTheDisplayFieldsAndOneIntervalPerSetDay) {
    // The content reads 09:00 to 11:30 with days 1 to 5 flagged and days 6 and 7 not. Each day
    // yields a 2.5-hour interval, one kDay after the one before.
    const auto parsed = assist.parseDic(quietTime("11", "0900113011213141516070_上课(上午)"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["tags"], "上课(上午)");
    EXPECT_EQ((*parsed)["startTime"], "09:00");
    EXPECT_EQ((*parsed)["endTime"], "11:30");
    EXPECT_EQ((*parsed)["weeksTxt"], "周一,周二,周三,周四,周五");
    EXPECT_EQ((*parsed)["settingid"], "11");
    EXPECT_EQ((*parsed)["settinginvalid"], "1");
    // The raw content is not kept in the parsed record.
    EXPECT_FALSE(parsed->contains("settingcontent"));
    const kit::Json& weeks = (*parsed)["weeksArray"];
    ASSERT_EQ(weeks.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(weeks[i]["week"], i + 1);
        EXPECT_DOUBLE_EQ(weeks[i]["endInterval"].get<double>() - weeks[i]["startInterval"].get<double>(),
                         2.5 * 3600);
    }
    EXPECT_DOUBLE_EQ(weeks[1]["startInterval"].get<double>() - weeks[0]["startInterval"].get<double>(),
                     HelpAssist::kDay);

    // With every flag 0 the record still parses, but with no days text and no intervals.
    const auto none = assist.parseDic(quietTime("12", "0800090010203040506070_空"));
    EXPECT_EQ((*none)["weeksTxt"], "");
    EXPECT_TRUE((*none)["weeksArray"].empty());
}

TEST_F(HelpAssistTest, MalformedOrMissingContentsAreLeftOutWithoutHidingTheValidOnes) {
    // Record 2 is two digits short, 3 has no "_" before a tag and 4 has a letter among the digits.
    // Records 5 to 7 have no, null or numeric content, and one entry is a bare string. Record 8, a
    // Sunday overnight span, is valid.
    const kit::Json reply{quietTime("1", "0900113011213141516070_甲"),
                          quietTime("2", "09001130112131415160_短"),
                          quietTime("3", "0900113011213141516070"),
                          quietTime("4", "0900113011213141516x70_坏"),
                          {{"settingid", "5"}},
                          {{"settingid", "6"}, {"settingcontent", nullptr}},
                          {{"settingid", "7"}, {"settingcontent", 42}},
                          "not a record",
                          quietTime("8", "2200070000000000000071_乙")};
    // The log output parse writes for dropped records is captured so it does not clutter the test
    // output.
    support::captureStderr();
    const auto parsed = assist.parse(reply);
    support::capturedStderr();
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["tags"], "甲");
    EXPECT_EQ(parsed[1]["tags"], "乙");
    // A reply that is not an array parses to nothing.
    EXPECT_TRUE(assist.parse(kit::Json{{"success", false}}).empty());
}

TEST_F(HelpAssistTest, OverlapCases) {
    struct Case {
        const char* name;
        std::string listed;
        std::string candidate;
        std::optional<int> week;
    };
    // Touching ends count as a clash, while a one-minute gap does not. A span whose end is before
    // its start runs into the next day, and Sunday's runs into Monday. The reported week is the
    // listed record's day, never the candidate's.
    const std::vector<Case> cases{
        {"touching on one day", onDay(1, "0800", "0900", "甲"), onDay(1, "0900", "1000", "乙"), 1},
        {"apart on one day", onDay(1, "0800", "0859", "甲"), onDay(1, "0900", "1000", "乙"), std::nullopt},
        {"same times, other day", onDay(1, "0800", "0900", "甲"), onDay(2, "0800", "0900", "乙"),
         std::nullopt},
        {"Monday night into Tuesday", onDay(1, "2200", "0700", "甲"), onDay(2, "0600", "0800", "乙"), 1},
        {"Tuesday under a Monday night", onDay(2, "0600", "0800", "甲"), onDay(1, "2200", "0700", "乙"), 2},
        {"Sunday night into Monday", onDay(7, "2300", "0100", "甲"), onDay(1, "0030", "0200", "乙"), 7},
        {"Monday under a Sunday night", onDay(1, "0030", "0200", "甲"), onDay(7, "2300", "0100", "乙"), 1},
        {"Sunday night ends before Monday", onDay(7, "2300", "0100", "甲"), onDay(1, "0130", "0200", "乙"),
         std::nullopt},
        {"one instant inside", onDay(3, "0800", "1000", "甲"), onDay(3, "0900", "0900", "乙"), 3},
        {"no day set", onDay(0, "0000", "2359", "甲"), onDay(3, "0900", "1000", "乙"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The candidate's id is empty, so it is never taken for an edit of listed record 1.
        const auto found = conflict({quietTime("1", c.listed)}, quietTime("", c.candidate));
        if (!c.week) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ((*found)["week"], *c.week);
        EXPECT_EQ((*found)["tags"], "甲");
    }
}

TEST_F(HelpAssistTest, AnEditedQuietTimeSkipsItsOwnStoredVersionWhateverTheIdsType) {
    const std::vector<kit::Json> listed{quietTime("11", onDay(1, "0800", "0900", "甲"))};
    // The same id given as the number 11 is still recognised as the stored record and skipped. An
    // empty or different id clashes with an identical time.
    kit::Json edited = quietTime("11", onDay(1, "0800", "0900", "甲"));
    edited["settingid"] = 11;
    EXPECT_FALSE(conflict(listed, edited));
    EXPECT_TRUE(conflict(listed, quietTime("", onDay(1, "0800", "0900", "甲"))));
    EXPECT_TRUE(conflict(listed, quietTime("12", onDay(1, "0800", "0900", "甲"))));
}

// The list is parsed when it arrives, the candidate when the user saves: a Monday 00:00 between them
// must not change the verdict.
TEST_F(HelpAssistTest, TheVerdictDoesNotDependOnWhenEitherSideWasParsed) {
    const kit::Json sundayNight = quietTime("1", onDay(7, "2300", "0100", "周日"));
    const kit::Json mondayMorning = quietTime("", onDay(1, "0030", "0200", "周一"));
    const kit::Json sundayMorning = quietTime("", onDay(7, "0800", "0900", "周日早"));
    const kit::Json sundayEarly = quietTime("2", onDay(7, "0800", "0900", "早"));

    // The clock starts on a Saturday 08:00 UTC; these steps cross Sunday, Monday 00:00 and a whole week.
    for (double step : {0.0, 20 * 3600.0, 20 * 3600.0, 3600.0, 7 * HelpAssist::kDay}) {
        advance(step);
        const auto listed = assist.parse(kit::Json{sundayNight, sundayEarly});
        advance(1800);
        const auto wrap = assist.compareHaveTheSameTimeSet(listed, *assist.parseDic(mondayMorning));
        ASSERT_TRUE(wrap);
        EXPECT_EQ((*wrap)["tags"], "周日");
        EXPECT_EQ((*wrap)["week"], 7);
        // The Sunday-morning candidate clashes only with the early Sunday record, not the
        // Sunday-night one, so the found tag must be "早".
        const auto sameDay = assist.compareHaveTheSameTimeSet(listed, *assist.parseDic(sundayMorning));
        ASSERT_TRUE(sameDay);
        EXPECT_EQ((*sameDay)["tags"], "早");
    }
}

TEST_F(HelpAssistTest, CandidatesHandedInAsJsonWithOddIntervalsAreReadSafely) {
    const auto listed = assist.parse(kit::Json{quietTime("1", onDay(1, "0800", "0900", "甲"))});
    // Intervals are read from already parsed JSON here. A string week, a string start, a week of
    // 1e300 and a non-object entry must yield no clash and no failure, as must a candidate that is
    // not an object.
    const kit::Json odd{{"settingid", ""},
                        {"weeksArray",
                         {{{"week", "1"}, {"startInterval", "x"}, {"endInterval", 1}},
                          {{"week", 1e300}, {"startInterval", 0}, {"endInterval", 1e12}},
                          "junk"}}};
    EXPECT_FALSE(assist.compareHaveTheSameTimeSet(listed, odd));
    EXPECT_FALSE(assist.compareHaveTheSameTimeSet(listed, kit::Json("not a record")));
}

} // namespace
