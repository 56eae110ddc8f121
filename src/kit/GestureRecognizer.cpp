#include "kit/GestureRecognizer.h"

namespace kit {

void GestureRecognizer::fire() {
    if (!m_enabled || !m_view)
        return;
    auto protector = shared_from_this();
    const auto actions = m_actions;
    for (const auto& action : actions)
        action(*this);
}

} // namespace kit
