/*
 * Tests that TextBound keeps at most kMaxCharacters whole UTF-8 characters of a text and adds
 * kEllipsis only when it drops something, and that PangoTextMeasurer measures only that bounded
 * start. The table test checks boundedLength and bounded against a byte prefix of each text. The
 * timing test compares 10 000 and 40 000 repetitions of a piece, and the last test compares a long
 * text's measurement with its bounded start's.
 */
#include "kit/PangoTextMeasurer.h"
#include "kit/TextBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using kit::TextBound;

// Reserving piece.size() * times bytes up front spares the string from growing again and again
// while 40 000 pieces are appended.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(TextBoundTest, KeepsWholeCharactersUpToTheBound) {
    constexpr std::size_t kMost = TextBound::kMaxCharacters;
    struct Case {
        std::string name;
        std::string text;
        std::size_t expectedLength;
    };
    // expectedLength counts bytes, not characters: kMost + 5 three-byte "中" keep 3 * kMost bytes,
    // and kMost - 1 letters followed by two "é" keep one "é", which gives kMost - 1 + 2 bytes.
    const std::vector<Case> cases{
        {"empty", "", 0},
        {"short", "你好 abc", std::string("你好 abc").size()},
        {"exactly the bound", repeated("a", kMost), kMost},
        {"one letter over", repeated("a", kMost + 1), kMost},
        {"three-byte characters", repeated("中", kMost + 5), 3 * kMost},
        {"four-byte emoji", repeated("😀", kMost + 1), 4 * kMost},
        {"cut after a two-byte character", repeated("a", kMost - 1) + "éé", kMost - 1 + 2},
        // Stray continuation bytes belong to the character before them and are never cut apart from it.
        {"stray continuation bytes", repeated("a", kMost) + "\x80\x80" "b", kMost + 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextBound::boundedLength(c.text), c.expectedLength) << c.name;
        const std::string shown = TextBound::bounded(c.text);
        // Only a text that lost bytes gets the ellipsis: "exactly the bound" keeps all kMost bytes
        // and shows none, while "one letter over" drops one byte and shows it.
        const bool cut = c.expectedLength < c.text.size();
        EXPECT_EQ(shown, c.text.substr(0, c.expectedLength) + (cut ? std::string(TextBound::kEllipsis) : ""))
            << c.name;
    }
}

// The seconds the measurer takes for the text, the least of a few runs (the machine is shared).
double secondsToMeasure(const kit::PangoTextMeasurer& measurer, const std::string& text) {
    // Starting far above any real timing lets the first run set the minimum.
    double least = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // The measured size is thrown away; only the time the call takes matters.
        measurer.measure(text, kit::Font::named("Arial", 13), 300);
        least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return least;
}

// Unbounded, four times the text took sixteen times as long: one word of 40 000 letters took seconds.
TEST(TextBoundTest, MeasuringGrowsNoFasterThanTheText) {
    const kit::PangoTextMeasurer measurer;
    struct Case {
        std::string name;
        std::string piece;
    };
    // The second piece turns the longer text into 40 000 lines of one control character each.
    const std::vector<Case> cases{{"one unbroken word", "a"}, {"lines of control characters", "\x01\n"}};
    for (const auto& c : cases) {
        const double shorter = secondsToMeasure(measurer, repeated(c.piece, 10'000));
        const double longer = secondsToMeasure(measurer, repeated(c.piece, 40'000));
        // Linear growth would make the longer run about four times the shorter. A limit of eight
        // absorbs noise and still fails the sixteen-fold quadratic case, and the 0.005 s slack
        // keeps jitter on very short runs from failing the test.
        EXPECT_LT(longer, 8 * shorter + 0.005) << c.name << ": " << shorter << " s, then " << longer << " s";
        EXPECT_LT(longer, 0.1) << c.name;
    }
}

TEST(TextBoundTest, ALongTextMeasuresAsItsBoundedStart) {
    const kit::PangoTextMeasurer measurer;
    const kit::Font font = kit::Font::named("Arial", 13);
    const std::string text = repeated("字", TextBound::kMaxCharacters + 500);
    // The text runs 500 characters past the bound, so equal sizes show that the measurer cuts the
    // text itself before laying it out.
    EXPECT_EQ(measurer.measure(text, font, 300), measurer.measure(TextBound::bounded(text), font, 300));
}

} // namespace
