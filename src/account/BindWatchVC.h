#pragma once

#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/SegmentedControl.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The binding form: the watch's phone number, the child's nickname and sex and the user's relationship
// to the child. Binding, then signing in again with the stored password so that the server's fresh
// watch list replaces the stored one, then back to the home screen. Once bound, a submit only repeats
// the sign-in; if that is refused the bar offers a way back to the home screen.
class BindWatchVC : public kit::ViewController {
public:
    static constexpr int kWatchPhoneTag = 2161;
    static constexpr int kNicknameTag = 2162;
    static constexpr int kRelationTag = 2163;
    static constexpr int kSexTag = 2164;
    static constexpr int kHeadImageTag = 2165;
    static constexpr int kSubmitTag = 2166;

    // The serial the add-watch screen read.
    void setSn(std::string text) { sn = std::move(text); }
    // The values handed over before the screen is shown: "sn".
    void setHandOver(const kit::Json& values);
    bool isBound() const { return haveBind; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void sexChange(kit::Control& sender);
    void click(kit::Control& sender);
    void bindWatch();
    void ReturnInfo(const kit::Json& obj);
    void login();
    void loginReturnInfo(const kit::Json& obj);
    void keyboardHide();
    // Back to the home screen; offered only when the watch is bound but the sign-in was refused.
    void PressBack(kit::Control& sender);

private:
    std::shared_ptr<kit::TextField> addField(kit::Rect frame, const std::string& placeholder, int tag);
    void buildBar();
    void signInRefused(const std::string& message);

    kit::Json user;
    std::string sn;
    bool haveBind = false;
    bool m_offerBack = false;
    std::shared_ptr<kit::TextField> watchPhone;
    std::shared_ptr<kit::TextField> babyNick;
    std::shared_ptr<kit::TextField> relation;
    std::shared_ptr<kit::SegmentedControl> sexControl;
    std::shared_ptr<kit::ImageView> headImage;
    std::shared_ptr<kit::Button> btnSubmit;
};
