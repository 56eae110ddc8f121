#pragma once

#include "kit/Button.h"
#include "kit/Timer.h"

#include <memory>

namespace account {

// The 30-second wait after a verification code was sent, shown in the title of the control that asks
// for codes: "30秒后重新发送" at once, one second less each second, and 30 seconds after the start
// "发送验证码" again. Meanwhile the control takes no touches. Stops when the object goes.
class VerifyCodeCountdown {
public:
    static constexpr int kSeconds = 30;
    static constexpr const char* kReadyTitle = "发送验证码";

    explicit VerifyCodeCountdown(std::weak_ptr<kit::Button> control) : m_control(std::move(control)) {}
    // The timer calls back into this object.
    VerifyCodeCountdown(const VerifyCodeCountdown&) = delete;
    VerifyCodeCountdown& operator=(const VerifyCodeCountdown&) = delete;

    // Starts from 30, in place of a countdown that is running.
    void start();
    bool isRunning() const { return m_timer.isActive(); }

private:
    void tick();

    std::weak_ptr<kit::Button> m_control;
    kit::Timer m_timer;
    int m_counter = 0;
};

} // namespace account
