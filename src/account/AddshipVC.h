#pragma once

#include "common/PickerVC.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/Timer.h"

#include <memory>

// "邀请验证": the user who joined the current watch chooses the relationship to the child on the wheel and
// sends it; once accepted it is stored and the form returns to the root of the navigation stack.
class AddshipVC : public PickerVC {
public:
    // The invisible button over the relationship.
    static constexpr int kRelationshipButtonTag = 2193;
    static constexpr double kHomeDelaySeconds = 0.7;
    // What the relationship shows before one is chosen.
    static constexpr const char* kUnchosen = "宝贝关系";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

    const std::shared_ptr<kit::TextField>& relationshipField() const { return account; }

    void PresChoosen(kit::Control& sender);
    // Hides the wheel and the toolbar and shows the relationship chosen.
    void PressDone() override;
    void PresLogin(kit::Control& sender);
    void ReturnInfoFive(const kit::Json& obj);
    void PressBack(kit::Control& sender);

private:
    std::shared_ptr<kit::TextField> account;
    kit::Timer m_homeTimer;
};
