#pragma once

#include "platform/DialogView.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The alerts and action sheets on screen, oldest first. It keeps each one alive while it shows (the
// screen that made it need not) and lets the shell press a button by its title. One per runtime.
class AlertPresenter {
public:
    static AlertPresenter& shared();

    const std::vector<std::shared_ptr<DialogView>>& visible() const { return m_visible; }
    // The newest dialog on screen, or nullptr.
    std::shared_ptr<DialogView> topmost() const;
    // Presses the button with that title on the newest dialog that has one; false when none has.
    bool pressButton(const std::string& title);

private:
    friend class DialogView;
    void add(std::shared_ptr<DialogView> dialog);
    void remove(const DialogView* dialog);

    std::vector<std::shared_ptr<DialogView>> m_visible;
};

} // namespace platform
