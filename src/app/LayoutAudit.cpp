#include "app/LayoutAudit.h"

#include "app/RectIntersection.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/DatePicker.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "kit/TextLayout.h"
#include "kit/TextMeasurer.h"
#include "kit/Toolbar.h"
#include "platform/DialogView.h"
#include "platform/DropDownList.h"
#include "platform/NoticeView.h"
#include "platform/PopupPresenter.h"
#include "platform/ProgressHUD.h"

#include <algorithm>
#include <cmath>

namespace {

// Half a point of rounding is not a fault.
constexpr double kTolerance = 0.5;
// Texts overlapping by less than this in both directions only touch.
constexpr double kOverlapMinimum = 2;
// A text truncated with an ellipsis is cut by design while it keeps this many characters.
constexpr int kReadableCharacters = 3;
// Farther than any view lies.
constexpr double kFar = 1e7;
// A background at least this opaque hides what lies under it.
constexpr double kCoveringAlpha = 0.5;

bool within(const kit::Rect& inner, const kit::Rect& outer) {
    return inner.minX() >= outer.minX() - kTolerance && inner.minY() >= outer.minY() - kTolerance &&
           inner.maxX() <= outer.maxX() + kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

// Views that show part of their content and move it: what lies outside them is scrolled away.
bool scrolls(const kit::View& view) {
    return dynamic_cast<const kit::ScrollView*>(&view) || dynamic_cast<const kit::PickerView*>(&view) ||
           dynamic_cast<const kit::DatePicker*>(&view);
}

std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool truncatesWithEllipsis(kit::LineBreakMode mode) {
    return mode == kit::LineBreakMode::TruncateTail || mode == kit::LineBreakMode::TruncateHead ||
           mode == kit::LineBreakMode::TruncateMiddle;
}

std::string name(const kit::View& view) {
    return view.describe();
}

// One text as drawn: where its glyphs lie (in root coordinates) and how it fits its box.
struct DrawnText {
    const kit::View* view = nullptr;
    std::size_t order = 0;
    kit::Rect ink;
};

// One visible view in drawing order.
struct Placed {
    const kit::View* view = nullptr;
    kit::Rect rect;    // in root coordinates
    kit::Rect visible; // after the clipping ancestors
    const kit::View* clipper = nullptr;
    kit::Rect clipperRect;
};

class Auditor {
public:
    explicit Auditor(std::vector<std::string>& problems)
        : m_problems(problems), m_measurer(kit::Runtime::current().textMeasurer()),
          m_screen(kit::Application::shared().mainScreenBounds()) {}

    void audit(kit::View& root) {
        m_root = &root;
        m_placed.clear();
        m_texts.clear();
        // Only clipping views clip: what lies beyond the window is found, not hidden.
        const kit::Rect everywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};
        walk(root, {-root.frame().x, -root.frame().y}, everywhere, nullptr, everywhere);
        for (std::size_t index = 0; index < m_placed.size(); ++index)
            check(m_placed[index], index);
        checkOverlappingTexts();
        checkKeyboard();
    }

private:
    void report(const std::string& line) { m_problems.push_back(line); }

    // Origin: where the view's bounds origin lies in root coordinates.
    void walk(const kit::View& view, kit::Point superOrigin, kit::Rect clip, const kit::View* clipper,
              kit::Rect clipperRect) {
        if (view.isHidden() || view.alpha() < 0.01)
            return;
        const kit::Rect frame = view.frame();
        const kit::Rect rect{superOrigin.x + frame.x, superOrigin.y + frame.y, frame.width, frame.height};
        m_placed.push_back({&view, rect, intersection(rect, clip), clipper, clipperRect});
        if (view.clipsToBounds()) {
            clip = intersection(clip, rect);
            clipper = &view;
            clipperRect = rect;
        }
        const kit::Point origin{rect.x - view.bounds().x, rect.y - view.bounds().y};
        for (const auto& subview : view.subviews())
            walk(*subview, origin, clip, clipper, clipperRect);
    }

    void check(const Placed& placed, std::size_t order) {
        const kit::View& view = *placed.view;
        if (placed.clipper && !scrolls(*placed.clipper) && !within(placed.rect, placed.clipperRect) &&
            !placed.rect.isEmpty())
            report("outside its clipping ancestor: " + name(view) + " in " + name(*placed.clipper));
        if (const auto* notice = dynamic_cast<const platform::NoticeView*>(&view);
            notice && view.superview()) {
            const kit::Rect host = view.superview()->bounds();
            if (!within(view.frame(), host))
                report("notice outside its host: " + name(view) + " in " + name(*view.superview()));
        }
        const bool picker = dynamic_cast<const kit::PickerView*>(&view) ||
                            dynamic_cast<const kit::DatePicker*>(&view) ||
                            dynamic_cast<const kit::Toolbar*>(&view);
        if (picker && !within(placed.rect, m_screen))
            report("picker or toolbar off the screen: " + name(view) + " at " + kit::describe(placed.rect));
        if (dynamic_cast<const kit::ScrollView*>(&view) && !insideScroller(view) &&
            !placed.visible.isEmpty() && placed.rect.maxY() > m_screen.maxY() + kTolerance)
            report("list reaches below the screen: " + name(view) + " at " + kit::describe(placed.rect));
        if (const auto* label = dynamic_cast<const kit::Label*>(&view))
            checkLabel(*label, placed, order);
        if (const auto* button = dynamic_cast<const kit::Button*>(&view))
            checkButtonTitle(*button, placed, order);
        if (const auto* control = dynamic_cast<const kit::Control*>(&view))
            checkControl(*control, placed);
    }

    bool insideScroller(const kit::View& view) const {
        for (const kit::View* up = view.superview(); up; up = up->superview())
            if (scrolls(*up))
                return true;
        return false;
    }

    // The text's size in the box, and whether it is cut there.
    void checkText(const kit::View& view, const std::string& text, const kit::TextStyle& style, kit::Rect box,
                   const Placed& placed, std::size_t order) {
        if (text.empty() || box.isEmpty() || placed.visible.isEmpty())
            return;
        const bool oneLine = style.numberOfLines == 1;
        const kit::MeasuredText needed = m_measurer.measure(text, style.font, oneLine ? 0 : box.width);
        kit::Size drawn = needed.size;
        if (oneLine && needed.size.width > box.width + kTolerance) {
            const double shown = box.width / needed.size.width;
            const auto kept =
                static_cast<int>(std::floor(shown * static_cast<double>(characterCount(text)))) - 1;
            if (!truncatesWithEllipsis(style.lineBreakMode) || kept < kReadableCharacters)
                report("text cut off: " + name(view) + " needs " + kit::describeNumber(needed.size.width) +
                       " points across, has " + kit::describeNumber(box.width));
            drawn.width = box.width;
        } else if (!oneLine && needed.size.height > box.height + kTolerance) {
            const bool limited = style.numberOfLines > 1 && needed.lineCount > style.numberOfLines;
            if (!limited || !truncatesWithEllipsis(style.lineBreakMode))
                report("text cut off: " + name(view) + " needs " + kit::describeNumber(needed.size.height) +
                       " points down, has " + kit::describeNumber(box.height));
            drawn.height = box.height;
        }
        drawn.width = std::min(drawn.width, box.width);
        drawn.height = std::min(drawn.height, box.height);
        double x = box.x;
        if (style.alignment == kit::TextAlignment::Center)
            x = box.midX() - drawn.width / 2;
        else if (style.alignment == kit::TextAlignment::Right)
            x = box.maxX() - drawn.width;
        const kit::Rect ink{placed.rect.x + x, placed.rect.y + box.midY() - drawn.height / 2, drawn.width,
                            drawn.height};
        m_texts.push_back({&view, order, intersection(ink, placed.visible)});
    }

    void checkLabel(const kit::Label& label, const Placed& placed, std::size_t order) {
        if (dynamic_cast<const kit::Button*>(label.superview()))
            return; // a button's title is checked with the button
        const kit::TextStyle style{label.font(), label.textAlignment(), label.lineBreakMode(),
                                   label.numberOfLines()};
        checkText(label, label.text(), style, {0, 0, label.bounds().width, label.bounds().height}, placed,
                  order);
    }

    void checkButtonTitle(const kit::Button& button, const Placed& placed, std::size_t order) {
        const kit::Label& title = button.titleLabel();
        kit::TextAlignment alignment = kit::TextAlignment::Center;
        if (button.contentHorizontalAlignment() == kit::ContentHorizontalAlignment::Left)
            alignment = kit::TextAlignment::Left;
        else if (button.contentHorizontalAlignment() == kit::ContentHorizontalAlignment::Right)
            alignment = kit::TextAlignment::Right;
        const kit::TextStyle style{title.font(), alignment, title.lineBreakMode(), title.numberOfLines()};
        checkText(button, button.currentTitle(), style, button.titleRect(), placed, order);
    }

    // A control a person should reach: on the screen and the first thing a finger meets at its middle.
    void checkControl(const kit::Control& control, const Placed& placed) {
        if (placed.visible.isEmpty() && insideScroller(control))
            return; // scrolled away
        if (!within(placed.visible.isEmpty() ? placed.rect : placed.visible, m_screen)) {
            report("control off the screen: " + name(control) + " at " + kit::describe(placed.rect));
            return;
        }
        if (!control.isUserInteractionEnabled() || !control.isEnabled() || placed.visible.isEmpty())
            return;
        const kit::Point middle{placed.visible.midX(), placed.visible.midY()};
        kit::View* hit = m_root->hitTest(middle);
        if (!hit || hit == &control || hit->isDescendantOf(&control) || coversModally(*hit))
            return;
        if (control.isDescendantOf(hit))
            report("control out of a finger's reach (outside its superview): " + name(control));
        else
            report("control covered: " + name(control) + " under " + name(*hit));
    }

    // A view hiding what lies under it on purpose: a pop-up with its dimmed overlay, a dialog, a busy
    // cover, an open drop-down list, or a view inside one.
    static bool coversModally(const kit::View& view) {
        const auto& presenter = platform::PopupPresenter::shared();
        for (const kit::View* up = &view; up; up = up->superview()) {
            if (dynamic_cast<const platform::DialogView*>(up) ||
                dynamic_cast<const platform::ProgressHUD*>(up) ||
                dynamic_cast<const platform::DropDownList*>(up))
                return true;
            if (const kit::View* host = up->superview();
                host && (presenter.presented(*host).get() == up || presenter.overlay(*host).get() == up))
                return true;
        }
        return false;
    }

    bool hides(const Placed& placed, const kit::Rect& area) const {
        const kit::View& view = *placed.view;
        const auto& background = view.backgroundColor();
        const double alpha = background ? background->alpha * view.alpha() : 0;
        return alpha >= kCoveringAlpha && within(area, placed.visible);
    }

    // Two texts drawn over each other, unless something drawn between them hides the lower one there.
    void checkOverlappingTexts() {
        for (std::size_t lower = 0; lower < m_texts.size(); ++lower)
            for (std::size_t upper = lower + 1; upper < m_texts.size(); ++upper) {
                const kit::Rect overlap = intersection(m_texts[lower].ink, m_texts[upper].ink);
                if (overlap.width < kOverlapMinimum || overlap.height < kOverlapMinimum)
                    continue;
                bool hidden = false;
                for (std::size_t k = m_texts[lower].order + 1; k <= m_texts[upper].order && !hidden; ++k)
                    hidden = hides(m_placed[k], overlap);
                if (!hidden)
                    report("texts drawn over each other: " + name(*m_texts[lower].view) + " and " +
                           name(*m_texts[upper].view));
            }
    }

    // The field being edited, and the buttons of the pop-up holding it, above the keyboard.
    void checkKeyboard() {
        const kit::Keyboard& keyboard = kit::Keyboard::shared();
        kit::View* input = m_root->findFirstResponder();
        if (!keyboard.isVisible() || !input)
            return;
        const kit::Rect keys = keyboard.frame();
        std::vector<const kit::View*> inputs{input};
        if (const kit::View* card = popupHolding(*input))
            for (const auto& placed : m_placed)
                if (placed.view != input && dynamic_cast<const kit::Control*>(placed.view) &&
                    placed.view->isDescendantOf(card))
                    inputs.push_back(placed.view);
        for (const auto& placed : m_placed)
            if (std::find(inputs.begin(), inputs.end(), placed.view) != inputs.end() &&
                placed.visible.intersects(keys))
                report("under the keyboard: " + name(*placed.view));
    }

    static const kit::View* popupHolding(const kit::View& view) {
        for (const kit::View* up = &view; up->superview(); up = up->superview())
            if (platform::PopupPresenter::shared().presented(*up->superview()).get() == up)
                return up;
        return nullptr;
    }

    std::vector<std::string>& m_problems;
    const kit::TextMeasurer& m_measurer;
    const kit::Rect m_screen;
    kit::View* m_root = nullptr;
    std::vector<Placed> m_placed;
    std::vector<DrawnText> m_texts;
};

} // namespace

std::vector<std::string> LayoutAudit::problems(const std::vector<kit::ViewPtr>& roots) {
    std::vector<std::string> problems;
    Auditor auditor(problems);
    for (const auto& root : roots)
        auditor.audit(*root);
    return problems;
}
