#pragma once

#include "kit/GestureRecognizer.h"

namespace kit {

// Directions of a swipe; a recogniser may accept several.
enum class SwipeDirection : unsigned { Right = 1u << 0, Left = 1u << 1, Up = 1u << 2, Down = 1u << 3 };

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Recognises a swipe in its direction (to the right by default).
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 50;

    explicit SwipeGestureRecognizer(SwipeDirection direction = SwipeDirection::Right)
        : m_direction(direction) {}

    SwipeDirection direction() const { return m_direction; }
    void setDirection(SwipeDirection direction) { m_direction = direction; }

    // A finger swiping over the view: fires when the swipe goes in an accepted direction.
    void swipe(SwipeDirection direction);

    std::string kindName() const override;

protected:
    // A lift at least kMinimumDistance from where the finger went down, mostly along an accepted
    // direction, is a swipe.
    void touch(const TouchEvent& event) override;

private:
    SwipeDirection m_direction;
};

} // namespace kit
