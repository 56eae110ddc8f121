/*
 * Shows views as pop-ups over the first window, each on a dimming mask, and hides them with scale
 * and fade animations. Each pop-up gets a ViewInfo, kept in a per-runtime stack, oldest first.
 * Hides pick the newest pop-up that is not already hiding. A hide marks its pop-up as hiding,
 * which stops the showing steps. When its own steps end, it runs the hide block and removes the
 * view, the mask and the stack entry.
 */
#include "common/UIViewCategory.h"

#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/Runtime.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The pop-ups shown, oldest first; one list per runtime.
struct PopupStack {
    std::vector<std::shared_ptr<ViewInfo>> shown;
};

std::vector<std::shared_ptr<ViewInfo>>& shownPopups() {
    return kit::Runtime::current().singleton<PopupStack>().shown;
}

// The newest pop-up that a hide may still act on.
std::shared_ptr<ViewInfo> newestShown() {
    const auto& shown = shownPopups();
    const auto found =
        std::find_if(shown.rbegin(), shown.rend(), [](const auto& info) { return !info->hiding; });
    return found == shown.rend() ? nullptr : *found;
}

bool animates(int type) {
    // Only these two types have show and hide animations; showView and hideViewByType refuse any
    // other.
    return type == UIViewCategory::kTV || type == UIViewCategory::kPopping;
}

kit::Transform scaled(double x, double y) {
    return kit::Transform::scaled(x, y);
}

// One animation step: its duration and the state it ends in.
using Step = std::pair<double, std::function<void()>>;

// Plays the steps one after another, then `done` (finished true). Showing steps stop as soon as the
// pop-up hides, and `done` hears false: the hide owns the view from then on.
void play(const std::shared_ptr<ViewInfo>& info, std::shared_ptr<const std::vector<Step>> steps,
          std::size_t next, bool showing, const std::function<void(bool)>& done) {
    // This is checked before each step, so a hide started during a show ends the show at the next
    // step boundary, and the show block hears false.
    if (showing && info->hiding) {
        done(false);
        return;
    }
    if (next == steps->size()) {
        done(true);
        return;
    }
    const Step& step = (*steps)[next];
    // The chain recurses through each completion; the captured shared pointers keep the ViewInfo
    // and the step list alive until the last step ends.
    kit::Animation::animate(step.first, step.second, [info, steps, next, showing, done](bool) {
        play(info, steps, next + 1, showing, done);
    });
}

void show(const std::shared_ptr<ViewInfo>& info, std::vector<Step> steps) {
    play(info, std::make_shared<const std::vector<Step>>(std::move(steps)), 0, true, [info](bool finished) {
        if (info->showBlock)
            info->showBlock(finished);
    });
}

void hide(const std::shared_ptr<ViewInfo>& info) {
    if (!animates(info->aType))
        return;
    // Set before any step, so a show still running stops, and newestShown no longer offers this
    // pop-up.
    info->hiding = true;
    const kit::ViewPtr view = info->displayView;
    const auto mask = info->maskView;
    std::vector<Step> steps;
    // Popping shrinks the view to a point while the mask fades, in one step; the TV type first
    // flattens the view to a horizontal line, then shrinks it to a point.
    if (info->aType == UIViewCategory::kPopping) {
        steps.emplace_back(UIViewCategory::kLongStep, [view, mask] {
            mask->setAlpha(0);
            view->setTransform(scaled(UIViewCategory::kPointScale, UIViewCategory::kPointScale));
        });
    } else {
        steps.emplace_back(UIViewCategory::kShortStep,
                           [view] { view->setTransform(scaled(1, UIViewCategory::kPointScale)); });
        steps.emplace_back(UIViewCategory::kLongStep, [view, mask] {
            view->setTransform(scaled(UIViewCategory::kPointScale, UIViewCategory::kPointScale));
            mask->setAlpha(0);
        });
    }
    // Hide steps play with showing false, so the hiding flag just set does not stop them.
    play(info, std::make_shared<const std::vector<Step>>(std::move(steps)), 0, false, [info](bool finished) {
        if (info->hideBlock)
            info->hideBlock(finished);
        // Runs after the hide block, so the block still sees the view in place.
        UIViewCategory::removeMaskViewAndDisplay(info);
    });
}

} // namespace

