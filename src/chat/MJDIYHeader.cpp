/*
 * A pull-down refresh header with a spinner centred in it that runs in every state except Idle.
 * The base class handles layout and state changes first, and the spinner is then re-centred or
 * started and stopped to match.
 */
#include "chat/MJDIYHeader.h"

#include "kit/ActivityIndicator.h"

MJDIYHeader::MJDIYHeader()
    : platform::RefreshHeader(kHeight),
      m_loading(std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::Gray)) {
    addSubview(m_loading);
}

void MJDIYHeader::layoutSubviews() {
    platform::RefreshHeader::layoutSubviews();
    // Re-centred on every layout, so the spinner follows any change in the header's size.
    m_loading->setCenter({bounds().width / 2, bounds().height / 2});
}

void MJDIYHeader::stateDidChange(State previous) {
    platform::RefreshHeader::stateDidChange(previous);
    if (state() == State::Idle)
        m_loading->stopAnimating();
    else
        m_loading->startAnimating();
}
