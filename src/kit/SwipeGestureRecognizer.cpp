#include "kit/SwipeGestureRecognizer.h"

#include <utility>

namespace kit {

void SwipeGestureRecognizer::swipe(SwipeDirection direction) {
    if ((static_cast<unsigned>(direction) & static_cast<unsigned>(m_direction)) == 0)
        return;
    auto protector = shared_from_this();
    setState(State::Ended);
    fire();
    setState(State::Possible);
}

std::string SwipeGestureRecognizer::kindName() const {
    static constexpr std::pair<SwipeDirection, const char*> kNames[] = {{SwipeDirection::Right, "right"},
                                                                        {SwipeDirection::Left, "left"},
                                                                        {SwipeDirection::Up, "up"},
                                                                        {SwipeDirection::Down, "down"}};
    std::string name = "swipe";
    for (const auto& [direction, text] : kNames)
        if (static_cast<unsigned>(m_direction) & static_cast<unsigned>(direction))
            name += std::string(" ") + text;
    return name;
}

} // namespace kit
