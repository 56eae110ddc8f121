/*
 * Implements the retained view tree. Each view owns its subviews through shared pointers and keeps
 * a raw back-pointer to its superview: insertSubview sets it, and detachFromSuperview and the
 * destructor clear it. Frame and bounds always share a size, and coordinate conversion and hit
 * testing both walk frame origins and bounds offsets up or down the tree. Layout waits on a flag
 * that layoutIfNeeded clears before calling layoutSubviews, and describe and outline turn the
 * visible subtree into text.
 */
#include "kit/View.h"

#include "kit/GestureRecognizer.h"
#include "kit/TerminalText.h"

#include <algorithm>
#include <stdexcept>

namespace kit {

// Bounds start at origin zero, so there is no scroll offset, and they take the frame's size.
View::View(Rect frame) : m_frame(frame), m_bounds{0, 0, frame.width, frame.height} {
}

// Subviews and recognizers may outlive this view through other shared pointers, so their raw
// pointers back to it are nulled.
View::~View() {
    for (auto& subview : m_subviews)
        subview->m_superview = nullptr;
    for (auto& gesture : m_gestures)
        gesture->m_view = nullptr;
}

// Only a change of size marks the view for layout; moving the frame keeps the flag as it is. The
// bounds origin, the scroll offset, is untouched.
void View::setFrame(Rect frame) {
    const bool resized = frame.size() != m_frame.size();
    m_frame = frame;
    m_bounds.width = frame.width;
    m_bounds.height = frame.height;
    if (resized)
        setNeedsLayout();
}

// The centre is read before the bounds change so the frame resizes around it. A frame (0,0,100,50)
// given bounds 40 by 20 becomes (30,15,40,20).
void View::setBounds(Rect bounds) {
    const bool resized = bounds.size() != m_bounds.size();
    const Point centre = center();
    m_bounds = bounds;
    m_frame = {centre.x - bounds.width / 2, centre.y - bounds.height / 2, bounds.width, bounds.height};
    if (resized)
        setNeedsLayout();
}

// This moves the frame only; the size stays the same, so no layout is requested.
void View::setCenter(Point centre) {
    m_frame.x = centre.x - m_frame.width / 2;
    m_frame.y = centre.y - m_frame.height / 2;
}

// The tag defaults to 0, so asking for tag 0 returns this view itself when its tag was never set.
ViewPtr View::viewWithTag(int tag) {
    if (m_tag == tag)
        return shared_from_this();
    for (auto& subview : m_subviews)
        if (auto found = subview->viewWithTag(tag))
            return found;
    return nullptr;
}

// An alpha at or below 0.01 counts as transparent, the same threshold that hitTest and outline
// use.
bool View::isVisible() const {
    for (const View* view = this; view; view = view->m_superview)
        if (view->m_hidden || view->m_alpha <= 0.01)
            return false;
    return true;
}

// This only unlinks the view; callers decide whether didMoveToSuperview runs. It may drop the
// superview's last reference to this view, so callers hold one first.
void View::detachFromSuperview() {
    if (!m_superview)
        return;
    auto& siblings = m_superview->m_subviews;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const ViewPtr& v) { return v.get() == this; }),
                   siblings.end());
    m_superview = nullptr;
}

void View::addSubview(const ViewPtr& view) {
    insertSubview(view, m_subviews.size());
}

void View::insertSubview(const ViewPtr& view, std::size_t index) {
    // isDescendantOf walks this view's ancestors, so inserting any one of them would make a cycle.
    if (!view || view.get() == this || isDescendantOf(view.get()))
        throw std::invalid_argument("View::insertSubview: a view cannot contain itself or an ancestor");
    auto keep = view; // the old superview may hold the last reference
    // This is read before detaching, which clears m_superview. Reordering within the same parent
    // is not a move, so it skips didMoveToSuperview.
    const bool sameParent = view->m_superview == this;
    view->detachFromSuperview();
    // The index is clamped after detaching, because removing the view from this same parent
    // shortens the list. SIZE_MAX, or any index past the end, appends.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_superview = this;
    if (!sameParent)
        keep->didMoveToSuperview();
}

// The old piece leaves through removeFromSuperview, so it hears didMoveToSuperview; the new one is
// inserted only when it is non-null.
void View::replaceHeldSubview(ViewPtr& held, ViewPtr view, std::size_t index) {
    if (held)
        held->removeFromSuperview();
    held = std::move(view);
    if (held)
        insertSubview(held, index);
}

// keep holds this view alive, since detaching may drop the superview's last reference while
// didMoveToSuperview still has to run on it.
void View::removeFromSuperview() {
    if (!m_superview)
        return;
    auto keep = shared_from_this();
    detachFromSuperview();
    didMoveToSuperview();
}

// Both this and sendSubviewToBack reorder by reinserting. A view that is not a subview here is
// ignored, and since the parent does not change, no move callback runs.
void View::bringSubviewToFront(const ViewPtr& view) {
    if (view && view->m_superview == this)
        insertSubview(view, m_subviews.size());
}

void View::sendSubviewToBack(const ViewPtr& view) {
    if (view && view->m_superview == this)
        insertSubview(view, 0);
}

