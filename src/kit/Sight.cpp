#include "kit/Sight.h"

#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Keyboard.h"
#include "kit/Window.h"

namespace kit {

namespace {

double shownAlpha(const View& view) {
    double alpha = 1;
    for (const View* up = &view; up; up = up->superview())
        alpha *= up->isHidden() ? 0 : up->alpha();
    return alpha;
}

// The first view drawn after `view`, outside it, that hides it at the point; depth first in drawing order.
class CoverSearch {
public:
    CoverSearch(View& view, Point point) : m_view(view), m_point(point) {}

    View* search(View& from) {
        if (from.isHidden() || from.alpha() <= 0.01)
            return nullptr;
        if (&from == &m_view) {
            m_passed = true;
            return nullptr;
        }
        if (m_passed && !m_view.isDescendantOf(&from) && Sight::hides(from) && Sight::shows(from, m_point))
            return &from;
        for (const auto& subview : from.subviews())
            if (View* found = search(*subview))
                return found;
        return nullptr;
    }

private:
    View& m_view;
    Point m_point;
    bool m_passed = false;
};

} // namespace

bool Sight::hides(const View& view) {
    const double alpha = shownAlpha(view);
    if (alpha < kHidingAlpha)
        return false;
    if (const auto& background = view.backgroundColor();
        background && background->alpha * alpha >= kHidingAlpha)
        return true;
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view))
        return imageView->image() != nullptr;
    if (const auto* button = dynamic_cast<const Button*>(&view))
        return button->currentBackgroundImage() != nullptr;
    return false;
}

bool Sight::shows(const View& view, Point point) {
    const View* root = &view;
    while (root->superview())
        root = root->superview();
    for (const View* up = &view; up; up = up->superview())
        if (up == &view || up->clipsToBounds())
            if (!up->convertRect(up->bounds(), root).contains(point))
                return false;
    return true;
}

View* Sight::coverAt(View& view, Point point) {
    View* root = view.rootView();
    if (dynamic_cast<Window*>(root))
        if (View* keys = Keyboard::shared().viewAt(point))
            return keys->rootView();
    View* cover = CoverSearch(view, point).search(*root);
    while (cover && cover->superview() && !view.isDescendantOf(cover->superview()))
        cover = cover->superview();
    return cover;
}

} // namespace kit
