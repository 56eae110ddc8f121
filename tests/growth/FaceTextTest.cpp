/*
 * Checks FaceText's splitting of text into plain runs and "/s" codes, its backward delete and its
 * measuring, along with MessageView's placement of the pieces and the property list reader that
 * loads face maps. The fixture installs a fixed-width measurer, so every expected size follows
 * from a count of characters. Tests that need the map build a FaceBoard first, because building it
 * stores the map that FaceMap::stored() and MessageView read.
 */
#include "growth/FaceText.h"

#include "growth/FaceBoard.h"
#include "growth/MessageView.h"
#include "growth/PropertyListReader.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// Every character 10 points wide in the faces' font of size 16.
class FaceTextTest : public support::ManualRuntimeTest {
protected:
    // 10 / 16 of the font size per character gives 10 points a character at size 16.
    FaceTextTest() { runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>(10.0 / 16)); }

    static std::string faces(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "/s00" + std::to_string(i);
        return text;
    }
};

TEST_F(FaceTextTest, SplitsTextsIntoPlainPiecesAndCodes) {
    struct Case {
        std::string text;
        Pieces pieces;
    };
    // A piece that starts with "/s" is cut after five characters, counting an emoji whole. Shorter
    // tails such as "/sa" or a trailing "/s" stay single pieces, an empty text yields one empty
    // piece, and the space after a code stays with the next piece.
    const Case cases[] = {
        {"", {""}},
        {"你好", {"你好"}},
        {"/sa", {"/sa"}},
        {"/s001", {"/s001"}},
        {"ab/s001", {"ab", "/s001"}},
        {"ab/s001cd", {"ab", "/s001", "cd"}},
        {"/s001/s002", {"/s001", "/s002"}},
        {"/s001/s", {"/s001", "/s"}},
        {"好/s001棒", {"好", "/s001", "棒"}},
        // A code that would end inside an emoji takes the emoji whole: no half character is produced.
        {"/s00😀x", {"/s00😀", "x"}},
        {"&=/s085 x", {"&=", "/s085", " x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FaceText::split(c.text), c.pieces);
    }
}

TEST_F(FaceTextTest, DeleteTakesAWholeCodeOrOneCharacter) {
    struct Case {
        std::string text;
        std::string after;
    };
    // Delete takes five units when the last five begin with "/s"; otherwise it takes one whole
    // character, so an emoji goes at once.
    const Case cases[] = {
        {"", ""},
        {"a", ""},
        {"ab/s001", "ab"},
        {"/s001/s002", "/s001"},
        // The last five do not begin with "/s", though "/s" stands among the last four.
        {"abcd/s01", "abcd/s0"},
        {"x/s", "x/"},
        {"好的", "好"},
        {"ab😀", "ab"},
        {"/s001😀", "/s001"},
        // The last five units would begin inside the emoji.
        {"😀/s00", "😀/s0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FaceText::deleteBackward(c.text), c.after);
    }
}

TEST_F(FaceTextTest, MeasuresWrappedTextAndFaces) {
    FaceBoard board;
    const FaceMap map = FaceMap::stored();
    EXPECT_EQ(FaceText::measure({"abcdefghij"}, map), (kit::Size{16 + 100 + 16, 40}));
    // Twenty characters wrap onto two lines, giving a height of 64, and the width stops at 198.
    EXPECT_EQ(FaceText::measure({std::string(20, 'x')}, map), (kit::Size{198, 64}));
    // Seven faces end at x 156; the eighth wraps when measured.
    EXPECT_EQ(FaceText::measure(FaceText::split(faces(7)), map), (kit::Size{16 + 140 + 16, 40}));
    EXPECT_EQ(FaceText::measure(FaceText::split(faces(8)), map), (kit::Size{198, 64}));
    // A code the map does not know is text.
    EXPECT_EQ(FaceText::measure({"/s999"}, map), (kit::Size{16 + 50 + 16, 40}));
    // With an empty map, even a code of the usual form measures as its five characters of text.
    EXPECT_EQ(FaceText::measure({"/s001"}, FaceMap(kit::Json::object())), (kit::Size{16 + 50 + 16, 40}));
}

TEST_F(FaceTextTest, DrawingFitsEightFacesOnTheFirstLine) {
    FaceBoard board;
    // Faces are 20-point boxes from x 16. The ninth starts a second line at y 32 although the view
    // is 300 wide, because the wrap follows the measured width.
    MessageView view({10, 58, 300, 64});
    view.showMessage(FaceText::split(faces(9)));
    const auto placed = view.placements();
    ASSERT_EQ(placed.size(), 9u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(placed[i].box, (kit::Rect{16 + 20.0 * static_cast<double>(i), 8, 20, 20})) << i;
        EXPECT_TRUE(placed[i].face) << i;
    }
    EXPECT_EQ(placed[8].box, (kit::Rect{16, 32, 20, 20}));
    EXPECT_EQ(placed[8].face->name(), "009");
}

TEST_F(FaceTextTest, MessageViewListsItsPiecesAndDrawsUnknownCodesAsText) {
    FaceBoard board;
    MessageView view({10, 58, 300, 40});
    view.showMessage(FaceText::split("好/s001棒"));
    EXPECT_EQ(view.describe(), R"(MessageView (10,58,300,40) "好" "/s001" "棒")");
    MessageView unknown({0, 0, 300, 40});
    unknown.showMessage({"/s999"});
    const auto placed = unknown.placements();
    // The unknown code is drawn as five characters, none of them a face; the fifth sits at x 16 +
    // 4 * 10 = 56.
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_FALSE(placed[0].face);
    EXPECT_EQ(placed[4].box, (kit::Rect{56, 8, 10, 40}));
}

TEST(PropertyListReaderTest, ReadsADictionaryOfTextsAndRejectsOtherShapes) {
    std::string error;
    const auto read = PropertyListReader::parse(
        R"(<?xml version="1.0"?><plist version="1.0"><dict><key>001</key><string>/s001</string>)"
        R"(<key>a&amp;b</key><string>x &lt; y</string></dict></plist>)",
        error);
    ASSERT_TRUE(read) << error;
    // Entities in keys and strings are decoded, so "a&amp;b" becomes "a&b".
    EXPECT_EQ(*read, (kit::Json{{"001", "/s001"}, {"a&b", "x < y"}}));
    // Rejects an empty text, an unclosed plist, an array root, an empty plist, a key with no
    // value, a value with no key and a value that is not a string, and each rejection leaves an
    // error message.
    for (const std::string bad :
         {"", "<plist>", "<plist><array/></plist>", "<plist></plist>",
          "<plist><dict><key>a</key></dict></plist>", "<plist><dict><string>x</string></dict></plist>",
          "<plist><dict><key>a</key><integer>1</integer></dict></plist>"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(PropertyListReader::parse(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
