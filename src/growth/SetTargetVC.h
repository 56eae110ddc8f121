#pragma once

#include "growth/SetTargetDelegate.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/Slider.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// "设定红花目标", the target pop-up: on its first page the number of flowers (0 to 100, starting at 50)
// and the wish; on the second a last look with "修 改" and "确 定". The delegate gets the target and
// the wish and closes the pop-up.
class SetTargetVC : public kit::ViewController, private kit::TextFieldDelegate {
public:
    static constexpr double kPageWidth = 270;

    void loadView() override;
    void viewDidLoad() override;

    // Not owned.
    void setDelegate_(std::weak_ptr<SetTargetDelegate> delegate) { Delegate_ = std::move(delegate); }
    // The page shown: 0 the choice, 1 the last look.
    int page() const { return background->contentOffset().x >= kPageWidth ? 1 : 0; }

    void updateValue(kit::Control& sender);
    void PressCancel(kit::Control& sender);
    void PressMove();
    void PressBack();
    void PressKeep(kit::Control& sender);

private:
    bool textFieldShouldReturn(kit::TextField& field) override;
    void buildChoicePage(kit::View& page);
    void buildReviewPage(kit::View& page);
    // The wish, after a notice when it is empty.
    bool wishGiven();
    void showReward(const std::string& text);
    int chosenTarget() const { return static_cast<int>(slider->value()); }

    std::shared_ptr<kit::ScrollView> background;
    std::shared_ptr<kit::Slider> slider;
    std::shared_ptr<kit::Label> number_ed;
    std::shared_ptr<kit::TextField> name;
    std::shared_ptr<kit::Label> TargetLabel;
    std::shared_ptr<kit::Label> rewardLabel;
    std::weak_ptr<SetTargetDelegate> Delegate_;
};
