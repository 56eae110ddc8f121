/*
 * Turns a label or a button title into a LayoutAuditText and works out what a person reads of it.
 * of takes the text, style and box from the view, measures the text with the given measurer and
 * moves its glyph ink into root coordinates. shown lays the text out as the kit does. When a
 * one-line text runs across its box, shown finds with kit::mostThatFit the most characters each
 * line break mode keeps within the box width and joins them with the ellipsis.
 */
#include "app/LayoutAuditText.h"

#include "kit/Button.h"
#include "kit/GlyphExtents.h"
#include "kit/Label.h"
#include "kit/LaidOutText.h"
#include "kit/TextBound.h"
#include "kit/TextFit.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const std::string kEllipsis(kit::TextBound::kEllipsis);

// The byte offsets where the text's characters begin, and its end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    // A byte of the form 10xxxxxx continues a UTF-8 character; any other begins one. "aé" (a,
    // 0xC3, 0xA9) gives 0, 1 and the end 3; an empty text gives only 0.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The most of `count` characters n (from the start, or from the end) whose piece fits the width.
std::size_t fittingCount(std::size_t count, const std::function<double(std::size_t)>& width, double limit) {
    // A piece up to half a point wider than the limit still counts as fitting.
    return kit::mostThatFit(count,
                            [&](std::size_t n) { return width(n) <= limit + LayoutAuditScene::kTolerance; });
}

kit::TextAlignment titleAlignment(const kit::Button& button) {
    // Left and Right carry over; any other content alignment draws the title centred.
    switch (button.contentHorizontalAlignment()) {
    case kit::ContentHorizontalAlignment::Left:
        return kit::TextAlignment::Left;
    case kit::ContentHorizontalAlignment::Right:
        return kit::TextAlignment::Right;
    default:
        return kit::TextAlignment::Center;
    }
}

} // namespace

std::optional<LayoutAuditText> LayoutAuditText::of(const PlacedView& placed,
                                                   const kit::TextMeasurer& measurer) {
    LayoutAuditText drawn;
    drawn.placed = &placed;
    // A button's text is its current title, styled with the title label's font and breaking and
    // placed in the button's title rect.
    if (const auto* button = dynamic_cast<const kit::Button*>(placed.view)) {
        const kit::Label& title = button->titleLabel();
        drawn.text = button->currentTitle();
        drawn.style = {title.font(), titleAlignment(*button), title.lineBreakMode(), title.numberOfLines()};
        drawn.box = button->titleRect();
    } else if (const auto* label = dynamic_cast<const kit::Label*>(placed.view);
               label && !dynamic_cast<const kit::Button*>(label->superview())) {
        // A button's title is drawn with the button.
        drawn.text = label->text();
        drawn.style = {label->font(), label->textAlignment(), label->lineBreakMode(), label->numberOfLines(),
                       label->keptTail()};
        // A label's box is its whole bounds, from origin zero.
        drawn.box = {0, 0, label->bounds().width, label->bounds().height};
    } else {
        return std::nullopt;
    }
    if (drawn.text.empty() || drawn.box.isEmpty())
        return std::nullopt;
    const bool oneLine = drawn.style.numberOfLines == 1;
    // One line is measured with width 0 instead of the box width; runsAcross then compares the
    // needed width with the box.
    drawn.needed = measurer.measure(drawn.text, drawn.style.font, oneLine ? 0 : drawn.box.width);
    // The ink is found in the view's coordinates, then moved by the placed origin into root
    // coordinates.
    drawn.ink = kit::glyphExtents(drawn.text, drawn.style, drawn.box).offsetBy(placed.rect.x, placed.rect.y);
    return drawn;
}

bool LayoutAuditText::runsAcross() const {
    return style.numberOfLines == 1 && needed.size.width > box.width + LayoutAuditScene::kTolerance;
}

bool LayoutAuditText::runsDown() const {
    // Any count but 1, 0 included, is treated as several lines.
    return style.numberOfLines != 1 && needed.size.height > box.height + LayoutAuditScene::kTolerance;
}

std::string LayoutAuditText::shown(const kit::TextMeasurer& measurer) const {
    // A NUL draws nothing: it is not read.
    const kit::LaidOutText laidOut = kit::LaidOutText::of(text, style.keptTail);
    // Works on the laid-out text, not the raw one. laidOut.keptTail is used as a byte length at
    // its end.
    const std::string& read = laidOut.text;
    if (!runsAcross())
        return read;
    const auto starts = characterStarts(read);
    // count is the number of characters; head(n) is the first n characters and tail(n) the last n.
    const std::size_t count = starts.size() - 1;
    const auto head = [&](std::size_t n) { return read.substr(0, starts[n]); };
    const auto tail = [&](std::size_t n) { return read.substr(starts[count - n]); };
    const auto widthOf = [&](const std::string& piece) { return measurer.sizeOf(piece, style.font).width; };
    switch (style.lineBreakMode) {
    case kit::LineBreakMode::TruncateTail: {
        // The kept tail stays whole after the ellipsis.
        const std::string kept = read.substr(read.size() - laidOut.keptTail);
        // cuttable is the number of characters before the kept tail. With 10 one-byte characters
        // and a 3-byte kept tail, the tail starts at byte 7 and only the first 7 characters may
        // go.
        const auto cuttable = static_cast<std::size_t>(
            std::lower_bound(starts.begin(), starts.end(), read.size() - kept.size()) - starts.begin());
        return head(fittingCount(
                   cuttable, [&](std::size_t n) { return widthOf(head(n) + kEllipsis + kept); }, box.width)) +
               kEllipsis + kept;
    }
    case kit::LineBreakMode::TruncateHead:
        return kEllipsis +
               tail(fittingCount(
                   count, [&](std::size_t n) { return widthOf(kEllipsis + tail(n)); }, box.width));
    case kit::LineBreakMode::TruncateMiddle: {
        // Each side gets half of what the ellipsis leaves: a box of 100 and an ellipsis of 10 give
        // 45 to each side, measured apart.
        const double half = (box.width - widthOf(kEllipsis)) / 2;
        return head(fittingCount(
                   count, [&](std::size_t n) { return widthOf(head(n)); }, half)) +
               kEllipsis +
               tail(fittingCount(
                   count, [&](std::size_t n) { return widthOf(tail(n)); }, half));
    }
    default:
        // Any other mode keeps the most leading characters that fit the box width, without an
        // ellipsis.
        return head(fittingCount(
            count, [&](std::size_t n) { return widthOf(head(n)); }, box.width));
    }
}
