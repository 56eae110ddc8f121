/*
 * Turns a finger's lift into a swipe when it travelled far enough, mostly along one axis, and
 * fires the recogniser for accepted directions. touch classifies the lift, notes it in the touch
 * trace, and calls swipe, which also serves direct calls. swipe moves the state to Ended, fires,
 * and returns to Possible so the next swipe can be recognised.
 */
#include "kit/SwipeGestureRecognizer.h"

#include "kit/TouchTrace.h"
#include "kit/View.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

namespace {

// Gives the trace its direction word; kindName lists the accepted directions in this order.
constexpr std::pair<SwipeDirection, const char*> kNames[] = {{SwipeDirection::Right, "right"},
                                                             {SwipeDirection::Left, "left"},
                                                             {SwipeDirection::Up, "up"},
                                                             {SwipeDirection::Down, "down"}};

} // namespace

void SwipeGestureRecognizer::swipe(SwipeDirection direction) {
    // Directions are bits, so a mask of Left|Right accepts either one; any other direction is
    // ignored without a state change.
    if ((static_cast<unsigned>(direction) & static_cast<unsigned>(m_direction)) == 0)
        return;
    // Keeps the recogniser alive while its actions run.
    auto protector = shared_from_this();
    setState(State::Ended);
    fire();
    setState(State::Possible);
}

void SwipeGestureRecognizer::touch(const TouchEvent& event) {
    if (event.phase != TouchEvent::Phase::Ended || !isEnabled() || !view())
        return;
    const double dx = event.location.x - touchStart().x;
    const double dy = event.location.y - touchStart().y;
    // Only the larger axis counts: dx 40, dy 30 is ignored, while dx 55, dy 0 goes on.
    if (std::max(std::abs(dx), std::abs(dy)) < kMinimumDistance)
        return;
    // Ties go horizontal, so dx -60, dy 60 is Left; a positive dy is Down.
    const SwipeDirection direction = std::abs(dx) >= std::abs(dy)
                                         ? (dx > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                                         : (dy > 0 ? SwipeDirection::Down : SwipeDirection::Up);
    if ((static_cast<unsigned>(direction) & static_cast<unsigned>(m_direction)) == 0)
        return;
    std::string name;
    for (const auto& [named, text] : kNames)
        if (named == direction)
            name = text;
    TouchTrace::note("swiped " + name + " over " + view()->describe());
    recognize();
    swipe(direction);
}

std::string SwipeGestureRecognizer::kindName() const {
    std::string name = "swipe";
    for (const auto& [direction, text] : kNames)
        if (static_cast<unsigned>(m_direction) & static_cast<unsigned>(direction))
            name += std::string(" ") + text;
    return name;
}

} // namespace kit
