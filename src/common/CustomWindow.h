#pragma once

#include "kit/Json.h"
#include "kit/Notification.h"
#include "kit/TouchEvent.h"
#include "kit/Window.h"

#include <optional>

// The application's window: before it delivers a touch it tells whoever listens for "nScreenTouch",
// so a screen can follow a finger that began elsewhere (the hold-to-talk recorder).
class CustomWindow : public kit::Window {
public:
    static constexpr const char* kScreenTouch = "nScreenTouch";

    using kit::Window::Window;

    // Posts "nScreenTouch" (no object, user info {"data": the event}), then delivers as usual.
    void sendEvent(const kit::TouchEvent& event) override;

    // The user info's "data" for an event, and the event read back from a "nScreenTouch" notification
    // (nothing when the notification does not carry one).
    static kit::Json touchData(const kit::TouchEvent& event);
    static std::optional<kit::TouchEvent> touchEvent(const kit::Notification& notification);
};
