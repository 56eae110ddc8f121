#pragma once

#include "account/BackdropForm.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"

#include <memory>

// "邀请验证" of the older binding flow: binds the watch with an invitation code from its administrator,
// making the user an ordinary member, then asks for the user's relationship to the child on the wheel.
// Once that is accepted the screen returns home.
class AddWatchOneVC : public BackdropForm, private kit::TextFieldDelegate {
public:
    AddWatchOneVC() : BackdropForm(kit::DatePickerMode::CountDownTimer) {}
    ~AddWatchOneVC() override;

    void viewDidLoad() override;

    const std::shared_ptr<kit::TextField>& codeField() const { return account; }

    void PresLogin(kit::Control& sender);
    void ReturnInfo(const kit::Json& obj);
    // The wheel's Done: sends the relationship chosen; the wheel stays.
    void PressDone() override;
    void ReturnInfoFive(const kit::Json& obj);
    // Posts "GotoRoot" and pops the stack to its root.
    void GoHome();
    void PressBack(kit::Control& sender);

private:
    bool textFieldShouldReturn(kit::TextField& field) override;
    void buildFooter(kit::View& root);

    std::shared_ptr<kit::TextField> account;
};
