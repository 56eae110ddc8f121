#include "app/LayoutAuditTexts.h"

#include "app/LayoutAuditCovers.h"
#include "app/LayoutAuditText.h"
#include "kit/Button.h"
#include "kit/Geometry.h"
#include "kit/GlyphCoverage.h"
#include "kit/ImageView.h"
#include "kit/PictureInk.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "kit/TextInput.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// A text truncated with an ellipsis is cut by design while it keeps this many characters.
constexpr int kReadableCharacters = 3;
// A background this opaque draws an edge a person sees.
constexpr double kEdgeAlpha = 0.1;

std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool truncatesWithEllipsis(kit::LineBreakMode mode) {
    return mode == kit::LineBreakMode::TruncateTail || mode == kit::LineBreakMode::TruncateHead ||
           mode == kit::LineBreakMode::TruncateMiddle;
}

// A view whose edge a person sees: a background, a border or a picture filling it.
bool showsEdge(const kit::View& view) {
    const auto& background = view.backgroundColor();
    if ((background && background->alpha * view.alpha() >= kEdgeAlpha) || view.borderWidth() > 0)
        return true;
    if (const auto* image = dynamic_cast<const kit::ImageView*>(&view))
        return image->image() != nullptr;
    const auto* button = dynamic_cast<const kit::Button*>(&view);
    return button && button->currentBackgroundImage();
}

// The edges a text keeps within: those of the nearest view around it that shows them, or the sides of a
// list that does not scroll sideways (what runs past them is cut for good). None when a view that clips
// or scrolls otherwise comes first (what it cuts is checked as such) or only the root holds the text.
struct Container {
    const kit::View* view = nullptr;
    bool sidesOnly = false;
};

Container containerOf(const kit::View& view) {
    for (const kit::View* up = view.superview(); up && up->superview(); up = up->superview()) {
        if (const auto* list = dynamic_cast<const kit::ScrollView*>(up)) {
            const bool sideways =
                list->contentSize().width > list->bounds().width + LayoutAuditScene::kTolerance;
            return {sideways ? nullptr : up, true};
        }
        if (LayoutAuditScene::scrolls(*up) || up->clipsToBounds())
            return {};
        if (showsEdge(*up))
            return {up, false};
    }
    return {};
}

// What a view draws over what lies under it, where, and what to call it; an empty rectangle for a view
// that draws neither a picture nor a control (a text is a text, a plain view a background). A picture
// lies over what its ink covers, found where it overlaps a text (kit::PictureInk); a control over its
// whole frame.
struct DrawnOver {
    kit::Rect area;
    const char* kind = "";
    bool picture = false;
};

DrawnOver drawnOver(const PlacedView& placed) {
    const kit::View& view = *placed.view;
    if (kit::PictureInk::drawsPicture(view))
        return {placed.visible, "an image", true};
    // A button drawn as a plate (a background or a border) hides what lies under all of it; a bare title is
    // a text, checked as one.
    if (dynamic_cast<const kit::Button*>(&view))
        return showsEdge(view) ? DrawnOver{placed.visible, "a control"} : DrawnOver{};
    if (dynamic_cast<const kit::Control*>(&view))
        return {placed.visible, "a control"};
    return {};
}

class TextChecks {
public:
    explicit TextChecks(const LayoutAuditScene& scene)
        : m_scene(scene), m_measurer(kit::Runtime::current().textMeasurer()) {}

    void run() {
        for (const auto& placed : m_scene.views()) {
            if (placed.visible.isEmpty())
                continue;
            if (auto text = LayoutAuditText::of(placed, m_measurer)) {
                checkFit(*text);
                checkEdges(*text);
                checkGlyphs(placed, text->text, text->style.font);
                m_texts.push_back(*text);
            } else if (const auto* input = dynamic_cast<const kit::TextInput*>(placed.view);
                       input && !input->isSecureTextEntry()) {
                checkGlyphs(placed, input->text().empty() ? input->placeholder() : input->text(),
                            input->font());
            }
        }
        checkOverlaps();
    }

private:
    static std::string name(const kit::View& view) { return view.describe(); }

    void checkFit(const LayoutAuditText& text) const {
        const kit::View& view = *text.placed->view;
        if (text.runsAcross()) {
            const double shown = text.box.width / text.needed.size.width;
            const auto kept =
                static_cast<int>(std::floor(shown * static_cast<double>(characterCount(text.text)))) - 1;
            if (!truncatesWithEllipsis(text.style.lineBreakMode) || kept < kReadableCharacters)
                m_scene.report("text cut off: " + name(view) + " needs " +
                               kit::describeNumber(text.needed.size.width) + " points across, has " +
                               kit::describeNumber(text.box.width));
        } else if (text.runsDown()) {
            const bool limited =
                text.style.numberOfLines > 1 && text.needed.lineCount > text.style.numberOfLines;
            if (!limited || !truncatesWithEllipsis(text.style.lineBreakMode))
                m_scene.report("text cut off: " + name(view) + " needs " +
                               kit::describeNumber(text.needed.size.height) + " points down, has " +
                               kit::describeNumber(text.box.height));
        }
    }

