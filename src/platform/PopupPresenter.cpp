/*
 * Keeps one Presentation for each pop-up in m_presentations, oldest first, and runs its life
 * through present, dismiss and remove. present adds a full-size dimming overlay with a tap
 * recogniser and then the centred pop-up to the host, and appends the entry. dismiss marks the
 * entry leaving, moves or fades the pop-up and schedules remove after kAnimationDuration. remove
 * erases the entry and detaches both views. Lookups take the newest entry of a host that is not
 * leaving. Entries whose host has been destroyed are dropped only at the next present.
 */
#include "platform/PopupPresenter.h"

#include "kit/Runtime.h"
#include "kit/TapGestureRecognizer.h"
#include "platform/KeyboardAvoider.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

kit::Rect centredIn(const kit::Rect& area, kit::Size size) {
    // For an area with centre (160, 240) and a 100 by 50 size this gives {110, 215, 100, 50}.
    return {area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height};
}

// Where a sliding pop-up ends when it leaves: just outside the host, above it (kind 1), to its left
// (kind 2) or to its right (kind 3).
kit::Rect leavingFrame(const kit::Rect& area, kit::Size size, int kind) {
    // Every kind other than 1 and 2 ends to the right; dismiss calls this only for kinds 1 to 3.
    kit::Rect rect = centredIn(area, size);
    if (kind == 1)
        rect.y = area.minY() - size.height;
    else if (kind == 2)
        rect.x = area.minX() - size.width;
    else
        rect.x = area.maxX();
    return rect;
}

// The newest presentation over `host` that is not leaving, in a const or non-const list.
template <class List>
auto newestIn(List& presentations, const kit::View& host) -> decltype(presentations.front().get()) {
    // present appends, so walking from the back finds the newest. Skipping leaving entries lets a
    // second dismissal reach the pop-up beneath one that is still fading.
    for (auto it = presentations.rbegin(); it != presentations.rend(); ++it)
        if ((*it)->host.lock().get() == &host && !(*it)->leaving)
            return it->get();
    return nullptr;
}

} // namespace

PopupPresenter& PopupPresenter::shared() {
    return kit::Runtime::current().singleton<PopupPresenter>();
}

void PopupPresenter::present(const kit::ViewPtr& host, const kit::ViewPtr& popup, int kind,
                             std::shared_ptr<void> keepAlive) {
    // Throws before anything is built or added.
    if (!host || !popup)
        throw std::invalid_argument("PopupPresenter::present needs a host and a pop-up view");
    // Clears out entries of destroyed hosts so the list does not keep growing with them.
    forgetGoneHosts();
    auto presentation = std::make_unique<Presentation>();
    presentation->host = host;
    presentation->popup = popup;
    presentation->kind = kind;
    presentation->keepAlive = std::move(keepAlive);

    auto overlay = std::make_shared<kit::View>(kit::Rect{host->bounds()});
    overlay->setBackgroundColor(kit::Color::black());
    overlay->setAlpha(kOverlayAlpha);
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // The tap handler keeps only the overlay's address as a key. It checks that a runtime still
    // exists before reaching the shared presenter.
    const kit::View* overlayKey = overlay.get();
    tap->addTarget([overlayKey](kit::GestureRecognizer&) {
        if (kit::Runtime::exists())
            PopupPresenter::shared().overlayTapped(overlayKey);
    });
    overlay->addGestureRecognizer(tap);
    presentation->overlay = overlay;

    // The animation is not modelled: the pop-up takes its resting place at once.
    popup->setFrame(centredIn(host->bounds(), popup->frame().size()));
    popup->setAlpha(1);
    // The overlay goes in first, so the pop-up comes after it in the host's subviews.
    host->addSubview(overlay);
    host->addSubview(popup);
    // A card with a field rises above the keyboard with its buttons.
    KeyboardAvoider::shared().avoid(popup, nullptr, KeyboardAvoider::Clearance::WholeView);
    // Appended last, so this entry is now the host's newest.
    m_presentations.push_back(std::move(presentation));
}

kit::ViewPtr PopupPresenter::hostOf(kit::ViewController& presenting) {
    // shared_from_this requires the controller to be owned by a shared_ptr. The loop climbs
    // parents to the outermost container.
    kit::ViewControllerPtr outermost = presenting.shared_from_this();
    while (auto parent = outermost->parentViewController())
        outermost = parent;
    return outermost->view();
}

void PopupPresenter::present(kit::ViewController& presenting, const kit::ViewControllerPtr& popup, int kind) {
    // The pop-up's controller is passed as keepAlive, so it lives as long as its entry.
    present(hostOf(presenting), popup->view(), kind, popup);
}

void PopupPresenter::dismiss(kit::ViewController& presenting, int kind) {
    dismiss(*hostOf(presenting), kind);
}

void PopupPresenter::overlayTapped(const kit::View* overlay) {
    // Found by overlay address; a tap on an overlay that is already leaving does nothing. The kind
    // given at present is reused.
    auto it = std::find_if(m_presentations.begin(), m_presentations.end(),
                           [&](const auto& p) { return p->overlay.get() == overlay && !p->leaving; });
    if (it != m_presentations.end())
        dismiss(**it, (*it)->kind);
}

void PopupPresenter::dismiss(const kit::View& host, int kind) {
    if (Presentation* presentation = newest(host))
        dismiss(*presentation, kind);
}

void PopupPresenter::dismiss(Presentation& presentation, int kind) {
    auto host = presentation.host.lock();
    // If the host is gone, the entry is left for forgetGoneHosts.
    if (!host)
        return;
    // Set first, so newest, presented and overlay skip this entry from now on.
    presentation.leaving = true;
    kit::View& popup = *presentation.popup;
    // The keyboard leaves with the card's field (and the card returns to its resting place first).
    popup.endEditing(true);
    if (slides(kind))
        popup.setFrame(leavingFrame(host->bounds(), popup.frame().size(), kind));
    else
        popup.setAlpha(0);
    presentation.overlay->setAlpha(0);
    // The unique_ptr keeps this address stable until remove erases the entry.
    const Presentation* key = &presentation;
    presentation.removal =
        kit::Runtime::current().loop().schedule(kAnimationDuration, [this, key] { remove(key); });
}

void PopupPresenter::remove(const Presentation* presentation) {
    auto it = std::find_if(m_presentations.begin(), m_presentations.end(),
                           [&](const auto& p) { return p.get() == presentation; });
    if (it == m_presentations.end())
        return;
    // Taken out of the list first: removing the views may release the controller that owns the card.
    std::unique_ptr<Presentation> leaving = std::move(*it);
    m_presentations.erase(it);
    leaving->popup->removeFromSuperview();
    leaving->overlay->removeFromSuperview();
}

PopupPresenter::Presentation* PopupPresenter::newest(const kit::View& host) {
    return newestIn(m_presentations, host);
}

const PopupPresenter::Presentation* PopupPresenter::newest(const kit::View& host) const {
    return newestIn(m_presentations, host);
}

kit::ViewPtr PopupPresenter::presented(const kit::View& host) const {
    const Presentation* presentation = newest(host);
    return presentation ? presentation->popup : nullptr;
}

kit::ViewPtr PopupPresenter::overlay(const kit::View& host) const {
    const Presentation* presentation = newest(host);
    return presentation ? presentation->overlay : nullptr;
}

void PopupPresenter::forgetGoneHosts() {
    // Only entries whose weak host pointer has expired are erased.
    std::erase_if(m_presentations, [](const auto& p) { return p->host.expired(); });
}

} // namespace platform
