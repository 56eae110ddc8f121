#pragma once

#include "kit/View.h"

#include <functional>

namespace kit {

// View animations as this framework models them: the end state is set at once, and the completion runs
// after the duration as a timer on the run loop (so a test sees it only once it advances the clock).
// What a person would see in between is not modelled.
class Animation {
public:
    // `finished` is always true: an animation here is never interrupted.
    using Completion = std::function<void(bool finished)>;

    // Runs `changes` now and `completion` after `duration` seconds (at the next turn of the loop for 0).
    static void animate(double duration, const std::function<void()>& changes, Completion completion = {});
    // Replaces `from` by `to` in from's superview, at from's place among its siblings, now; the
    // completion follows after the duration.
    static void transition(const ViewPtr& from, const ViewPtr& to, double duration,
                           Completion completion = {});
};

} // namespace kit
