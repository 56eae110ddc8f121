/*
 * Drives the shell's one finger through touch phases. putDown holds the window only weakly and
 * stamps the time from the runtime loop. press, move, lift and cancel each check that the finger
 * is down; then deliver sends a TouchEvent through that window and drains the trace, and joined
 * puts a line saying where the finger went in front of it. m_location carries the last point
 * across commands, so lift and cancel reuse it, and Ended or Cancelled drops the window so a new
 * press can begin.
 */
#include "app/Finger.h"

#include "app/ShellError.h"
#include "kit/Runtime.h"
#include "kit/TouchDelivery.h"
#include "kit/TouchTrace.h"

#include <chrono>

namespace {

double secondsNow() {
    const auto now = kit::Runtime::current().loop().now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

} // namespace

Finger& Finger::shared() {
    return kit::Runtime::current().singleton<Finger>();
}

std::shared_ptr<kit::Window> Finger::heldWindow() const {
    auto window = m_window.lock();
    if (!window)
        throw ShellError("the finger is not down: press first");
    return window;
}

std::vector<std::string> Finger::deliver(kit::TouchEvent::Phase phase, kit::Point at) {
    const auto window = heldWindow();
    // A Began phase has no earlier point, so its previous location is the point itself; later
    // phases report the last delivered point, e.g. press at (10,10) then move to (10,40) sends
    // previous (10,10).
    const kit::Point previous = phase == kit::TouchEvent::Phase::Began ? at : m_location;
    m_location = at;
    // Released before sendEvent, so isDown is already false while the kit handles the last phase;
    // the local shared_ptr keeps the window alive for the send.
    if (phase == kit::TouchEvent::Phase::Ended || phase == kit::TouchEvent::Phase::Cancelled)
        m_window.reset();
    window->sendEvent(kit::TouchEvent{phase, at, previous, m_time});
    return kit::TouchTrace::shared().take();
}

std::vector<std::string> Finger::joined(std::string line, std::vector<std::string> reached) {
    reached.insert(reached.begin(), std::move(line));
    return reached;
}

void Finger::putDown(kit::Window& window) {
    if (isDown())
        throw ShellError("the finger is already down: lift it first");
    m_window = std::static_pointer_cast<kit::Window>(window.shared_from_this());
    m_time = secondsNow();
}

std::vector<std::string> Finger::press(kit::Window& window, kit::Point at) {
    putDown(window);
    kit::View* hit = kit::TouchDelivery::landingView(window, at);
    const std::string line = "pressed " + (hit ? hit->describe() : "nothing at " + kit::describe(at));
    return joined(line, deliver(kit::TouchEvent::Phase::Began, at));
}

std::vector<std::string> Finger::move(kit::Point to, double seconds) {
    // Called only for its throw when the finger is not down.
    heldWindow();
    m_time += seconds;
    return joined("moved to " + kit::describe(to), deliver(kit::TouchEvent::Phase::Moved, to));
}

std::vector<std::string> Finger::lift() {
    heldWindow();
    const std::string line = "lifted at " + kit::describe(m_location);
    return joined(line, deliver(kit::TouchEvent::Phase::Ended, m_location));
}

std::vector<std::string> Finger::cancel() {
    heldWindow();
    const std::string line = "touch cancelled at " + kit::describe(m_location);
    return joined(line, deliver(kit::TouchEvent::Phase::Cancelled, m_location));
}

// Uses the shared finger, so a tap while a press is held throws; both phases carry the same point
// and time, and no "pressed" line is added.
std::vector<std::string> Finger::tap(kit::Window& window, kit::Point at) {
    Finger& finger = shared();
    finger.putDown(window);
    auto reached = finger.deliver(kit::TouchEvent::Phase::Began, at);
    for (auto& line : finger.deliver(kit::TouchEvent::Phase::Ended, at))
        reached.push_back(std::move(line));
    return reached;
}
