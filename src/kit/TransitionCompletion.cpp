#include "kit/TransitionCompletion.h"

#include "kit/Runtime.h"

namespace kit {

void TransitionCompletion::start(bool animated, double duration, std::function<void()> completion) {
    complete();
    if (!animated) {
        completion();
        return;
    }
    m_completion = std::move(completion);
    // The timer is a member: destroying this object cancels it.
    m_timer = Runtime::current().loop().schedule(Seconds(duration), [this] { complete(); });
}

void TransitionCompletion::complete() {
    m_timer.cancel();
    // Taken out first: the completion may start the next change, or release the owner of this object.
    if (auto completion = std::exchange(m_completion, nullptr))
        completion();
}

} // namespace kit
