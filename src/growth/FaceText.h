#pragma once

#include "growth/FaceMap.h"
#include "kit/Geometry.h"

#include <string>
#include <vector>

// Texts with faces in them: a face is written as its code, "/s" and three more characters. Lengths count
// UTF-16 units, as the input field's do; no cut ever splits a character.
class FaceText {
public:
    static constexpr const char* kCodePrefix = "/s";
    static constexpr std::size_t kCodeLength = 5;
    static constexpr double kFontSize = 16;
    // Where drawing starts, how far lines are apart, how wide a face is.
    static constexpr double kLeft = 16;
    static constexpr double kTop = 8;
    static constexpr double kLineHeight = 24;
    static constexpr double kFaceWidth = 20;
    // A character is measured within this box.
    static constexpr kit::Size kCharacterBox{166, 36};
    // Past these, the next character or face goes to a new line.
    static constexpr double kTextLineEnd = 158;
    static constexpr double kDrawnFaceLineEnd = 166;
    static constexpr double kMeasuredFaceLineEnd = 146;

    // The text as plain pieces and face codes, in order: a code is the five units from a "/s" when at least
    // six units start there; a shorter rest stays one piece.
    static std::vector<std::string> split(const std::string& text);
    // The size the pieces take when drawn: faces are those whose code has a picture in the map.
    static kit::Size measure(const std::vector<std::string>& pieces, const FaceMap& faces);
    // The text after the delete key: a whole face code when the last five units begin with "/s", else the
    // last character (an emoji whole).
    static std::string deleteBackward(const std::string& text);
    // Whether a piece is drawn as a face.
    static bool isCode(const std::string& piece) { return piece.starts_with(kCodePrefix); }
};