    // Glyphs beyond the screen's edge, or beyond the edge of the view they are drawn in.
    void checkEdges(const LayoutAuditText& text) const {
        const kit::View& view = *text.placed->view;
        const kit::Rect ink = intersection(text.ink, text.placed->visible);
        if (ink.isEmpty())
            return;
        const kit::Rect& screen = m_scene.screen();
        if (!LayoutAuditScene::within(ink, screen)) {
            if (!intersection(ink, screen).isEmpty())
                m_scene.report("text past the screen's edge: " + name(view) + " at " + kit::describe(ink));
            return;
        }
        const Container container = containerOf(view);
        const PlacedView* placed = container.view ? m_scene.find(*container.view) : nullptr;
        if (!placed)
            return;
        // Against the unclipped glyphs: the container moves with the text, and what its ancestors cut
        // of the text is the fault.
        const bool past = container.sidesOnly
                              ? text.ink.minX() < placed->rect.minX() - LayoutAuditScene::kTolerance ||
                                    text.ink.maxX() > placed->rect.maxX() + LayoutAuditScene::kTolerance
                              : !LayoutAuditScene::within(text.ink, placed->rect);
        if (past)
            m_scene.report("text past its container's edge: " + name(view) + " in " + name(*container.view));
    }

    void checkGlyphs(const PlacedView& placed, const std::string& text, const kit::Font& font) const {
        if (const int unknown = kit::charactersWithoutGlyph(text, font); unknown > 0)
            m_scene.report("characters no font draws: " + name(*placed.view) + " shows " +
                           std::to_string(unknown) + " as boxes");
    }

    // Two texts whose glyphs touch or lie over each other, or a text under an image or a control, unless
    // something drawn between them hides the lower one there.
    void checkOverlaps() const {
        for (std::size_t lower = 0; lower < m_texts.size(); ++lower) {
            const PlacedView& text = *m_texts[lower].placed;
            const kit::Rect ink = intersection(m_texts[lower].ink, text.visible);
            for (std::size_t upper = lower + 1; upper < m_texts.size(); ++upper) {
                const PlacedView& other = *m_texts[upper].placed;
                const kit::Rect overlap = intersection(ink, intersection(m_texts[upper].ink, other.visible));
                // The ink boxes are the glyphs' own: any overlap is glyphs touching.
                if (!overlap.isEmpty() && !m_scene.hiddenBetween(text.order, other.order, overlap))
                    m_scene.report("texts drawn over each other: " + name(*text.view) + " and " +
                                   name(*other.view));
            }
            checkDrawnOver(text, ink);
        }
    }

    void checkDrawnOver(const PlacedView& text, const kit::Rect& ink) const {
        const auto& views = m_scene.views();
        for (std::size_t k = text.order + 1; k < views.size(); ++k) {
            const PlacedView& upper = views[k];
            if (upper.view->isDescendantOf(text.view))
                continue;
            const DrawnOver over = drawnOver(upper);
            kit::Rect overlap = intersection(ink, over.area);
            if (!LayoutAuditScene::significant(overlap) ||
                LayoutAuditCovers::coversOnPurpose(*upper.view, *text.view, m_scene.screen()))
                continue;
            // Asked last, as it draws the picture: a picture lies over the glyphs only where it puts ink.
            if (over.picture)
                overlap = inkOver(upper, overlap);
            if (LayoutAuditScene::significant(overlap) &&
                !m_scene.hiddenBetween(text.order, upper.order - 1, overlap))
                m_scene.report(std::string("text under ") + over.kind + ": " + name(*text.view) + " under " +
                               name(*upper.view));
        }
    }

    // The box around the ink a picture puts over the area (root coordinates): a clear part of it, as a
    // transparent button over a title has, hides nothing. Each picture is drawn once, over what shows of it.
    kit::Rect inkOver(const PlacedView& picture, const kit::Rect& area) const {
        const kit::Point origin = picture.rect.origin();
        const auto [ink, drawn] =
            m_inks.try_emplace(picture.view, *picture.view, picture.visible.offsetBy(-origin.x, -origin.y));
        return ink->second.within(area.offsetBy(-origin.x, -origin.y), kEdgeAlpha)
            .offsetBy(origin.x, origin.y);
    }

    const LayoutAuditScene& m_scene;
    const kit::TextMeasurer& m_measurer;
    std::vector<LayoutAuditText> m_texts;
    mutable std::unordered_map<const kit::View*, kit::PictureInk> m_inks;
};

} // namespace

void LayoutAuditTexts::check(const LayoutAuditScene& scene) {
    TextChecks(scene).run();
}
