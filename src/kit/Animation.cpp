/*
 * Models animations by applying the changes immediately and scheduling the completion on the run
 * loop. transition swaps one view for another in place.
 */
#include "kit/Animation.h"

#include "kit/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace kit {

namespace {

void completeAfter(double duration, Animation::Completion completion) {
    if (!completion)
        return;
    // A negative duration is clamped to 0, so the completion still waits for a later turn of the
    // loop rather than running inside the caller.
    Runtime::current().loop().after(Seconds(std::max(0.0, duration)),
                                    [completion = std::move(completion)] { completion(true); });
}

} // namespace

void Animation::animate(double duration, const std::function<void()>& changes, Completion completion) {
    // A null changes function is skipped, yet the completion is still scheduled.
    if (changes)
        changes();
    completeAfter(duration, std::move(completion));
}

void Animation::transition(const ViewPtr& from, const ViewPtr& to, double duration, Completion completion) {
    if (!from || !to)
        throw std::invalid_argument("Animation::transition: both views are required");
    View* container = from->superview();
    if (!container)
        throw std::invalid_argument("Animation::transition: the view to replace is not in a superview");
    const auto& siblings = container->subviews();
    // from is known to be a subview of the container, so place is its index. Inserting to there
    // first shifts from to place + 1, and removing from then leaves to in from's old slot.
    const auto place = std::find(siblings.begin(), siblings.end(), from) - siblings.begin();
    container->insertSubview(to, static_cast<std::size_t>(place));
    from->removeFromSuperview();
    completeAfter(duration, std::move(completion));
}

} // namespace kit
