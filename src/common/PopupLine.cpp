/*
 * Adds a black 0.6-point rule at height y from the parent's left edge, drawn at 60% opacity.
 */
#include "common/PopupLine.h"

void PopupLine::add(kit::View& parent, double y) {
    auto line = std::make_shared<kit::View>(kit::Rect{0, y, 270, 0.6});
    line->setBackgroundColor(kit::Color::black());
    line->setAlpha(0.6);
    parent.addSubview(line);
}
