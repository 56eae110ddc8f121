#include "app/LayoutAuditCovers.h"

#include "app/LayoutAuditScene.h"
#include "kit/Control.h"
#include "kit/Sight.h"
#include "kit/Toolbar.h"
#include "platform/CalendarView.h"
#include "platform/DialogView.h"
#include "platform/DropDownList.h"
#include "platform/DropDownMenu.h"
#include "platform/EditMenu.h"
#include "platform/PopupPresenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ToastView.h"

#include <algorithm>

namespace {

// A background whose red, green and blue add up to no more than this is dark.
constexpr double kDarkSum = 1.5;

bool showsWheel(const kit::View& view) {
    const auto& subviews = view.subviews();
    return std::any_of(subviews.begin(), subviews.end(), [](const kit::ViewPtr& sub) {
        return LayoutAuditScene::isWheel(*sub) && !sub->isHidden();
    });
}

// A toolbar beside a shown wheel is the wheel's.
bool isWheelToolbar(const kit::View& view) {
    return dynamic_cast<const kit::Toolbar*>(&view) && view.superview() && showsWheel(*view.superview());
}

// A list, a menu or a month calendar dropped down over the screen until a choice closes it.
bool isMenu(const kit::View& view) {
    return dynamic_cast<const platform::DropDownList*>(&view) ||
           dynamic_cast<const platform::CalendarView*>(&view) ||
           dynamic_cast<const platform::DropDownMenu*>(&view) ||
           dynamic_cast<const platform::EditMenu*>(&view);
}

// The clear layer an edit menu lays under itself to close on a tap elsewhere.
bool catchesTapsForEditMenu(const kit::View& view) {
    const kit::View* host = view.superview();
    if (!host)
        return false;
    const auto& siblings = host->subviews();
    const auto self = std::find_if(siblings.begin(), siblings.end(),
                                   [&](const kit::ViewPtr& sibling) { return sibling.get() == &view; });
    return std::any_of(self, siblings.end(), [](const kit::ViewPtr& sibling) {
        return dynamic_cast<const platform::EditMenu*>(sibling.get()) != nullptr;
    });
}

bool isPopup(const kit::View& view) {
    const kit::View* host = view.superview();
    const auto& presenter = platform::PopupPresenter::shared();
    return host && (presenter.presented(*host).get() == &view || presenter.overlay(*host).get() == &view);
}

// A dark backdrop over the whole screen (a screen's own light background is not one: it may well be
// drawn over the bar by mistake).
bool darkensScreen(const kit::View& view, const kit::Rect& screen) {
    const auto& background = view.backgroundColor();
    if (!kit::Sight::hides(view) || !background ||
        background->red + background->green + background->blue > kDarkSum)
        return false;
    const kit::View* root = &view;
    while (root->superview())
        root = root->superview();
    return LayoutAuditScene::within(screen, view.convertRect(view.bounds(), root));
}

// Such a view, or a view holding one (the picture viewer's black backdrop under its pages).
bool isBackdrop(const kit::View& view, const kit::Rect& screen) {
    const auto& subviews = view.subviews();
    return darkensScreen(view, screen) ||
           std::any_of(subviews.begin(), subviews.end(), [&](const kit::ViewPtr& sub) {
               return !sub->isHidden() && darkensScreen(*sub, screen);
           });
}

// A control laid under its card's content to take the taps the content lets through (a post that opens
// its detail anywhere but on its pictures): a sibling drawn over it, lying inside it and taking at most
// half of it, is meant to be there; one as large as the control hides it.
bool liesOnBackingControl(const kit::View& hit, const kit::View& covered) {
    const kit::View* parent = covered.superview();
    if (!dynamic_cast<const kit::Control*>(&covered))
        return false;
    const kit::View* sibling = &hit;
    while (sibling && sibling->superview() != parent)
        sibling = sibling->superview();
    if (!sibling || !parent || sibling == &covered)
        return false;
    const kit::Rect cover = sibling->frame();
    const kit::Rect under = covered.frame();
    return LayoutAuditScene::within(cover, under) &&
           2 * cover.width * cover.height <= under.width * under.height;
}

// Whether the view, or a view holding it but not `covered`, is a control.
bool inControl(const kit::View& view, const kit::View& covered) {
    for (const kit::View* up = &view; up && !covered.isDescendantOf(up); up = up->superview())
        if (dynamic_cast<const kit::Control*>(up))
            return true;
    return false;
}

} // namespace

const kit::View* LayoutAuditCovers::cover(const LayoutAuditScene& scene, const PlacedView& control,
                                          const kit::View& hit, kit::Point middle) {
    const PlacedView* seen = scene.coverAt(control, middle);
    const kit::View* cover = seen ? seen->view : inControl(hit, *control.view) ? nullptr : &hit;
    if (!cover || coversOnPurpose(*cover, *control.view, scene.screen()))
        return nullptr;
    return cover;
}

bool LayoutAuditCovers::coversOnPurpose(const kit::View& hit, const kit::View& covered,
                                        const kit::Rect& screen) {
    for (const kit::View* up = &hit; up && !covered.isDescendantOf(up); up = up->superview()) {
        if (dynamic_cast<const platform::DialogView*>(up) || dynamic_cast<const platform::ProgressHUD*>(up) ||
            dynamic_cast<const platform::ToastView*>(up) || isMenu(*up) || catchesTapsForEditMenu(*up) ||
            LayoutAuditScene::isWheel(*up) || isWheelToolbar(*up) || isPopup(*up) || isBackdrop(*up, screen))
            return true;
    }
    return liesOnBackingControl(hit, covered);
}
