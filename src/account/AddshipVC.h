#pragma once

#include "account/BackdropForm.h"
#include "kit/Json.h"
#include "kit/TextField.h"

#include <memory>

// "邀请验证": the user who joined the current watch chooses the relationship to the child on the wheel and
// sends it; once accepted it is stored and the form returns to the root of the navigation stack.
class AddshipVC : public BackdropForm {
public:
    // The invisible button over the relationship.
    static constexpr int kRelationshipButtonTag = 2193;
    // What the relationship shows before one is chosen.
    static constexpr const char* kUnchosen = "宝贝关系";

    AddshipVC() : BackdropForm(kit::DatePickerMode::CountDownTimer) {}

    void viewDidLoad() override;

    const std::shared_ptr<kit::TextField>& relationshipField() const { return account; }

    void PresChoosen(kit::Control& sender);
    // Hides the wheel and the toolbar and shows the relationship chosen.
    void PressDone() override;
    void PresLogin(kit::Control& sender);
    void ReturnInfoFive(const kit::Json& obj);
    void PressBack(kit::Control& sender);

private:
    std::shared_ptr<kit::TextField> account;
};
