/*
 * A repeating one-second timer decrements m_counter and retitles a weakly held button until the
 * count runs out.
 */
#include "account/VerifyCodeCountdown.h"

#include "kit/Runtime.h"

#include <cstdio>

namespace account {

void VerifyCodeCountdown::start() {
    m_timer.cancel();
    m_counter = kSeconds;
    m_timer = kit::Runtime::current().loop().schedule(
        kit::Seconds(1), [this] { tick(); }, true);
    // The first tick runs at once, showing 30 and leaving 29; the tick at 30 seconds finds 0 and
    // restores the ready title.
    tick();
}

void VerifyCodeCountdown::tick() {
    const auto control = m_control.lock();
    if (m_counter < 1) {
        m_timer.cancel();
        if (control) {
            control->setTitle(kReadyTitle);
            control->setUserInteractionEnabled(true);
        }
        return;
    }
    if (control) {
        char seconds[8];
        // %.2d pads to two digits, so 5 shows as "05".
        std::snprintf(seconds, sizeof seconds, "%.2d", m_counter % 60);
        control->setTitle(std::string(seconds) + "秒后重新发送");
        control->setUserInteractionEnabled(false);
    }
    --m_counter;
}

} // namespace account
