#pragma once

#include "kit/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class GestureRecognizer;
class View;
struct TouchEvent;
using ViewPtr = std::shared_ptr<View>;

struct Shadow {
    Color color = Color::black();
    Size offset{0, -3};
    double opacity = 0;
    double radius = 3;
};

// A rectangle of the retained view tree: plain data that the renderer draws and tests read. A view owns
// its subviews; its superview pointer is a back-reference.
class View : public std::enable_shared_from_this<View> {
public:
    View() = default;
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The frame is in the superview's coordinates; bounds.origin is the scroll offset.
    Rect frame() const { return m_frame; }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return m_bounds; }
    void setBounds(Rect bounds);
    Point center() const { return {m_frame.midX(), m_frame.midY()}; }
    void setCenter(Point center);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view or the first descendant, depth first, whose tag matches.
    ViewPtr viewWithTag(int tag);

    // Appearance.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha) { m_alpha = alpha; }
    const Transform& transform() const { return m_transform; }
    void setTransform(Transform transform) { m_transform = transform; }
    const std::optional<Color>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<Color> color) { m_backgroundColor = color; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips) { m_clipsToBounds = clips; }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color) { m_borderColor = color; }
    const Shadow& shadow() const { return m_shadow; }
    void setShadow(Shadow shadow) { m_shadow = shadow; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    // Shown to a person: not hidden and not fully transparent, and so are all its ancestors.
    bool isVisible() const;

    // Hierarchy.
    View* superview() const { return m_superview; }
    const std::vector<ViewPtr>& subviews() const { return m_subviews; }
    void addSubview(const ViewPtr& view);
    void insertSubview(const ViewPtr& view, std::size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(const ViewPtr& view);
    void sendSubviewToBack(const ViewPtr& view);
    bool isDescendantOf(const View* ancestor) const;
    // The topmost ancestor (a window when the view is on screen).
    View* rootView();

    // Converts between this view's coordinates and another's in the same tree (nullptr: the root).
    Point convertPoint(Point point, const View* to) const;
    Rect convertRect(Rect rect, const View* to) const;
    // The deepest visible, interactive view containing the point (in this view's coordinates).
    virtual View* hitTest(Point point);
    // Touches the window delivers to the view they began in (locations in window coordinates); a view
    // that does not handle them passes them on to its superview.
    virtual void touchesBegan(const TouchEvent& event) {
        if (m_superview)
            m_superview->touchesBegan(event);
    }
    virtual void touchesMoved(const TouchEvent& event) {
        if (m_superview)
            m_superview->touchesMoved(event);
    }
    virtual void touchesEnded(const TouchEvent& event) {
        if (m_superview)
            m_superview->touchesEnded(event);
    }
    virtual void touchesCancelled(const TouchEvent& event) {
        if (m_superview)
            m_superview->touchesCancelled(event);
    }

    // Whether this view keeps a finger's drag from the scroll views and gesture recognisers around it: a
    // slider's thumb along its track, a switch's slide, a wheel turning, a lifted map pin. Asked once, when
    // the finger first moves past the pan slop; `start` is where it went down (this view's coordinates),
    // `translation` how far it has moved since (window direction). A view that keeps it gets every phase
    // until the finger lifts.
    virtual bool keepsDrag(Point /*start*/, Point /*translation*/) const { return false; }

    // Gestures.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestures; }

    // Responders: a text input editing is the first responder; a plain view never is.
    virtual bool isFirstResponder() const { return false; }
    // Asks the first responder to give up the keyboard (its delegate may refuse); true when it did.
    virtual bool resignFirstResponder() { return true; }
    // The first responder in this subtree, or nullptr.
    View* findFirstResponder();
    // Makes the first responder in this subtree stop editing; force overrides its delegate's refusal.
    bool endEditing(bool force);

    // Layout: subclasses arrange their subviews in layoutSubviews; setNeedsLayout defers it until the next
    // layoutIfNeeded (the renderer and the describer call it first).
    void setNeedsLayout() { m_needsLayout = true; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}

    // Describing: one line for this view ("Label #3 (10,20,100,21) \"text\"") and an indented outline of
    // the visible subtree.
    virtual std::string kindName() const { return "View"; }
    std::string describe() const;
    std::string outline(int indent = 0) const;

protected:
    // What the one-line description says after kind, tag and frame: text, title, state.
    virtual void describeDetails(std::vector<std::string>& details) const;
    // Called after the view was added to or removed from a superview.
    virtual void didMoveToSuperview() {}
    // endEditing(true): stop editing without asking the delegate.
    virtual void forceResignFirstResponder() {}
    // For a piece a view keeps in a member (an accessory, a header): the old piece leaves, `view` (may
    // be null) takes its place in the member and among the subviews, at `index` (the end by default).
    void replaceHeldSubview(ViewPtr& held, ViewPtr view, std::size_t index = SIZE_MAX);

private:
    Point originInRoot() const;
    void detachFromSuperview();

    Rect m_frame;
    Rect m_bounds;
    int m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1;
    Transform m_transform;
    std::optional<Color> m_backgroundColor;
    double m_cornerRadius = 0;
    bool m_clipsToBounds = false;
    double m_borderWidth = 0;
    Color m_borderColor = Color::black();
    Shadow m_shadow;
    bool m_userInteractionEnabled = true;
    bool m_needsLayout = true;

    View* m_superview = nullptr;
    std::vector<ViewPtr> m_subviews;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestures;
};

// Quotes a text for descriptions: double quotes, with embedded quotes and backslashes escaped and control
// characters written as TerminalText escapes.
std::string quoted(const std::string& text);

} // namespace kit
