#pragma once

#include "kit/Clock.h"
#include "kit/View.h"
#include "platform/ToastPosition.h"
#include "platform/ToastView.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The toasts of the running application: each view shows one toast at a time, and a toast asked for
// while its view shows another waits behind it. One per runtime (shared()).
class ToastQueue {
public:
    static constexpr kit::Seconds kDefaultDuration{3.0};

    static ToastQueue& shared();

    // Shows the message on `host` now, or after the toasts already shown or waiting there.
    std::shared_ptr<ToastView> show(kit::View& host, std::string message,
                                    kit::Seconds duration = kDefaultDuration,
                                    ToastPosition position = ToastPosition::Bottom);

    // The toast `host` shows now (nullptr when none) and how many wait behind it.
    std::shared_ptr<ToastView> current(const kit::View& host) const;
    std::size_t waitingCount(const kit::View& host) const;

private:
    struct Line {
        std::weak_ptr<kit::View> host;
        // The host owns the toast it shows.
        std::weak_ptr<ToastView> current;
        std::deque<std::shared_ptr<ToastView>> waiting;
    };

    Line* findLine(const kit::View& host);
    const Line* findLine(const kit::View& host) const;
    void presentNext(const kit::View& host);
    void forgetGoneHosts();

    std::vector<Line> m_lines;
};

} // namespace platform