bool View::isDescendantOf(const View* ancestor) const {
    for (const View* view = this; view; view = view->m_superview)
        if (view == ancestor)
            return true;
    return false;
}

View* View::rootView() {
    View* view = this;
    while (view->m_superview)
        view = view->m_superview;
    return view;
}

// Each view on the way up adds its frame origin, except the root, whose frame lies outside the
// tree, and subtracts its bounds origin. A view at frame (10,20) in a root scrolled by (0,5) gets
// (10,15).
Point View::originInRoot() const {
    Point origin{0, 0};
    for (const View* view = this; view; view = view->m_superview) {
        origin.x -= view->m_bounds.x;
        origin.y -= view->m_bounds.y;
        if (view->m_superview) {
            origin.x += view->m_frame.x;
            origin.y += view->m_frame.y;
        }
    }
    return origin;
}

// The point is shifted into root coordinates by this view's origin and back out by the target's; a
// null target leaves it in root coordinates.
Point View::convertPoint(Point point, const View* to) const {
    const Point from = originInRoot();
    const Point target = to ? to->originInRoot() : Point{0, 0};
    return {point.x + from.x - target.x, point.y + from.y - target.y};
}

// Only the origin is converted; the width and height carry over unchanged.
Rect View::convertRect(Rect rect, const View* to) const {
    const Point origin = convertPoint(rect.origin(), to);
    return {origin.x, origin.y, rect.width, rect.height};
}

// The local rectangle pairs the bounds origin with the frame size, so a point outside it never
// reaches children that overflow it. Children are tried from the last subview back, so the topmost
// overlapping one wins. Each child gets the point with its frame origin taken off and its scroll
// offset added.
View* View::hitTest(Point point) {
    if (m_hidden || m_alpha <= 0.01 || !m_userInteractionEnabled)
        return nullptr;
    const Rect local{m_bounds.x, m_bounds.y, m_frame.width, m_frame.height};
    if (!local.contains(point))
        return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const View& child = **it;
        const Point inChild{point.x - child.m_frame.x + child.m_bounds.x,
                            point.y - child.m_frame.y + child.m_bounds.y};
        if (View* hit = (*it)->hitTest(inChild))
            return hit;
    }
    return this;
}

// This sets the back-pointer the recognizer uses; removeGestureRecognizer and the destructor clear
// it.
void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    recognizer->m_view = this;
    m_gestures.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(m_gestures.begin(), m_gestures.end(),
                           [&](const auto& g) { return g.get() == recognizer; });
    if (it != m_gestures.end()) {
        (*it)->m_view = nullptr;
        m_gestures.erase(it);
    }
}

View* View::findFirstResponder() {
    if (isFirstResponder())
        return this;
    for (auto& subview : m_subviews)
        if (View* responder = subview->findFirstResponder())
            return responder;
    return nullptr;
}

// With no first responder there is nothing to end, so this reports success. Without force, the
// responder's answer is returned, and that answer may be a refusal.
bool View::endEditing(bool force) {
    View* responder = findFirstResponder();
    if (!responder)
        return true;
    if (!force)
        return responder->resignFirstResponder();
    responder->forceResignFirstResponder();
    return true;
}

// The flag is cleared before layoutSubviews, so a setNeedsLayout made during layout stays set for
// the next pass. Children are walked from a copy because a layout may add or remove subviews; the
// copy also keeps each child alive during its pass.
void View::layoutIfNeeded() {
    if (m_needsLayout) {
        m_needsLayout = false;
        layoutSubviews();
    }
    const auto children = m_subviews;
    for (auto& subview : children)
        subview->layoutIfNeeded();
}

void View::describeDetails(std::vector<std::string>&) const {
}

// The parts come in this order: kind, the tag when it is nonzero, frame, the subclass's details,
// alpha when it is not 1, "inactive" when interaction is off but recognizers are attached, then
// each recognizer's kind in brackets.
std::string View::describe() const {
    std::string line = kindName();
    if (m_tag != 0)
        line += " #" + std::to_string(m_tag);
    line += " " + kit::describe(m_frame);
    std::vector<std::string> details;
    describeDetails(details);
    if (m_alpha != 1)
        details.push_back("alpha " + describeNumber(m_alpha));
    if (!m_userInteractionEnabled && !m_gestures.empty())
        details.push_back("inactive");
    for (const auto& gesture : m_gestures)
        details.push_back("[" + gesture->kindName() + "]");
    for (const auto& detail : details)
        line += " " + detail;
    return line;
}

// A hidden or transparent view returns an empty string, which drops its whole subtree; each level
// indents two more spaces.
std::string View::outline(int indent) const {
    if (m_hidden || m_alpha <= 0.01)
        return {};
    std::string text = std::string(static_cast<std::size_t>(indent) * 2, ' ') + describe() + "\n";
    for (const auto& subview : m_subviews)
        text += subview->outline(indent + 1);
    return text;
}

// Quotes and backslashes get their backslash here, before TerminalText::escaped handles the rest.
// The closing quote is appended after escaping.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return TerminalText::escaped(out) + "\"";
}

} // namespace kit
