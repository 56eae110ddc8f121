/*
 * Keeps the dialogs on screen in the order they were added. Only DialogView, as a friend, can add
 * or remove entries, and lookups and presses start from the newest.
 */
#include "platform/AlertPresenter.h"

#include "kit/Runtime.h"

namespace platform {

AlertPresenter& AlertPresenter::shared() {
    return kit::Runtime::current().singleton<AlertPresenter>();
}

std::shared_ptr<DialogView> AlertPresenter::topmost() const {
    return m_visible.empty() ? nullptr : m_visible.back();
}

bool AlertPresenter::pressButton(const std::string& title) {
    // Searching newest first means a title shared by several dialogs presses the topmost one.
    for (auto it = m_visible.rbegin(); it != m_visible.rend(); ++it) {
        auto dialog = *it; // the press removes it from the list
        if (dialog->pressButtonWithTitle(title))
            return true;
    }
    return false;
}

void AlertPresenter::add(std::shared_ptr<DialogView> dialog) {
    m_visible.push_back(std::move(dialog));
}

void AlertPresenter::remove(const DialogView* dialog) {
    // Matching is by address, so removing a dialog that is not listed changes nothing.
    std::erase_if(m_visible, [&](const auto& shown) { return shown.get() == dialog; });
}

} // namespace platform
