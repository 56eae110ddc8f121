#pragma once

#include <string>

namespace platform {

// A shape the map draws under its annotations, in the look its overlay view gives it.
class MapOverlay {
public:
    virtual ~MapOverlay() = default;
    // "circle 31.2304,121.4737 r=300", as the map's description lists it.
    virtual std::string describe() const = 0;
};

} // namespace platform
