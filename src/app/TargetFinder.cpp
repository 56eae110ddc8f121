#include "app/TargetFinder.h"

#include "app/ShellError.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/SegmentedControl.h"
#include "kit/TextInput.h"
#include "kit/Toolbar.h"

#include <algorithm>

namespace {

using Match = TargetFinder::Match;

// Items drawn from their title; an item with a custom view is found through that view.
void addItemMatch(const std::shared_ptr<kit::BarButtonItem>& item, const std::string& text,
                  const kit::ViewPtr& bar, std::vector<Match>& matches) {
    if (item && !item->customView() && item->title() == text)
        matches.push_back({bar, -1, item});
}

void addTextMatches(const kit::ViewPtr& view, const std::string& text, std::vector<Match>& matches) {
    if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) {
        if (label->text() == text)
            matches.push_back({view, -1, nullptr});
    } else if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) {
        if (button->currentTitle() == text)
            matches.push_back({view, -1, nullptr});
    } else if (auto input = std::dynamic_pointer_cast<kit::TextInput>(view)) {
        const bool shown = input->text().empty() ? input->placeholder() == text
                                                 : !input->isSecureTextEntry() && input->text() == text;
        if (shown)
            matches.push_back({view, -1, nullptr});
    } else if (auto segmented = std::dynamic_pointer_cast<kit::SegmentedControl>(view)) {
        for (int i = 0; i < segmented->numberOfSegments(); ++i)
            if (segmented->titleForSegment(i) == text)
                matches.push_back({view, i, nullptr});
    } else if (auto bar = std::dynamic_pointer_cast<kit::NavigationBar>(view)) {
        if (auto item = bar->topItem()) {
            addItemMatch(item->leftBarButtonItem(), text, view, matches);
            addItemMatch(item->rightBarButtonItem(), text, view, matches);
        }
    } else if (auto toolbar = std::dynamic_pointer_cast<kit::Toolbar>(view)) {
        for (const auto& item : toolbar->items())
            addItemMatch(item, text, view, matches);
    }
}

bool showsImage(const kit::View& view, const std::string& name) {
    auto named = [&name](const kit::ImagePtr& image) { return image && image->name() == name; };
    if (auto* imageView = dynamic_cast<const kit::ImageView*>(&view))
        return named(imageView->image());
    if (auto* button = dynamic_cast<const kit::Button*>(&view))
        return named(button->currentImage()) || named(button->currentBackgroundImage());
    return false;
}

// Depth first in drawing order, visible views only.
void collect(const kit::ViewPtr& view, const ShellTarget& target, std::vector<Match>& matches) {
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    if (target.tag) {
        if (view->tag() == *target.tag)
            matches.push_back({view, -1, nullptr});
    } else if (!target.image.empty()) {
        if (showsImage(*view, target.image))
            matches.push_back({view, -1, nullptr});
    } else {
        addTextMatches(view, target.text, matches);
    }
    for (const auto& subview : view->subviews())
        collect(subview, target, matches);
}

} // namespace

std::vector<Match> TargetFinder::find(const ShellTarget& target) const {
    std::vector<Match> matches;
    if (target.point)
        matches = viewsAt(*target.point);
    else
        for (const auto& root : m_roots)
            collect(root, target, matches);
    if (matches.empty())
        throw ShellError(target.tag     ? "no view on screen has the tag " + target.describe()
                         : target.point ? "nothing on screen is at " + target.describe()
                         : !target.image.empty()
                             ? "no button or image view on screen shows " + target.describe()
                             : "nothing on screen shows " + target.describe());
    if (target.index) {
        if (static_cast<std::size_t>(*target.index) > matches.size())
            throw ShellError(target.describe() + ": only " + std::to_string(matches.size()) +
                             (matches.size() == 1 ? " view matches" : " views match"));
        return {matches[static_cast<std::size_t>(*target.index) - 1]};
    }
    std::reverse(matches.begin(), matches.end());
    return matches;
}

// The view a finger at the point would hit, then the views it lies in, in drawing order.
std::vector<Match> TargetFinder::viewsAt(kit::Point point) const {
    std::vector<Match> matches;
    kit::View* hit = m_roots.front()->hitTest(point);
    for (kit::View* view = hit; view; view = view->superview())
        matches.push_back({view->shared_from_this(), -1, nullptr});
    std::reverse(matches.begin(), matches.end());
    return matches;
}

kit::ViewPtr TargetFinder::findInside(const ShellTarget& target, const std::string& kind,
                                      const std::function<bool(const kit::View&)>& fits) const {
    for (const Match& match : find(target))
        for (kit::View* view = match.view.get(); view; view = view->superview())
            if (fits(*view))
                return view->shared_from_this();
    throw ShellError(target.describe() + " is not " + kind + " and lies in none");
}
