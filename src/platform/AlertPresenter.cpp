#include "platform/AlertPresenter.h"

#include "kit/Runtime.h"

#include <algorithm>

namespace platform {

AlertPresenter& AlertPresenter::shared() {
    return kit::Runtime::current().singleton<AlertPresenter>();
}

std::shared_ptr<DialogView> AlertPresenter::topmost() const {
    return m_visible.empty() ? nullptr : m_visible.back();
}

bool AlertPresenter::pressButton(const std::string& title) {
    for (auto it = m_visible.rbegin(); it != m_visible.rend(); ++it) {
        const auto titles = (*it)->buttonTitles();
        if (std::find(titles.begin(), titles.end(), title) != titles.end()) {
            auto dialog = *it; // the press removes it from the list
            return dialog->pressButtonWithTitle(title);
        }
    }
    return false;
}

void AlertPresenter::add(std::shared_ptr<DialogView> dialog) {
    m_visible.push_back(std::move(dialog));
}

void AlertPresenter::remove(const DialogView* dialog) {
    std::erase_if(m_visible, [&](const auto& shown) { return shown.get() == dialog; });
}

} // namespace platform
