/*
 * Implements the spinner's visibility rule: starting or stopping changes hidden only while
 * hidesWhenStopped is on. The square frame's side follows the style.
 */
#include "kit/ActivityIndicator.h"

namespace kit {

namespace {

double sideOf(ActivityIndicator::Style style) {
    return style == ActivityIndicator::Style::WhiteLarge ? 37 : 20;
}

} // namespace

ActivityIndicator::ActivityIndicator(Style style)
    : View(Rect{0, 0, sideOf(style), sideOf(style)}), m_style(style) {
    // The spinner starts hidden because it starts stopped with hidesWhenStopped on.
    setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // Turning the flag on while stopped hides the spinner at once, and turning it off shows a
    // stopped one. A running spinner stays visible either way.
    if (!m_animating)
        setHidden(hides);
}

void ActivityIndicator::startAnimating() {
    m_animating = true;
    if (m_hidesWhenStopped)
        setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    m_animating = false;
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicator::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    // The running state is appended after the base view's details.
    details.push_back(m_animating ? "animating" : "stopped");
}

} // namespace kit
