#pragma once

#include "account/fixnameDelegate.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The nickname pop-up of the child's profile: one field holding the current name, "取 消" and "确 定".
// An empty name is refused with a notice; otherwise the delegate gets the new name.
class fixnameVC : public kit::ViewController, private kit::TextFieldDelegate {
public:
    static constexpr int kNameFieldTag = 2701;

    void loadView() override;

    // Not owned.
    void setDelegate(std::weak_ptr<fixnameDelegate> delegate) { Delegate = std::move(delegate); }
    // Builds the pop-up around the current name.
    void SetInfo(const std::string& currentName);
    void PressCancel(kit::Control& sender);
    void PressKeep(kit::Control& sender);

private:
    bool textFieldShouldReturn(kit::TextField& field) override;

    std::shared_ptr<kit::TextField> name;
    std::weak_ptr<fixnameDelegate> Delegate;
};
