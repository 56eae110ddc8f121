#include "kit/TapGestureRecognizer.h"

namespace kit {

void TapGestureRecognizer::tap(int taps) {
    if (taps < m_tapsRequired)
        return;
    auto protector = shared_from_this();
    setState(State::Ended);
    fire();
    setState(State::Possible);
}

std::string TapGestureRecognizer::kindName() const {
    return m_tapsRequired == 1 ? "tap" : "tap x" + std::to_string(m_tapsRequired);
}

} // namespace kit
