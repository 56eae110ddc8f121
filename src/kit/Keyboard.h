#pragma once

#include "kit/Geometry.h"
#include "kit/Notification.h"
#include "kit/ObserverToken.h"
#include "kit/Timer.h"
#include "kit/View.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace kit {

class TextInput;

// The on-screen keyboard. It follows the text inputs: when one begins editing it comes up (as high as
// the input's own input view, or kHeight), when editing ends it goes down, and it says so through the
// notification centre with its begin and end frames (screen coordinates) and the animation's duration
// in the user info:
//   coming up:   WillChangeFrame, WillShow
//   going down:  WillChangeFrame, WillHide, and DidHide after the duration on the run loop
//                (not at all when editing begins again before then).
// Editing that moves from one input to another ends the first before the second begins, so observers
// see the keyboard go down and come up again within the same turn. An input with its own input view
// (a face board) shows that view in the keys' place, outside any window, as an alert without a window is
// shown. One per runtime (shared()); every window makes sure it exists.
class Keyboard {
public:
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static inline const std::string kWillShowNotification = "KeyboardWillShowNotification";
    static inline const std::string kWillHideNotification = "KeyboardWillHideNotification";
    static inline const std::string kDidHideNotification = "KeyboardDidHideNotification";
    static inline const std::string kWillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
    // User-info keys: frames as {"x", "y", "width", "height"}, the duration in seconds.
    static inline const std::string kFrameBeginKey = "frameBegin";
    static inline const std::string kFrameEndKey = "frameEnd";
    static inline const std::string kAnimationDurationKey = "animationDuration";

    Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    static Keyboard& shared();

    // Readers of a keyboard notification's user info.
    static Rect frameBegin(const Notification& notification);
    static Rect frameEnd(const Notification& notification);
    static double animationDuration(const Notification& notification);

    bool isVisible() const { return m_visible; }
    // Where the keyboard is: along the bottom of the main screen while visible, just below it otherwise.
    Rect frame() const;
    // What is drawn at frame() while the keyboard is up (nullptr while it is down): the input view of the
    // input being edited, else the keys.
    ViewPtr view() const;
    // The input view shown in the keyboard's place; nullptr while the keys (or nothing) are up.
    ViewPtr inputView() const;
    // What a finger at a point of the screen touches while the keyboard is up and covers the point: a
    // view of the input view shown in its place, or else the keyboard's view itself, which lies above
    // every window. nullptr elsewhere.
    View* viewAt(Point point) const;

private:
    void show();
    void hide();
    // The input being edited in the key window or any other, if any.
    TextInput* editingInput() const;
    void post(std::initializer_list<std::string> names, Rect begin, Rect end);

    std::weak_ptr<View> m_inputView;
    bool m_visible = false;
    ViewPtr m_keys;
    double m_height = kHeight;
    Timer m_didHide;
    ObserverToken m_beginObserver;
    ObserverToken m_endObserver;
};

} // namespace kit
