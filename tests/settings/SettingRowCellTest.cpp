#include "settings/SettingRowCell.h"

#include "kit/FixedWidthTextMeasurer.h"
#include "kit/Label.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class SettingRowCellTest : public support::ManualRuntimeTest {
protected:
    // Each character half its font size wide, widths rounded up: a name character 7.5 points, "19:00~21:30"
    // 72.
    SettingRowCellTest() { runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>(0.5)); }

    // The name and time labels, the first two the row shows.
    std::pair<kit::Rect, kit::Rect> nameAndTime(const std::string& name) {
        SettingRowCell cell(250, 60);
        cell.show(name, "19:00~21:30", "周一,周二", true);
        const auto& views = cell.contentView().subviews();
        return {views.at(0)->frame(), views.at(1)->frame()};
    }
};

// The row lays the name out before the time, whole wherever the row has room for it, and pushes the time
// right as far as the switch allows; only a name longer than that is cut.
TEST_F(SettingRowCellTest, TheNameKeepsEveryCharacterTheRowHasRoomFor) {
    struct Case {
        std::size_t characters;
        double nameWidth;
        double timeX;
    };
    const Case cases[] = {
        {2, 120, 93},   // short: the usual frames
        {16, 120, 141}, // 120 points: fills its usual frame, the time follows
        {17, 128, 149}, // wider than 120 but fits: whole, not cut at 120
        {20, 150, 171}, // the widest that fits before the time at its rightmost
        {25, 151, 172}, // too wide: cut where the time stands, 6 points before the switch
    };
    for (const auto& [characters, nameWidth, timeX] : cases) {
        std::string name;
        for (std::size_t i = 0; i < characters; ++i)
            name += "字";
        const auto [nameFrame, timeFrame] = nameAndTime(name);
        EXPECT_EQ(nameFrame, (kit::Rect{15, 8, nameWidth, 28})) << characters;
        EXPECT_EQ(timeFrame.x, timeX) << characters;
        EXPECT_LE(nameFrame.x + std::min(nameFrame.width, 7.5 * characters) + 6, timeFrame.x) << characters;
    }
}

} // namespace
