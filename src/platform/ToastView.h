#pragma once

#include "kit/Clock.h"
#include "kit/Label.h"
#include "kit/Timer.h"
#include "kit/View.h"
#include "platform/ToastPosition.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// One toast: a message in a dark rounded box near an edge or the centre of a view. It stays for its
// duration or until tapped; ToastQueue shows toasts of one view one after another.
class ToastView : public kit::View {
public:
    ToastView(std::string message, kit::Seconds duration, ToastPosition position);

    const std::string& message() const { return m_label->text(); }
    kit::Seconds duration() const { return m_duration; }
    ToastPosition position() const { return m_position; }
    bool isShowing() const { return superview() != nullptr; }

    // Puts the toast on `host` at its position and starts its time; `finished` runs once when it
    // leaves (time up or tapped), after it was taken off the host.
    void presentIn(kit::View& host, std::function<void()> finished);
    // A tap: the toast leaves at once.
    void dismiss();

    std::string kindName() const override { return "ToastView"; }

private:
    void placeIn(const kit::View& host);

    std::shared_ptr<kit::Label> m_label;
    kit::Seconds m_duration;
    ToastPosition m_position;
    kit::Timer m_timer;
    std::function<void()> m_finished;
};

} // namespace platform
