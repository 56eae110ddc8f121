/*
 * Scrolls content by moving the view's bounds origin, with drags, deceleration, paging and zoom
 * simulated rather than animated frame by frame. Every change of offset goes through
 * moveContentOffset(), which notifies the delegate and then the observers. A drag goes
 * beginDragging, dragContent, endDragging; the last picks a resting offset and moves straight to
 * it, and a timer on the runtime's loop only delays the end notification. finishMotion() cancels
 * that timer and sends the pending end at once, before any new motion starts.
 */
#include "kit/ScrollView.h"

#include "kit/Runtime.h"
#include "kit/TouchTrace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kit {

ScrollView::ScrollView(Rect frame) : View(frame) {
    // Content scrolled out of the frame is not drawn over the views around it.
    setClipsToBounds(true);
}

ObserverToken ScrollView::addScrollObserver(ScrollViewDelegate& observer) {
    // weak_from_this is empty unless a shared_ptr owns the view, and the token below needs it to
    // know whether the view still exists.
    std::weak_ptr<View> weakSelf = weak_from_this();
    if (weakSelf.expired())
        throw std::logic_error("ScrollView::addScrollObserver: the scroll view must be held by a shared_ptr");
    m_observers.push_back(&observer);
    // The token erases the observer only while the view is alive; the weak pointer keeps the
    // captured this from being used after the view is gone.
    return ObserverToken([weakSelf, this, observer = &observer] {
        if (weakSelf.lock())
            std::erase(m_observers, observer);
    });
}

void ScrollView::notify(const std::function<void(ScrollViewDelegate&)>& call) {
    // The delegate hears each change before any observer.
    if (m_delegate)
        call(*m_delegate);
    // An observer may remove itself or another one while hearing of the change.
    const auto observers = m_observers;
    for (ScrollViewDelegate* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            call(*observer);
}

// Insets let the content be pulled past its edge: a top inset of 20 gives a smallest y offset of
// -20.
Point ScrollView::minimumContentOffset() const {
    return {-m_contentInset.left, -m_contentInset.top};
}

Point ScrollView::maximumContentOffset() const {
    const Point minimum = minimumContentOffset();
    // Never below the minimum: 300 points of content in 500-point bounds with no insets gives
    // max(0, -200) = 0, so nothing scrolls.
    return {std::max(minimum.x, m_contentSize.width + m_contentInset.right - bounds().width),
            std::max(minimum.y, m_contentSize.height + m_contentInset.bottom - bounds().height)};
}

Point ScrollView::clampedOffset(Point offset) const {
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    return {std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y)};
}

