#pragma once

#include "growth/AddFlowerDelegate.h"
#include "kit/Label.h"
#include "kit/Slider.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The reward and deduction pop-up: a slider chooses 1 to 5 flowers and a field takes the reason. The
// title chooses the mode; the delegate gets the signed count and the reason (or a default one) and
// closes the pop-up.
class AddFlowerVC : public kit::ViewController, private kit::TextFieldDelegate {
public:
    static constexpr const char* kRewardTitle = "宝贝真棒，奖励宝贝";
    static constexpr const char* kDeductionTitle = "宝贝做错什么了，你要扣掉";

    void loadView() override;
    void viewDidLoad() override;

    // Reward mode exactly for kRewardTitle; any other title gives deduction mode.
    void setTitle_(const std::string& title);
    // Not owned.
    void setDelegate_(std::weak_ptr<AddFlowerDelegate> delegate) { Delegate_ = std::move(delegate); }
    bool isRewardMode() const { return flag; }

    void updateValue(kit::Control& sender);
    void PressCancel(kit::Control& sender);
    void PressKeep(kit::Control& sender);

private:
    bool textFieldShouldReturn(kit::TextField& field) override;

    std::shared_ptr<kit::Label> titleLable;
    bool flag = false;
    std::shared_ptr<kit::Slider> slider;
    std::shared_ptr<kit::Label> number_ed;
    std::shared_ptr<kit::TextField> name;
    std::weak_ptr<AddFlowerDelegate> Delegate_;
};
