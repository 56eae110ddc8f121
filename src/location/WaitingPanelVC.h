#pragma once

#include "kit/ViewController.h"

#include <memory>
#include <string>

namespace kit {
class Label;
class View;
} // namespace kit

// A small white 160 x 160 panel with the locating picture and a status line, shown while a position is
// being found.
class WaitingPanelVC : public kit::ViewController {
public:
    static constexpr double kSide = 160;

    explicit WaitingPanelVC(std::string status);

    void viewDidLoad() override;
    // Builds the panel anew (dropping a former one) with the status line.
    void InitAnimation();

    const std::shared_ptr<kit::Label>& state() const { return m_state; }

protected:
    std::shared_ptr<kit::Label> m_state;

private:
    std::shared_ptr<kit::View> m_back;
    std::string m_status;
};
