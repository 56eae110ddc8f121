/*
 * Draws the keyboard view's keys: a number pad for the number keyboard types, otherwise three rows
 * of letters and a space bar. Both layouts split the view's bounds into equal rows separated by
 * kGap. Each key is drawn as a cap one point above its shadow, with its text centred on it.
 * addKeyboardPainters registers this painter for KeyboardView.
 */
#include "kit/Canvas.h"
#include "kit/KeyboardView.h"
#include "kit/KitPainters.h"
#include "kit/ViewPainters.h"

#include <algorithm>

namespace kit {

namespace {

const Color kKeyCap = Color::white();
// The delete key, a function key rather than a character.
const Color kFunctionKeyCap = Color::rgb(172, 179, 188);
const std::string kDeleteKey = "⌫";
const Color kKeyShadow = Color::rgb(136, 138, 142);
const Color kKeyText = Color::black();
constexpr double kGap = 6;
constexpr double kCornerRadius = 5;

void drawKey(Canvas& canvas, const std::string& text, Rect key, Color cap = kKeyCap) {
    canvas.fill(key.offsetBy(0, 1), kKeyShadow, kCornerRadius);
    canvas.fill(key, cap, kCornerRadius);
    // The text is 55% of the key's height but never above 22, on one clipped line.
    const TextStyle style{Font::systemFont(std::min(22.0, key.height * 0.55)), TextAlignment::Center,
                          LineBreakMode::Clip, 1};
    canvas.drawText(text, style, kKeyText, key);
}

// Four rows of three keys across the whole width; a blank key is left out.
void paintNumberPad(const KeyboardView& keyboard, Canvas& canvas) {
    const auto rows = keyboard.numberPadRows();
    const Size size = keyboard.bounds().size();
    // Rows share the height below the top gap, and each key leaves a gap under it; at 216 high,
    // four rows are 52.5 each and keys 46.5.
    const double rowHeight = (size.height - kGap) / static_cast<double>(rows.size());
    const double keyHeight = rowHeight - kGap;
    for (std::size_t line = 0; line < rows.size(); ++line) {
        const auto& keys = rows[line];
        // Each row's keys split the width; at 320 wide three keys are 314 / 3 - 6, about 98.67.
        const double keyWidth = (size.width - kGap) / static_cast<double>(keys.size()) - kGap;
        const double y = kGap + static_cast<double>(line) * rowHeight;
        for (std::size_t column = 0; column < keys.size(); ++column) {
            if (keys[column].empty())
                continue;
            const Rect key{kGap + static_cast<double>(column) * (keyWidth + kGap), y, keyWidth, keyHeight};
            // The delete key gets the darker function-key cap.
            drawKey(canvas, keys[column], key, keys[column] == kDeleteKey ? kFunctionKeyCap : kKeyCap);
        }
    }
}

// Three rows of letters, each key as wide as the top row's, and a space bar in the fourth row.
void paintLetters(const KeyboardView& keyboard, Canvas& canvas) {
    const auto& rows = KeyboardView::letterRows();
    const Size size = keyboard.bounds().size();
    // One extra row's height is kept for the space bar.
    const double rowHeight = (size.height - kGap) / static_cast<double>(rows.size() + 1);
    // Every letter key takes the top row's width, so the shorter rows come out narrower.
    const double keyWidth = (size.width - kGap) / static_cast<double>(rows.front().size()) - kGap;
    const double keyHeight = rowHeight - kGap * 1.5;
    for (std::size_t line = 0; line < rows.size(); ++line) {
        const std::string& letters = rows[line];
        // At 320 wide a key is 314 / 10 - 6 = 25.4, so the nine-key row is 9 × 31.4 - 6 = 276.6
        // wide and starts at 21.7, centred.
        const double rowWidth = static_cast<double>(letters.size()) * (keyWidth + kGap) - kGap;
        double x = (size.width - rowWidth) / 2;
        const double y = kGap * 1.5 + static_cast<double>(line) * rowHeight;
        for (char letter : letters) {
            drawKey(canvas, std::string(1, letter), {x, y, keyWidth, keyHeight});
            x += keyWidth + kGap;
        }
    }
    const double spaceY = kGap * 1.5 + static_cast<double>(rows.size()) * rowHeight;
    // The space bar spans the middle half of the width.
    drawKey(canvas, "space", {size.width / 4, spaceY, size.width / 2, keyHeight});
}

void paintKeyboardView(const KeyboardView& keyboard, Canvas& canvas) {
    if (keyboard.showsNumberPad())
        paintNumberPad(keyboard, canvas);
    else
        paintLetters(keyboard, canvas);
}

} // namespace

void addKeyboardPainters(ViewPainters& painters) {
    painters.add<KeyboardView>(paintKeyboardView);
}

} // namespace kit
