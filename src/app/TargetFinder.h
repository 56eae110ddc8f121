#pragma once

#include "app/ShellTarget.h"
#include "kit/BarButtonItem.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Finds what a shell target names among the visible views: #TAG by the views' tags, a text by what views
// show exactly (a label's text, a button's current title, a text input's text or else its placeholder,
// a segment's title, the title of a bar or toolbar item, a wheel's row), @IMAGE by the bundle image a
// button (as image or background) or an image view shows, X,Y by hit-testing the window at that point (on
// a bar, the item there). A secure input's text is never matched.
class TargetFinder {
public:
    // A wheel's row, by component and row.
    struct PickerRow {
        int component = 0;
        int row = 0;
    };
    struct Match {
        // The view that shows the text or carries the tag; for a bar item, its bar; for a wheel's row
        // drawn from its title, the wheel.
        kit::ViewPtr view;
        // The segment whose title matched, or -1.
        int segment = -1;
        // The bar or toolbar item whose title matched.
        std::shared_ptr<kit::BarButtonItem> barItem;
        // The wheel's row that shows the match.
        std::optional<PickerRow> pickerRow = std::nullopt;
    };

    // The trees to search, backmost first (ScreenOutline::roots()).
    explicit TargetFinder(std::vector<kit::ViewPtr> roots) : m_roots(std::move(roots)) {}

    // Every match, frontmost first (for X,Y: the view hit, then the views it lies in); with [N] only the
    // N-th in drawing order. Throws ShellError when nothing on screen matches.
    std::vector<Match> find(const ShellTarget& target) const;

    // What a finger at a point of the window (in the root's coordinates) touches on the view it hit: on a
    // bar, the item drawn there.
    static Match matchAt(kit::View& hit, kit::Point point);

    // The frontmost matching view that fits, or the nearest view around it that fits; `kind` names what
    // fits in the error ("a slider"). reachInside takes the first of these that a finger can reach once
    // scrolled into view (see TouchReach); when none can, it says why for the first. With `beside`, a
    // text that names nothing that fits names the one view that fits beside it (see companion): a
    // slider by the label next to it.
    kit::ViewPtr findInside(const ShellTarget& target, const std::string& kind,
                            const std::function<bool(const kit::View&)>& fits) const;
    kit::ViewPtr reachInside(const ShellTarget& target, const std::string& kind,
                             const std::function<bool(const kit::View&)>& fits, bool beside = false) const;
    template <class T>
    std::shared_ptr<T> findInside(const ShellTarget& target, const std::string& kind) const {
        return std::static_pointer_cast<T>(findInside(target, kind, isA<T>));
    }
    template <class T>
    std::shared_ptr<T> reachInside(const ShellTarget& target, const std::string& kind,
                                   bool beside = false) const {
        return std::static_pointer_cast<T>(reachInside(target, kind, isA<T>, beside));
    }

    // The one view that fits beside the view: in the table row holding it, or else among the subviews
    // of the nearest view around it that holds any that fits; null when there is none or more than one.
    static kit::ViewPtr companion(kit::View& view, const std::function<bool(const kit::View&)>& fits);

private:
    template <class T> static bool isA(const kit::View& view) {
        return dynamic_cast<const T*>(&view) != nullptr;
    }
    std::vector<Match> viewsAt(kit::Point point) const;
    // Every view that fits for each match, in the order of the matches.
    std::vector<kit::ViewPtr> candidatesInside(const ShellTarget& target, const std::string& kind,
                                               const std::function<bool(const kit::View&)>& fits,
                                               bool beside) const;

    std::vector<kit::ViewPtr> m_roots;
};
