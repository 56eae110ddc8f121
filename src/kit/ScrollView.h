#pragma once

#include "kit/ObserverToken.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/Timer.h"
#include "kit/View.h"

#include <functional>
#include <vector>

namespace kit {

// A view that shows a part of a larger content area: bounds.origin is the content offset. A finger
// enters through the window's touches (it pans the content once it moves past the slop; see
// TouchDelivery), drag() and pinch(); programmatic moves through setContentOffset() and setZoomScale().
// Motion that a person would watch (deceleration, an animated scroll) takes its end state at once and
// reports its end after its duration on the run loop.
class ScrollView : public View {
public:
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kDecelerationDuration = 0.5;
    // How long a finger rests on the content before the content hears of the touch (see
    // delaysContentTouches).
    static constexpr double kContentTouchDelay = 0.15;

    ScrollView() = default;
    explicit ScrollView(Rect frame);

    ScrollViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    // Another follower of the scrolling besides the delegate (a pull-to-refresh header on the view):
    // it hears the same scroll, drag, deceleration and zoom callbacks, after the delegate, until the
    // token goes. Only the delegate is asked for the view to zoom.
    [[nodiscard]] ObserverToken addScrollObserver(ScrollViewDelegate& observer);

    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size) { m_contentSize = size; }
    EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(EdgeInsets inset) { m_contentInset = inset; }
    Point contentOffset() const { return bounds().origin(); }
    // Any offset is accepted, as the framework does; animated reports scrollViewDidEndScrollingAnimation
    // after kScrollAnimationDuration.
    void setContentOffset(Point offset, bool animated = false);
    // Scrolls the least distance that shows the rectangle (content coordinates), within the content.
    void scrollRectToVisible(Rect rect, bool animated);
    // The range of offsets that keep the content (with its inset) filling the view.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    // Off: no finger moves the content (code still can), and the content hears of touches at once.
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // On (the default): a finger going down on the content is held back from it for
    // kContentTouchDelay, so that a finger that moves at once scrolls and touches nothing there.
    bool delaysContentTouches() const { return m_delaysContentTouches; }
    void setDelaysContentTouches(bool delays) { m_delaysContentTouches = delays; }

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    // A bouncing view set so pans up and down even at its ends or with content shorter than itself, as
    // a list that a finger pulls down to refresh must.
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    // Zooming scales the delegate's viewForZoomingInScrollView: its frame becomes its unscaled size
    // times the scale, placed at the content's origin, and the content size follows it.
    double zoomScale() const { return m_zoomScale; }
    double minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(double scale) { m_minimumZoomScale = scale; }
    double maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(double scale) { m_maximumZoomScale = scale; }
    // Clamped to the minimum and maximum; nothing happens without a view for zooming.
    void setZoomScale(double scale);

    // A finger moves the content offset by `distance` and lifts with `velocity` (points per second,
    // in offset direction). Reports willBeginDragging, didScroll, didEndDragging(willDecelerate) and,
    // when the content keeps moving (a flick, a bounce back, a page snap), willBeginDecelerating,
    // didScroll, and didEndDecelerating after kDecelerationDuration.
    void drag(Point distance, Point velocity = {});
    // The same in steps, as a finger's touches drive it: the drag begins, the content follows the finger
    // (`distance` from where the drag began, in offset direction) and the finger lifts.
    void beginDragging();
    void dragContent(Point distance);
    void endDragging(Point velocity);
    // Whether a finger moving by `translation` (window direction) pans this view: scrolling is on and the
    // content scrolls along the axis the finger mostly moves along (or, vertically, the view always bounces),
    // even when it already rests at its end that way.
    bool canPan(Point translation) const;
    // Two fingers zoom to `scale` (clamped) and lift. Returns false when the view cannot zoom.
    bool pinch(double scale);

    std::string kindName() const override { return "ScrollView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;
    // Subclasses bring their content up to date with the new offset before the delegate hears of it.
    virtual void contentOffsetDidChange() {}

private:
    void notify(const std::function<void(ScrollViewDelegate&)>& call);
    void moveContentOffset(Point offset);
    Point clampedOffset(Point offset) const;
    Point restingOffset(Point released, Point velocity) const;
    double pagedAxis(double released, double start, double velocity, double page, double content,
                     double minimum, double maximum) const;
    // Reports the end of a deceleration or scroll animation still under way.
    void finishMotion();
    void endDecelerating();
    void endScrollingAnimation();

    ScrollViewDelegate* m_delegate = nullptr;
    std::vector<ScrollViewDelegate*> m_observers;
    Size m_contentSize;
    EdgeInsets m_contentInset;
    bool m_scrollEnabled = true;
    bool m_delaysContentTouches = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_showsHorizontalIndicator = true;
    bool m_showsVerticalIndicator = true;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_animatingScroll = false;
    Point m_dragStart;
    Timer m_motionTimer;
    double m_zoomScale = 1;
    double m_minimumZoomScale = 1;
    double m_maximumZoomScale = 1;
};

} // namespace kit
