/*
 * Fits text into space by binary search over measured candidates, with the TextMeasurer answering
 * each probe. fitKeepingTail cuts a head at grapheme boundaries found through Pango's log
 * attributes. shrinkToFit searches font sizes first, then line counts.
 */
#include "kit/TextFit.h"

#include "kit/LaidOutText.h"
#include "kit/TextBound.h"

#include <algorithm>
#include <cmath>
#include <pango/pango.h>

namespace kit {

std::vector<std::size_t> characterBoundaries(const std::string& text) {
    const glong characters = g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
    // Pango writes one attribute per character plus one for the end of the text, so a boundary at
    // the full length can be reported.
    std::vector<PangoLogAttr> attributes(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1, pango_language_get_default(),
                        attributes.data(), static_cast<int>(attributes.size()));
    std::vector<std::size_t> boundaries;
    const char* position = text.c_str();
    // Walks the character index and the byte offset together, recording the offset of each cursor
    // position.
    for (glong i = 0; i <= characters; ++i) {
        if (attributes[static_cast<std::size_t>(i)].is_cursor_position)
            boundaries.push_back(static_cast<std::size_t>(position - text.c_str()));
        if (i < characters)
            position = g_utf8_next_char(position);
    }
    return boundaries;
}

std::size_t mostThatFit(std::size_t most, const std::function<bool(std::size_t)>& fits) {
    std::size_t low = 0;
    std::size_t high = most;
    while (low < high) {
        // Rounding the middle up lets low = middle always make progress: with most 10 and fits
        // true up to 6, it tries 5, 8, 6 and 7, then returns 6.
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

std::string fitKeepingTail(const TextMeasurer& measurer, const std::string& head, const std::string& tail,
                           const Font& font, double width) {
    const auto fits = [&](const std::string& text) { return measurer.sizeOf(text, font).width <= width; };
    // Cut between the characters that show: a NUL is not one.
    const std::string shown = LaidOutText::of(head).text;
    // Text that is not valid UTF-8 cannot be split into characters here and is returned whole.
    if (fits(shown + tail) || !g_utf8_validate(shown.c_str(), static_cast<gssize>(shown.size()), nullptr))
        return shown + tail;
    const std::vector<std::size_t> boundaries = characterBoundaries(shown);
    // Keeping 0 characters leaves only the ellipsis and the tail; that is the result when no cut
    // fits.
    const auto cut = [&](std::size_t kept) {
        return shown.substr(0, boundaries[kept]) + std::string(TextBound::kEllipsis) + tail;
    };
    // The most characters of the head that fit before the ellipsis and the tail.
    return cut(mostThatFit(boundaries.size() - 1, [&](std::size_t kept) { return fits(cut(kept)); }));
}

FittedText shrinkToFit(const TextMeasurer& measurer, const std::string& text, const Font& font, Size box,
                       double smallest) {
    const auto fits = [&](const Font& candidate) {
        return measurer.sizeOf(text, candidate, box.width).height <= box.height;
    };
    if (fits(font))
        return {font, 0};
    const auto sized = [&](std::size_t size) {
        return Font(font.family(), static_cast<double>(size), font.isBold());
    };
    const auto least = static_cast<std::size_t>(std::max(1.0, std::ceil(smallest)));
    if (fits(sized(least))) {
        // The font's own size already failed, so the search stops one point below it: 17 points
        // with smallest 10 tries 10 plus 0 to 6.
        const auto below = static_cast<std::size_t>(std::max(0.0, std::ceil(font.pointSize()) - 1));
        const std::size_t larger = mostThatFit(std::max(least, below) - least,
                                               [&](std::size_t more) { return fits(sized(least + more)); });
        return {sized(least + larger), 0};
    }
    // The lines the box holds at that size: a line is never shorter than its font's size.
    const auto most =
        static_cast<std::size_t>(std::max(1.0, std::floor(box.height / static_cast<double>(least))));
    const std::size_t lines = mostThatFit(most, [&](std::size_t count) {
        // count lines of one X each: count 3 gives "X\nX\nX", measured unwrapped at the smallest
        // size.
        std::string rows(2 * count - 1, '\n');
        for (std::size_t i = 0; i < rows.size(); i += 2)
            rows[i] = 'X';
        return measurer.sizeOf(rows, sized(least)).height <= box.height;
    });
    return {sized(least), static_cast<int>(std::max<std::size_t>(1, lines))};
}

} // namespace kit
