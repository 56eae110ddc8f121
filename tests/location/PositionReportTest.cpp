/*
 * Checks how a position report and a track point are read from server JSON. Coordinates may arrive
 * as numbers or as numeric strings but must be usable, or reading gives nothing. The location type
 * picks the satellite or the network wording.
 */
#include "location/PositionReport.h"

#include "location/TrackPoint.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionReportTest, ReadsAFixAndTellsHowItWasObtained) {
    const auto report = PositionReport::read(kit::Json::parse(
        R"({"locationaddress":"人民广场","createdatetime":"2026-12-12 10:00","locationtype":1,
            "gdlatitude":"31.2304","gdlongitude":121.4737,"dl":"55"})"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->coordinate, (platform::LocationCoordinate{31.2304, 121.4737}));
    EXPECT_EQ(report->timeLine(), "定位时间:2026-12-12 10:00(采用卫星定位)");
    EXPECT_DOUBLE_EQ(report->dl, 55);

    // Only a type read as 1 gives the satellite text. Strings count by their leading digits, so
    // "1abc" does too, while null, an object or text without digits falls to network.
    const std::pair<kit::Json, const char*> kinds[] = {
        {1, "采用卫星定位"},      {"1", "采用卫星定位"},
        {"1abc", "采用卫星定位"}, {0, "采用网络定位"},
        {2, "采用网络定位"},      {nullptr, "采用网络定位"},
        {"abc", "采用网络定位"},  {kit::Json::object(), "采用网络定位"},
    };
    for (const auto& [type, text] : kinds)
        EXPECT_EQ(PositionReport::describeLocationType(type), text) << type.dump();
}

TEST(PositionReportTest, AReportWithoutUsableCoordinatesIsNoPosition) {
    // A missing, null, non-numeric, out-of-range (latitude 91) or array coordinate, and a
    // top-level array, each give no report.
    const char* reports[] = {
        R"({"locationtype":1})",
        R"({"locationtype":1,"gdlatitude":null,"gdlongitude":121.4})",
        R"({"locationtype":1,"gdlatitude":"北纬","gdlongitude":121.4})",
        R"({"locationtype":1,"gdlatitude":91,"gdlongitude":121.4})",
        R"({"locationtype":1,"gdlatitude":31.2,"gdlongitude":[121.4]})",
        R"([31.2,121.4])",
    };
    for (const char* text : reports)
        EXPECT_FALSE(PositionReport::read(kit::Json::parse(text))) << text;
}

TEST(TrackPointTest, SubtitleJoinsTimeAndKindWithThreeBlanks) {
    const auto point = TrackPoint::read(kit::Json::parse(
        R"({"latitude":31.23,"longitude":"121.47","locationaddress":"人民广场","createdatetime":"10:00","locationtype":"0"})"));
    ASSERT_TRUE(point);
    // The subtitle is the time, three blanks, then the kind in brackets; "0" as a string reads as
    // network.
    EXPECT_EQ(point->subtitle(), "10:00   (采用网络定位)");
    EXPECT_FALSE(TrackPoint::read(kit::Json::parse(R"({"latitude":31.23})")));
}

} // namespace
