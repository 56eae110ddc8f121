/*
 * Builds the circle's one-line description from its centre's describe() and its radius in metres.
 */
#include "platform/MapCircle.h"

#include "kit/Geometry.h"

namespace platform {

std::string MapCircle::describe() const {
    return "circle " + m_center.describe() + " r=" + kit::describeNumber(m_radius);
}

} // namespace platform
