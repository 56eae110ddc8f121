#pragma once

#include "kit/TextFieldDelegate.h"
#include "kit/ViewController.h"
#include "settings/familyDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Button;
class Control;
class TextField;
} // namespace kit
namespace platform {
class DropDownList;
}

// The family-number pop-up: a role out of those still free and the number, "取 消" and "确 定". In add
// mode it starts on the first free role; in change mode on the number's own. A number that is no mobile
// number is refused with a notice; otherwise the delegate gets the new content.
class AddFamliyNumberVC : public kit::ViewController, private kit::TextFieldDelegate {
public:
    static constexpr int kChangeMode = 1;
    static constexpr int kAddMode = 2;
    // The role list's greatest height.
    static constexpr double kRoleListHeight = 200;
    // Whether a "爸爸" and a "妈妈" number are listed.
    using TakenRoles = std::array<bool, 2>;

    ~AddFamliyNumberVC() override;

    void loadView() override;

    // Not owned.
    void setDelegate(std::weak_ptr<familyDelegate> delegate) { Delegate = std::move(delegate); }
    // Builds the pop-up: the content of the number to change (nothing to add one), the mode, and the
    // roles the list holds.
    void SetInfo(const std::optional<std::string>& content, int type, TakenRoles number);
    // The role button: opens the role list over the card, or closes it when open.
    void PressSender(kit::Control& sender);
    void PressCancel(kit::Control& sender);
    // "确 定" in change mode, and in add mode.
    void PressKeep(kit::Control& sender);
    void PressKeepTwo(kit::Control& sender);

    // The roles offered.
    const std::vector<std::string>& choices() const { return arr; }
    kit::Button& roleButton() { return *relation; }
    kit::TextField& numberField() { return *name; }
    // The open role list, or nullptr.
    platform::DropDownList* roleList() const { return dropDown.get(); }

    // What each mode offers, "家人" last.
    static std::vector<std::string> rolesToAdd(TakenRoles number);
    static std::vector<std::string> rolesToChange(int role, TakenRoles number);

private:
    void closeRoleList();
    bool textFieldShouldReturn(kit::TextField& field) override;
    // The content of the number and the role shown, or nothing when the number is refused.
    std::optional<std::string> confirmedContent();

    std::shared_ptr<kit::TextField> name;
    std::shared_ptr<kit::Button> relation;
    std::shared_ptr<platform::DropDownList> dropDown;
    std::vector<std::string> arr;
    std::weak_ptr<familyDelegate> Delegate;
};
