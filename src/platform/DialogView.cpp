/*
 * Base of alerts and action sheets. present dims the host, rebuilds the subclass content, and
 * lists the dialog with AlertPresenter. A press checks the index, dismisses, then calls the
 * subclass's tellDelegate. m_onScreen guards each step, so presenting twice or pressing after
 * dismissal does nothing.
 */
#include "platform/DialogView.h"

#include "kit/Application.h"
#include "kit/Runtime.h"
#include "platform/AlertPresenter.h"
#include "platform/DialogButton.h"

#include <algorithm>

namespace platform {

namespace {
const kit::Color kButtonTitle = kit::Color::rgb(0, 122, 255);
} // namespace

std::string DialogView::buttonTitleAtIndex(int index) const {
    // buttonTitles returns a fresh vector each time, so one copy is taken for both the range check
    // and the lookup.
    const auto titles = buttonTitles();
    if (index < 0 || index >= static_cast<int>(titles.size()))
        return {};
    return titles[static_cast<std::size_t>(index)];
}

void DialogView::present(kit::View* host) {
    if (m_onScreen)
        return;
    m_onScreen = true;
    setBackgroundColor(kit::Color::gray(0, 0.4));
    setFrame(host ? host->bounds() : kit::Application::shared().mainScreenBounds());
    // Earlier content is removed first, so a second presentation does not stack a second set of
    // buttons.
    removeContent();
    buildContent();
    auto self = std::static_pointer_cast<DialogView>(shared_from_this());
    AlertPresenter::shared().add(self);
    if (host)
        host->addSubview(self);
}

std::shared_ptr<kit::Button> DialogView::makeButton(int index, kit::Rect frame) {
    auto button = std::make_shared<DialogButton>(frame);
    // The title is read once here, so a later change shows only after the next presentation
    // rebuilds the content.
    button->setTitle(buttonTitleAtIndex(index));
    button->setTitleColor(kButtonTitle);
    button->setBackgroundColor(kit::Color::white());
    button->setBorderWidth(0.5);
    button->setBorderColor(kit::Color::gray(0.8));
    button->addTarget(kit::ControlEvent::TouchUpInside,
                      [this, index](kit::Control&) { pressButtonAtIndex(index); });
    return button;
}

void DialogView::removeContent() {
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
}

void DialogView::pressButtonAtIndex(int index) {
    if (!m_onScreen || index < 0 || index >= numberOfButtons())
        return;
    // Holds a strong reference through dismiss and the delegate call, since leaving the superview
    // and the presenter may drop the other owners.
    auto protector = shared_from_this();
    // Off screen first, so that the delegate may show the same dialog again.
    dismiss();
    tellDelegate(index);
}

bool DialogView::pressButtonWithTitle(const std::string& title) {
    const auto titles = buttonTitles();
    auto it = std::find(titles.begin(), titles.end(), title);
    // For duplicate titles the first match wins. An off-screen dialog returns false even when the
    // title exists.
    if (!m_onScreen || it == titles.end())
        return false;
    pressButtonAtIndex(static_cast<int>(it - titles.begin()));
    return true;
}

void DialogView::dismiss() {
    if (!m_onScreen)
        return;
    auto protector = shared_from_this();
    m_onScreen = false;
    // A field of the dialog gives the keyboard back, or it would stay up over every later screen.
    endEditing(true);
    removeFromSuperview();
    // Without a runtime the presenter is not reached, but the dialog is still marked off screen
    // and detached.
    if (kit::Runtime::exists())
        AlertPresenter::shared().remove(this);
}

void DialogView::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    if (!m_title.empty())
        details.push_back(kit::quoted(m_title));
}

} // namespace platform
