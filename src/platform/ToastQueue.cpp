/*
 * Queues toasts per host view so that each host shows one toast at a time. show appends the toast
 * to its host's line and presents it at once if nothing shows there. The shown toast's callback
 * asks the queue for the next one. Lines hold the host and the current toast weakly.
 * forgetGoneHosts drops a line whose host is gone, or one that is idle with nothing waiting, both
 * on show and when a line runs dry.
 */
#include "platform/ToastQueue.h"

#include "kit/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// The line of a host still alive, in a const or non-const list.
template <class Lines> auto findLineIn(Lines& lines, const kit::View& host) -> decltype(&*lines.begin()) {
    // Lines are matched by address; a host that has expired locks to null and matches nothing.
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.host.lock().get() == &host; });
    // The returned pointer points into m_lines and is used only until the list next changes.
    return it == lines.end() ? nullptr : &*it;
}
} // namespace

ToastQueue& ToastQueue::shared() {
    return kit::Runtime::current().singleton<ToastQueue>();
}

std::shared_ptr<ToastView> ToastQueue::show(kit::View& host, std::string message, kit::Seconds duration,
                                            ToastPosition position) {
    auto weakHost = host.weak_from_this();
    // weak_from_this is empty when the view is not owned by a shared_ptr.
    if (weakHost.expired())
        throw std::invalid_argument("ToastQueue::show: the host view must be held by a shared_ptr");
    // Pruned before the lookup, so the line pointer below is not disturbed by an erase.
    forgetGoneHosts();
    auto toast = std::make_shared<ToastView>(std::move(message), duration, position);
    Line* line = findLine(host);
    if (!line) {
        m_lines.push_back(Line{weakHost, {}, {}});
        line = &m_lines.back();
    }
    line->waiting.push_back(toast);
    // An expired current toast means this host has nothing on show, so the new toast is presented
    // at once.
    if (line->current.expired())
        presentNext(host);
    return toast;
}

void ToastQueue::presentNext(const kit::View& key) {
    Line* line = findLine(key);
    if (!line)
        return;
    // Reset first, so a line left with nothing waiting counts as idle and is pruned just below.
    line->current.reset();
    auto host = line->host.lock();
    if (!host || line->waiting.empty()) {
        forgetGoneHosts();
        return;
    }
    auto next = line->waiting.front();
    line->waiting.pop_front();
    line->current = next;
    // A raw key does not keep the host alive; presentNext only compares it by address through
    // findLine.
    const kit::View* hostKey = host.get();
    // The queue lives as long as the runtime; a toast tapped after that finds no queue to go back to.
    next->presentIn(*host, [hostKey] {
        if (kit::Runtime::exists())
            ToastQueue::shared().presentNext(*hostKey);
    });
}

std::shared_ptr<ToastView> ToastQueue::current(const kit::View& host) const {
    const Line* line = findLine(host);
    return line ? line->current.lock() : nullptr;
}

std::size_t ToastQueue::waitingCount(const kit::View& host) const {
    const Line* line = findLine(host);
    return line ? line->waiting.size() : 0;
}

ToastQueue::Line* ToastQueue::findLine(const kit::View& host) {
    return findLineIn(m_lines, host);
}

const ToastQueue::Line* ToastQueue::findLine(const kit::View& host) const {
    return findLineIn(m_lines, host);
}

void ToastQueue::forgetGoneHosts() {
    std::erase_if(m_lines, [](const Line& line) {
        // Drops a line whose host has gone, or one that shows nothing and has nothing waiting.
        return line.host.expired() || (line.current.expired() && line.waiting.empty());
    });
}

} // namespace platform