void ScrollView::moveContentOffset(Point offset) {
    // An unchanged offset leaves the bounds alone and nobody is notified.
    if (offset == contentOffset())
        return;
    Rect area = bounds();
    area.x = offset.x;
    area.y = offset.y;
    setBounds(area);
    contentOffsetDidChange();
    notify([this](ScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    // A delegate callback may drop the last reference to the view; this keeps it alive until the
    // method returns.
    auto keepAlive = weak_from_this().lock();
    finishMotion();
    moveContentOffset(offset);
    if (!animated)
        return;
    // The offset has already moved; the timer only holds back scrollViewDidEndScrollingAnimation
    // for the animation's duration.
    m_animatingScroll = true;
    m_motionTimer = Runtime::current().loop().schedule(Seconds(kScrollAnimationDuration),
                                                       [this] { endScrollingAnimation(); });
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
    Point offset = contentOffset();
    const Size visible = bounds().size();
    // The leading edge is checked after the trailing one, so a rect wider than the view shows its
    // start. Offset 0, width 320, rect x 400 and width 100: the max x of 500 gives offset 180, and
    // 400 is not below 180.
    if (rect.maxX() > offset.x + visible.width)
        offset.x = rect.maxX() - visible.width;
    if (rect.x < offset.x)
        offset.x = rect.x;
    if (rect.maxY() > offset.y + visible.height)
        offset.y = rect.maxY() - visible.height;
    if (rect.y < offset.y)
        offset.y = rect.y;
    setContentOffset(clampedOffset(offset), animated);
}

// Ending pending motion now keeps each begin paired with its end when a new motion starts before
// the timer fires.
void ScrollView::finishMotion() {
    m_motionTimer.cancel();
    if (m_decelerating)
        endDecelerating();
    else if (m_animatingScroll)
        endScrollingAnimation();
}

void ScrollView::endDecelerating() {
    m_decelerating = false;
    notify([this](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
}

void ScrollView::endScrollingAnimation() {
    m_animatingScroll = false;
    notify([this](ScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*this); });
}

void ScrollView::drag(Point distance, Point velocity) {
    auto keepAlive = weak_from_this().lock();
    beginDragging();
    dragContent(distance);
    endDragging(velocity);
}

void ScrollView::beginDragging() {
    finishMotion();
    m_dragStart = contentOffset();
    m_dragging = true;
    notify([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
}

void ScrollView::dragContent(Point distance) {
    if (!m_dragging)
        return;
    // The distance counts from where the drag began, not from the previous step.
    Point moved{m_dragStart.x + distance.x, m_dragStart.y + distance.y};
    // Without bouncing the drag stops at the content's edges; with it the offset may pass them.
    if (!m_bounces)
        moved = clampedOffset(moved);
    moveContentOffset(moved);
}

// A paged view always settles on its page after a drag that moved it, as the page indicator expects.
void ScrollView::endDragging(Point velocity) {
    if (!m_dragging)
        return;
    auto keepAlive = weak_from_this().lock();
    const Point resting = restingOffset(m_dragStart, velocity);
    // A paged view that moved always settles, even when its resting offset equals where it is now.
    const bool willDecelerate =
        resting != contentOffset() || (m_pagingEnabled && contentOffset() != m_dragStart);
    // Cleared before the delegate hears, so the drag already counts as ended.
    m_dragging = false;
    notify([&](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, willDecelerate); });
    if (willDecelerate) {
        m_decelerating = true;
        notify([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
        moveContentOffset(resting);
        // A delegate answering the notifications above may start new motion, which runs
        // finishMotion() and clears the flag; then no end timer is set.
        if (m_decelerating)
            m_motionTimer = Runtime::current().loop().schedule(Seconds(kDecelerationDuration),
                                                               [this] { endDecelerating(); });
    }
    TouchTrace::note("dragged " + describe());
    TouchTrace::countMovement();
}

bool ScrollView::canPan(Point translation) const {
    if (!m_scrollEnabled)
        return false;
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    // At its end the view still takes the finger: it bounces there, or stays put when it does not bounce.
    if (std::abs(translation.x) >= std::abs(translation.y))
        return translation.x != 0 && maximum.x > minimum.x;
    // Lets content shorter than the view still take vertical drags and bounce.
    if (m_bounces && m_alwaysBounceVertical)
        return translation.y != 0;
    return translation.y != 0 && maximum.y > minimum.y;
}

// Where the content comes to rest after the finger lifts: a flick coasts on at uniformly falling
// speed (half the velocity for the deceleration time), paging snaps to a page at most one page away
// from where the drag began, and the result stays within the content.
Point ScrollView::restingOffset(Point start, Point velocity) const {
    const Point released = contentOffset();
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    if (m_pagingEnabled)
        return {pagedAxis(released.x, start.x, velocity.x, bounds().width, m_contentSize.width, minimum.x,
                          maximum.x),
                pagedAxis(released.y, start.y, velocity.y, bounds().height, m_contentSize.height, minimum.y,
                          maximum.y)};
    // With speed falling evenly to zero, a velocity v covers v times half the deceleration time.
    const double coast = kDecelerationDuration / 2;
    return clampedOffset({released.x + velocity.x * coast, released.y + velocity.y * coast});
}

double ScrollView::pagedAxis(double released, double start, double velocity, double page, double content,
                             double minimum, double maximum) const {
    // A page of zero size cannot be divided by, so the offset is only kept within the content.
    if (page <= 0)
        return std::clamp(released, minimum, maximum);
    // Velocity picks the direction of the snap. Page 320, released at 500: 1.5625 rounds to 2,
    // rises to 2 with a positive velocity and falls to 1 with a negative one. From a start of 0
    // only pages 0 to 1 are allowed, so 2 becomes 1, resting at 320.
    double index = std::round(released / page);
    if (velocity > 0)
        index = std::ceil(released / page);
    else if (velocity < 0)
        index = std::floor(released / page);
    const double startIndex = std::round(start / page);
    // Counts a partial last page: 1000 points of content with a 320-point page give pages 0 to 3.
    const double lastIndex = std::max(0.0, std::ceil(content / page) - 1);
    index = std::clamp(index, std::max(0.0, startIndex - 1), std::min(lastIndex, startIndex + 1));
    return std::clamp(index * page, minimum, maximum);
}

void ScrollView::setZoomScale(double scale) {
    auto keepAlive = weak_from_this().lock();
    const ViewPtr zoomed = m_delegate ? m_delegate->viewForZoomingInScrollView(*this) : nullptr;
    // The upper bound is never below the lower one, as std::clamp requires, even when the maximum
    // scale is set under the minimum.
    scale = std::clamp(scale, m_minimumZoomScale, std::max(m_minimumZoomScale, m_maximumZoomScale));
    if (!zoomed || scale == m_zoomScale)
        return;
    // The zoomed view's unscaled size comes from its current frame divided by the current scale.
    const Size unscaled{zoomed->frame().width / m_zoomScale, zoomed->frame().height / m_zoomScale};
    const double ratio = scale / m_zoomScale;
    const Rect visible = bounds();
    m_zoomScale = scale;
    zoomed->setFrame({0, 0, unscaled.width * scale, unscaled.height * scale});
    m_contentSize = zoomed->frame().size();
    // The point in the middle of the view stays in the middle.
    const Point centre{(visible.x + visible.width / 2) * ratio, (visible.y + visible.height / 2) * ratio};
    moveContentOffset(clampedOffset({centre.x - visible.width / 2, centre.y - visible.height / 2}));
    notify([this](ScrollViewDelegate& d) { d.scrollViewDidZoom(*this); });
}

bool ScrollView::pinch(double scale) {
    auto keepAlive = weak_from_this().lock();
    const ViewPtr zoomed = m_delegate ? m_delegate->viewForZoomingInScrollView(*this) : nullptr;
    // With no range of scales zooming is impossible, so the pinch is not taken.
    if (!zoomed || m_minimumZoomScale >= m_maximumZoomScale)
        return false;
    finishMotion();
    notify([&](ScrollViewDelegate& d) { d.scrollViewWillBeginZooming(*this, zoomed.get()); });
    setZoomScale(scale);
    // Reports the scale after clamping, which may differ from the one asked for.
    notify([&](ScrollViewDelegate& d) { d.scrollViewDidEndZooming(*this, zoomed.get(), m_zoomScale); });
    return true;
}

void ScrollView::describeDetails(std::vector<std::string>& details) const {
    details.push_back("content " + kit::describe(m_contentSize));
    details.push_back("offset " + kit::describe(contentOffset()));
    if (m_pagingEnabled)
        details.push_back("paging");
    // Only a zoom other than 1 is worth listing.
    if (m_zoomScale != 1)
        details.push_back("zoom " + describeNumber(m_zoomScale));
}

} // namespace kit
