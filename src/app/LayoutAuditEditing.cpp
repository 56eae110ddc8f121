/*
 * Reports two things while the keyboard shows and a text input holds the focus: a one-line field
 * whose caret has left its text box, and each placed view that must stay readable while typing but
 * meets the keyboard's frame. check finds the focused input, then the pop-up holding it, and tests
 * every placed view of the scene against the keys with mustShowAboveKeys.
 */
#include "app/LayoutAuditEditing.h"

#include "app/LayoutAuditScene.h"
#include "kit/Keyboard.h"
#include "kit/TextField.h"
#include "kit/TextInputLayout.h"
#include "kit/Toolbar.h"
#include "platform/ActionSheet.h"
#include "platform/PopupPresenter.h"

#include <algorithm>

namespace {

// Walks up from the view and returns the first ancestor that the shared presenter reports as
// presented in its own superview. The walk stops at the root, since the root has no superview, and
// gives nullptr when no ancestor matches.
const kit::View* popupHolding(const kit::View& view) {
    for (const kit::View* up = &view; up->superview(); up = up->superview())
        if (platform::PopupPresenter::shared().presented(*up->superview()).get() == up)
            return up;
    return nullptr;
}

// What must stay above the keys while typing: the input, and what the parent answers with.
bool mustShowAboveKeys(const PlacedView& placed, const kit::View& input, const kit::View* card) {
    const kit::View& view = *placed.view;
    // Controls count only inside the card holding the input. Without a card, only the input,
    // wheels, toolbars and action sheets are kept above the keys.
    return &view == &input ||
           (card && view.isDescendantOf(card) && dynamic_cast<const kit::Control*>(&view)) ||
           LayoutAuditScene::isWheel(view) || dynamic_cast<const kit::Toolbar*>(&view) ||
           dynamic_cast<const platform::ActionSheet*>(&view);
}

// A field that keeps its caret in view scrolls its text; one too low for its font cannot show it.
void checkCaret(const LayoutAuditScene& scene, const kit::TextField& field) {
    const kit::TextInputLayout layout = kit::TextInputLayout::of(field);
    // Nothing to report without a caret, or when the layout finds the caret in view.
    if (!layout.caret() || layout.isCaretInView())
        return;
    scene.report("caret out of sight: " + field.describe() + " at " + kit::describe(*layout.caret()) +
                 ", its text shows in " + kit::describe(layout.textBox()));
}

} // namespace

void LayoutAuditEditing::check(const LayoutAuditScene& scene) {
    const kit::Keyboard& keyboard = kit::Keyboard::shared();
    const auto* input = dynamic_cast<const kit::TextInput*>(scene.root().findFirstResponder());
    // A first responder that is not a text input casts to nullptr, and so ends the check, as a
    // hidden keyboard does.
    if (!keyboard.isVisible() || !input)
        return;
    if (const auto* field = dynamic_cast<const kit::TextField*>(input))
        checkCaret(scene, *field);
    const kit::Rect keys = keyboard.frame();
    // When no presented pop-up holds the input, card is nullptr and the input counts only as
    // itself.
    const kit::View* card = popupHolding(*input);
    for (const auto& placed : scene.views())
        if (mustShowAboveKeys(placed, *input, card) && placed.visible.intersects(keys))
            scene.report("under the keyboard: " + placed.view->describe());
}
