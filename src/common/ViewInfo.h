#pragma once

#include "kit/Control.h"
#include "kit/Geometry.h"
#include "kit/View.h"

#include <functional>
#include <memory>

// One pop-up shown by UIViewCategory: the view, its animation, the mask behind it and what to run once
// showing or hiding has finished.
class ViewInfo {
public:
    using Block = std::function<void(bool finished)>;

    kit::ViewPtr displayView;
    // 0 TV (opens as a line, then unfolds), 1 popping (grows and bounces).
    int aType = 0;
    std::shared_ptr<kit::Control> maskView;
    kit::Rect displayRect;
    Block showBlock;
    Block hideBlock;
    // Hiding has begun: the pop-up is no longer the one a hide acts on, and showing steps still to come
    // leave its view alone.
    bool hiding = false;
};
