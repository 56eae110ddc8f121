#pragma once

#include "kit/TextFieldDelegate.h"
#include "kit/ViewController.h"

#include <array>
#include <memory>
#include <string>

class SafeAreaDelegate;
namespace kit {
class Button;
class Control;
class Label;
class TextField;
} // namespace kit

// "区域名称": the small pop-up in which the safe-area editor gets the area's name: six preset names taken
// at once, or a name typed into the field and taken with "确定". It never closes itself but asks its
// delegate to.
class SafeAreaSelectPopWinVC : public kit::ViewController, private kit::TextFieldDelegate {
public:
    static constexpr kit::Size kSize{270, 198};
    static constexpr const char* kPresets[] = {"家", "奶奶家", "姥姥家", "学校", "补习班", "老师家"};

    // Not owned: the editor outlives the pop-up it shows.
    void setDelegate(std::weak_ptr<SafeAreaDelegate> delegate) { m_delegate = std::move(delegate); }
    // The field's text, set by the opener before the pop-up shows.
    void setInputText(const std::string& text);

    void viewDidLoad() override;

    // A preset button or "确定".
    void safeAreaCallBack(kit::Control& sender);
    void pressCancel(kit::Control& sender);

    const std::shared_ptr<kit::TextField>& safeAreaInput();

private:
    bool textFieldShouldReturn(kit::TextField& field) override;
    std::shared_ptr<kit::Button> makeButton(const std::string& title, bool preset);
    void layOut();
    // Each button's pressed look: a plain image of its size.
    void setPressedBackgrounds();

    std::weak_ptr<SafeAreaDelegate> m_delegate;
    std::shared_ptr<kit::Label> m_titleV;
    std::shared_ptr<kit::View> m_divider1;
    std::array<std::shared_ptr<kit::Button>, 6> m_presetButtons;
    std::shared_ptr<kit::TextField> m_safeAreaInput;
    std::shared_ptr<kit::View> m_divider2;
    std::shared_ptr<kit::Button> m_okBtn;
    std::shared_ptr<kit::Button> m_cancleBtn;
};
