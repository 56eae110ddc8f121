/*
 * Splits text into plain pieces and face codes, measures how the pieces lay out, and deletes
 * backward by whole codes. Positions and lengths are counted in UTF-16 units through kit's text
 * characters, so a character that spans two units is kept whole.
 */
#include "growth/FaceText.h"

#include "kit/Font.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"
#include "kit/TextRange.h"

namespace {

// The byte length of the text's first `units` UTF-16 units, taking the whole character a cut would split.
std::size_t prefixBytes(const std::string& text, std::size_t units) {
    std::size_t bytes = 0;
    std::size_t counted = 0;
    // The loop stops once the count reaches units. When a two-unit emoji straddles the cut, the
    // count overshoots and the emoji is taken whole.
    for (const auto& character : kit::textCharacters(text)) {
        if (counted >= units)
            break;
        bytes += character.bytes.size();
        counted += character.units;
    }
    return bytes;
}

// The last `units` UTF-16 units of the text; nullopt when that cut would split a character.
std::optional<std::string> suffixUnits(const std::string& text, std::size_t units) {
    const auto characters = kit::textCharacters(text);
    std::size_t counted = 0;
    std::size_t bytes = 0;
    for (auto character = characters.rbegin(); character != characters.rend() && counted < units;
         ++character) {
        counted += character->units;
        bytes += character->bytes.size();
    }
    // The count overshoots when the last character taken has more units than remained, and such a
    // cut would split it.
    if (counted != units)
        return std::nullopt;
    return text.substr(text.size() - bytes);
}

} // namespace

std::vector<std::string> FaceText::split(const std::string& text) {
    std::vector<std::string> pieces;
    std::string rest = text;
    while (true) {
        const std::size_t code = rest.find(kCodePrefix);
        if (code == std::string::npos) {
            pieces.push_back(rest);
            return pieces;
        }
        if (code > 0) {
            pieces.push_back(rest.substr(0, code));
            rest.erase(0, code);
        }
        // With "ab/s001", the rest "/s001" is only 5 units, so it stays one final piece.
        // "ab/s001x" splits into "ab", "/s001" and "x".
        if (kit::utf16Length(rest) < kCodeLength + 1) {
            pieces.push_back(rest);
            return pieces;
        }
        const std::size_t length = prefixBytes(rest, kCodeLength);
        pieces.push_back(rest.substr(0, length));
        rest.erase(0, length);
    }
}

kit::Size FaceText::measure(const std::vector<std::string>& pieces, const FaceMap& faces) {
    const kit::TextMeasurer& measurer = kit::Runtime::current().textMeasurer();
    const kit::Font font = kit::Font::systemFont(kFontSize);
    double x = kLeft;
    double y = kTop;
    bool wrapped = false;
    for (const auto& piece : pieces) {
        if (isCode(piece) && faces.picture(piece)) {
            // A face moves to a new line once x has passed 146, and that line starts already
            // holding the face.
            if (x > kMeasuredFaceLineEnd) {
                wrapped = true;
                y += kLineHeight;
                x = kLeft + kFaceWidth;
            } else {
                x += kFaceWidth;
            }
            continue;
        }
        for (const auto& character : kit::textCharacters(piece)) {
            const double width =
                measurer.sizeOf(std::string(character.bytes), font, kCharacterBox.width).width;
            if (x > kTextLineEnd) {
                wrapped = true;
                y += kLineHeight;
                x = kLeft;
            }
            x += width;
        }
    }
    // Any wrap gives a fixed width of 198. A single line is its contents plus the left margin on
    // both sides, so one face alone measures 52 by 40.
    return {wrapped ? 198 : x + kLeft, y + 32};
}

std::string FaceText::deleteBackward(const std::string& text) {
    if (text.empty())
        return text;
    const auto lastFive = suffixUnits(text, kCodeLength);
    // Only a trailing five-unit run that begins with "/s" is removed as a code. Otherwise the last
    // character goes.
    if (!lastFive || !lastFive->starts_with(kCodePrefix))
        return kit::replaceUtf16Range(text, kit::lastCharacterRange(text), "");
    return text.substr(0, text.rfind(kCodePrefix));
}
