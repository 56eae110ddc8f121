#pragma once

#include "kit/ViewController.h"

#include <memory>

namespace kit {
class Label;
}

// The small listening card ("正在亲听中..."), 160 × 160 with rounded corners. No screen opens it.
class jiantingVC : public kit::ViewController {
public:
    void viewDidLoad() override;

    // Builds the card's content anew.
    void InitAnimation();
    // Puts the listening text back.
    void LabelChange();

    const std::shared_ptr<kit::Label>& state() const { return state_; }

private:
    std::shared_ptr<kit::View> back;
    std::shared_ptr<kit::Label> state_;
};
