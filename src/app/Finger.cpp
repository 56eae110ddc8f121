#include "app/Finger.h"

#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/Runtime.h"

namespace {

std::shared_ptr<kit::LongPressGestureRecognizer> longPressAround(kit::View& view) {
    for (kit::View* outer = &view; outer; outer = outer->superview())
        for (const auto& recognizer : outer->gestureRecognizers())
            if (auto longPress = std::dynamic_pointer_cast<kit::LongPressGestureRecognizer>(recognizer);
                longPress && longPress->isEnabled())
                return longPress;
    return nullptr;
}

std::shared_ptr<kit::Control> controlAround(kit::View& view) {
    for (kit::View* outer = &view; outer; outer = outer->superview())
        if (auto control = std::dynamic_pointer_cast<kit::Control>(outer->shared_from_this()))
            return control;
    return nullptr;
}

} // namespace

Finger& Finger::shared() {
    return kit::Runtime::current().singleton<Finger>();
}

void Finger::send(kit::Window& window, kit::TouchEvent::Phase phase, kit::Point at, kit::Point previous) {
    const auto keep = window.shared_from_this();
    window.sendEvent(kit::TouchEvent{phase, at, previous});
}

std::vector<std::string> Finger::press(kit::Window& window, kit::Point at) {
    if (isDown())
        throw ShellError("the finger is already down: lift it first");
    kit::View* hit = window.hitTest(at);
    if (!hit)
        throw ShellError("nothing on screen is at " + kit::describe(at));
    m_window = std::static_pointer_cast<kit::Window>(window.shared_from_this());
    m_location = at;
    m_pressed = hit->weak_from_this();
    m_control = controlAround(*hit);
    m_longPress = m_control ? nullptr : longPressAround(*hit);
    m_tap =
        m_control || m_longPress ? std::nullopt : FingerTap::reaching({hit->shared_from_this(), -1, nullptr});
    const std::string line = "pressed " + hit->describe();
    send(window, kit::TouchEvent::Phase::Began, at, at);
    if (m_control)
        m_control->touchDown();
    else if (m_longPress)
        m_longPress->touchDown();
    return {line};
}

bool Finger::insideControl(kit::Point at) const {
    auto window = m_window.lock();
    if (!window || m_control->rootView() != window.get())
        return false;
    const kit::Point local = window->convertPoint(at, m_control.get());
    return kit::Rect{0, 0, m_control->frame().width, m_control->frame().height}.contains(local);
}

std::vector<std::string> Finger::move(kit::Point to) {
    auto window = m_window.lock();
    if (!window)
        throw ShellError("the finger is not down: press first");
    const kit::Point from = m_location;
    m_location = to;
    send(*window, kit::TouchEvent::Phase::Moved, to, from);
    std::vector<std::string> lines{"moved to " + kit::describe(to)};
    if (m_control && m_control->isTracking()) {
        const bool inside = insideControl(to);
        if (inside != m_control->isTouchInside()) {
            lines.push_back((inside ? "entered " : "left ") + m_control->describe());
            if (inside)
                m_control->dragEnter();
            else
                m_control->dragExit();
        }
    }
    return lines;
}

std::vector<std::string> Finger::lift() {
    auto window = m_window.lock();
    if (!window)
        throw ShellError("the finger is not down: press first");
    m_window.reset();
    const auto control = std::move(m_control);
    const auto longPress = std::move(m_longPress);
    auto tap = std::move(m_tap);
    m_tap.reset();
    const auto pressed = m_pressed.lock();
    std::vector<std::string> lines{"lifted at " + kit::describe(m_location)};
    send(*window, kit::TouchEvent::Phase::Ended, m_location, m_location);
    if (control) {
        if (control->isTracking())
            lines.push_back((control->isTouchInside() ? "touch up inside " : "touch up outside ") +
                            control->describe());
        control->touchUp();
    } else if (longPress) {
        longPress->touchUp();
    } else if (tap && pressed && TouchReach::lands(window->hitTest(m_location), *pressed)) {
        for (auto& line : tap->perform())
            lines.push_back(line);
    }
    return lines;
}