void UIViewCategory::showView(const kit::ViewPtr& view, int animateType, kit::Rect finalRect,
                              ViewInfo::Block completion) {
    // A mask without an animation to hide it again would leave the window dead under it.
    if (!view || !animates(animateType))
        return;
    const auto top = getTopView();
    if (!top) {
        kit::log("UIViewCategory: no window to show a pop-up over");
        return;
    }
    auto info = std::make_shared<ViewInfo>();
    info->displayView = view;
    info->aType = animateType;
    info->displayRect = finalRect;
    // The mask covers the whole window and starts transparent; a tap on it hides the newest
    // pop-up.
    info->maskView = std::make_shared<kit::Control>(top->bounds());
    info->maskView->setBackgroundColor(kit::Color::black());
    info->maskView->setAlpha(0);
    info->maskView->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control&) { maskViewTouch(); });
    top->addSubview(info->maskView);
    top->bringSubviewToFront(info->maskView);
    info->showBlock = std::move(completion);
    // Pushed before the animation starts, so a hide called right away already finds this pop-up.
    shownPopups().push_back(info);

    // Added after the mask, so the view sits above it; it starts shrunk to a point.
    view->setFrame(finalRect);
    top->addSubview(view);
    top->bringSubviewToFront(view);
    view->setTransform(scaled(kPointScale, kPointScale));
    const auto mask = info->maskView;
    // Popping grows the view to kBounceOut, then goes to kBounceIn, then to the identity; the TV
    // type opens it as a full-width line, then to full height.
    if (animateType == kPopping) {
        show(info, {{kLongStep,
                     [view, mask] {
                         mask->setAlpha(kMaskAlpha);
                         view->setTransform(scaled(kBounceOut, kBounceOut));
                     }},
                    {kShortStep, [view] { view->setTransform(scaled(kBounceIn, kBounceIn)); }},
                    {kShortStep, [view] { view->setTransform({}); }}});
    } else {
        show(info, {{kShortStep,
                     [view, mask] {
                         mask->setAlpha(kTVHalfAlpha);
                         view->setTransform(scaled(1, kPointScale));
                     }},
                    {kLongStep, [view, mask] {
                         mask->setAlpha(kMaskAlpha);
                         view->setTransform({});
                     }}});
    }
}

void UIViewCategory::showView(const kit::ViewPtr& view, int animateType, kit::Rect finalRect) {
    showView(view, animateType, finalRect, {});
}

void UIViewCategory::hideViewByCompletion(ViewInfo::Block completion) {
    const auto info = newestShown();
    if (!info)
        return;
    // An empty completion keeps any hide block set earlier.
    if (completion)
        info->hideBlock = std::move(completion);
    hide(info);
}

void UIViewCategory::hideViewByType(int type, ViewInfo::Block completion) {
    const auto info = newestShown();
    // Under another type the pop-up could never hide again, not even by a tap on its mask.
    if (!info || !animates(type))
        return;
    info->aType = type;
    if (completion)
        info->hideBlock = std::move(completion);
    hide(info);
}

void UIViewCategory::hideView() {
    hideViewByCompletion({});
}

void UIViewCategory::hideViewByType(int type) {
    hideViewByType(type, {});
}

void UIViewCategory::setTopMaskViewCanTouch(bool canTouch) {
    // Disabling the newest pop-up's mask stops a tap on it from hiding that pop-up.
    if (const auto info = newestShown())
        info->maskView->setEnabled(canTouch);
}

void UIViewCategory::maskViewTouch() {
    if (const auto info = newestShown())
        hide(info);
}

std::shared_ptr<kit::Window> UIViewCategory::getTopView() {
    const auto windows = kit::Application::shared().windows();
    return windows.empty() ? nullptr : windows.front();
}

kit::ApplicationDelegate* UIViewCategory::getAppDelegate() {
    return kit::Application::shared().delegate();
}

void UIViewCategory::removeMaskViewAndDisplay(const std::shared_ptr<ViewInfo>& info) {
    if (!info)
        return;
    // The transform is reset so that the removed view is left at its normal size.
    if (animates(info->aType))
        info->displayView->setTransform({});
    info->displayView->removeFromSuperview();
    info->maskView->removeFromSuperview();
    std::erase(shownPopups(), info);
}
