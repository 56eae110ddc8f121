#pragma once

#include "app/ShellTarget.h"
#include "kit/BarButtonItem.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Finds what a shell target names among the visible views: #TAG by the views' tags, a text by what views
// show exactly (a label's text, a button's current title, a text input's text or else its placeholder,
// a segment's title, the title of a bar or toolbar item), @IMAGE by the bundle image a button (as image or
// background) or an image view shows, X,Y by hit-testing the window at that point. A secure input's text
// is never matched.
class TargetFinder {
public:
    struct Match {
        // The view that shows the text or carries the tag; for a bar item, its bar.
        kit::ViewPtr view;
        // The segment whose title matched, or -1.
        int segment = -1;
        // The bar or toolbar item whose title matched.
        std::shared_ptr<kit::BarButtonItem> barItem;
    };

    // The trees to search, backmost first (ScreenOutline::roots()).
    explicit TargetFinder(std::vector<kit::ViewPtr> roots) : m_roots(std::move(roots)) {}

    // Every match, frontmost first (for X,Y: the view hit, then the views it lies in); with [N] only the
    // N-th in drawing order. Throws ShellError when nothing on screen matches.
    std::vector<Match> find(const ShellTarget& target) const;

    // The frontmost matching view that fits, or the nearest view around it that fits; `kind` names what
    // fits in the error ("a slider").
    kit::ViewPtr findInside(const ShellTarget& target, const std::string& kind,
                            const std::function<bool(const kit::View&)>& fits) const;
    template <class T>
    std::shared_ptr<T> findInside(const ShellTarget& target, const std::string& kind) const {
        return std::static_pointer_cast<T>(findInside(
            target, kind, [](const kit::View& view) { return dynamic_cast<const T*>(&view) != nullptr; }));
    }

private:
    std::vector<Match> viewsAt(kit::Point point) const;

    std::vector<kit::ViewPtr> m_roots;
};
