#pragma once

#include "app/LayoutAuditScene.h"
#include "kit/TextLayout.h"
#include "kit/TextMeasurer.h"

#include <optional>
#include <string>

// One text as the renderer draws it (a label's, or a button's title): what it says, its style and box,
// the size it needs, and where its glyphs lie. Measured with the runtime's measurer, as it is drawn.
struct LayoutAuditText {
    const PlacedView* placed = nullptr;
    std::string text;
    kit::TextStyle style;
    // In the view's coordinates.
    kit::Rect box;
    kit::MeasuredText needed;
    // Where the glyphs lie in root coordinates, as the kit draws them (their ink, without the line
    // spacing), within the box, before the clipping ancestors; empty when none shows.
    kit::Rect ink;

    // The text a shown label or button draws; none for other views, empty texts and empty boxes.
    static std::optional<LayoutAuditText> of(const PlacedView& placed, const kit::TextMeasurer& measurer);

    // Runs past its box across (one line) or down (several).
    bool runsAcross() const;
    bool runsDown() const;
    // What a person reads: the text less what its box cuts off, with the ellipsis where it truncates.
    std::string shown(const kit::TextMeasurer& measurer) const;
};
