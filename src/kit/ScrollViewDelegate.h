#pragma once

#include "kit/View.h"

namespace kit {

class ScrollView;

// What a scroll view tells the object that follows it. Every method is optional: the defaults do
// nothing. The scroll view holds its delegate as a plain pointer; the delegate's owner clears it (or
// outlives the view).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // willDecelerate: the content keeps moving after the finger lifted (a flick, a bounce back or a
    // page snap); scrollViewDidEndDecelerating follows when it stops.
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    // After an animated setContentOffset or scrollRectToVisible has arrived.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}

    // The subview that zooming scales; nullptr (the default) makes the scroll view refuse to zoom.
    virtual ViewPtr viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, View* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, View* /*view*/, double /*scale*/) {}
};

} // namespace kit
