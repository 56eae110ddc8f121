/*
 * Tests CircleShapeLayer in three ways. First, calculatePercent as a pure function over a table of
 * elapsed and limit pairs. Second, the default geometry and styling of the background ring and
 * progress ring. Third, how setFrame, setElapsedTime and setProgressColor change them. The fixture
 * comes from ManualRuntimeTest, so time moves only when the test calls advance, which lets the
 * stroke animation be checked at its edges.
 */
#include "common/CircleShapeLayer.h"

#include "support/ManualRuntime.h"

#include <numbers>

namespace {

struct PercentCase {
    double elapsed;
    double limit;
    double percent;
};

class CircleShapeLayerPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(CircleShapeLayerPercentTest, IsElapsedOverLimitWithinZeroAndOne) {
    EXPECT_DOUBLE_EQ(CircleShapeLayer::calculatePercent(GetParam().elapsed, GetParam().limit),
                     GetParam().percent);
}

// The results are expected to stay within 0 and 1: 30/20 gives 1 and 5/20 gives 0.25. A zero or
// negative limit, or a negative elapsed time, gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, CircleShapeLayerPercentTest,
                         ::testing::Values(PercentCase{30, 20, 1}, PercentCase{5, 20, 0.25},
                                           PercentCase{5, 0, 0}, PercentCase{0, 20, 0},
                                           PercentCase{-5, 20, 0}, PercentCase{20, 20, 1},
                                           PercentCase{5, -20, 0}));

class CircleShapeLayerTest : public support::ManualRuntimeTest {
protected:
    // A 120×100 frame: the ring's radius is 50, half the shorter side, around the centre (60,50).
    CircleShapeLayer layer{{0, 0, 120, 100}};
};

TEST_F(CircleShapeLayerTest, RingIsAFullTurnFromTheTopAroundTheMiddle) {
    // The arc starts at -π/2, the top, and sweeps a full 2π to 3π/2.
    const CircleShapeLayer::Arc ring{{60, 50}, 50, -std::numbers::pi / 2, 3 * std::numbers::pi / 2};
    EXPECT_EQ(layer.shape().path, ring);
    EXPECT_EQ(layer.progressLayer().path, ring);
    EXPECT_EQ(layer.shape().strokeColor, (kit::Color{0.86, 0.86, 0.86, 0.4}));
    EXPECT_EQ(layer.shape().fillColor, kit::Color::clear());
    EXPECT_EQ(layer.shape().lineWidth, 20);
    EXPECT_FALSE(layer.shape().roundCapsAndJoins);
    EXPECT_EQ(layer.progressLayer().strokeColor, kit::Color::white());
    EXPECT_EQ(layer.progressLayer().lineWidth, 20);
    EXPECT_TRUE(layer.progressLayer().roundCapsAndJoins);
}

TEST_F(CircleShapeLayerTest, LayoutFollowsANewSize) {
    layer.setFrame({0, 0, 80, 60});
    // After layout the 80×60 frame gives centre (40,30) and radius 30, half of the 60-high side.
    layer.layoutIfNeeded();
    EXPECT_EQ(layer.shape().path.center, (kit::Point{40, 30}));
    EXPECT_EQ(layer.progressLayer().path.radius, 30);
}

TEST_F(CircleShapeLayerTest, ElapsedTimeMovesTheStrokeAtOnceAndAnimatesForASecond) {
    layer.setTimeLimit(20);
    // The first elapsed time sets strokeEnd to 5/20 = 0.25.
    layer.setElapsedTime(5);
    EXPECT_DOUBLE_EQ(layer.progressLayer().strokeEnd, 0.25);
    EXPECT_DOUBLE_EQ(layer.percent(), 0.25);

    layer.setElapsedTime(10);
    // initialProgress keeps the previous 0.25, which becomes the animation's start, while
    // strokeEnd jumps to 0.5 at once.
    EXPECT_DOUBLE_EQ(layer.initialProgress(), 0.25);
    EXPECT_DOUBLE_EQ(layer.progressLayer().strokeEnd, 0.5);
    ASSERT_TRUE(layer.strokeEndAnimation());
    EXPECT_DOUBLE_EQ(layer.strokeEndAnimation()->from, 0.25);
    EXPECT_DOUBLE_EQ(layer.strokeEndAnimation()->to, 0.5);

    // The animation lasts one second: it still exists at 0.9 s and is gone at 1.0 s.
    advance(0.9);
    EXPECT_TRUE(layer.strokeEndAnimation());
    advance(0.1);
    EXPECT_FALSE(layer.strokeEndAnimation());
}

TEST_F(CircleShapeLayerTest, ColourOfTheProgressStroke) {
    layer.setProgressColor(kit::Color::rgb(0, 128, 255));
    EXPECT_EQ(layer.progressLayer().strokeColor, kit::Color::rgb(0, 128, 255));
    EXPECT_EQ(layer.progressColor(), kit::Color::rgb(0, 128, 255));
}

} // namespace
