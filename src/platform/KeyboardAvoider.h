#pragma once

#include "kit/Notification.h"
#include "kit/ObserverToken.h"
#include "kit/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Keeps text inputs clear of the keyboard by moving a whole view up while the keyboard would cover
// the input being edited, and back down when the keyboard goes. One per runtime (shared()); every
// registered view is followed until it goes away.
class KeyboardAvoider {
public:
    // Space kept between the edited input and the keyboard's top.
    static constexpr double kMargin = 10;

    KeyboardAvoider();
    KeyboardAvoider(const KeyboardAvoider&) = delete;
    KeyboardAvoider& operator=(const KeyboardAvoider&) = delete;

    static KeyboardAvoider& shared();

    // What stays above the keyboard: the input being edited, or the whole view (a pop-up card with its
    // buttons), as far as the view can rise without leaving the screen's top.
    enum class Clearance { Input, WholeView };

    // `view` moves when the keyboard comes up for `trigger`, or, without a trigger, for any input
    // inside `view`. Registering a view again replaces its trigger and clearance.
    void avoid(const kit::ViewPtr& view, const kit::ViewPtr& trigger = nullptr,
               Clearance clearance = Clearance::Input);

private:
    struct Avoiding {
        std::weak_ptr<kit::View> view;
        std::weak_ptr<kit::View> trigger;
        bool hasTrigger = false;
        Clearance clearance = Clearance::Input;
        std::optional<kit::Rect> restingFrame; // set while moved
    };

    void keyboardWillShow(const kit::Notification& notification);
    void keyboardWillHide();

    std::vector<Avoiding> m_views;
    kit::ObserverToken m_showObserver;
    kit::ObserverToken m_hideObserver;
};

} // namespace platform
