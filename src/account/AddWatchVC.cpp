/*
 * Builds the add-watch screen: a prompt picture and two buttons that share one handler, click,
 * which tells them apart by address. The scan button opens the QR scanner. The text read is kept
 * in sn and posted with the user's stored mobile number to "UserAction_findSn.action". If the
 * reply is accepted, ReturnInfo pushes the binding form carrying that same sn. The change-account
 * button pushes the screen registered as "VerifyMobileVC", and viewWillAppear hides it and adds a
 * back control only when m_source is "2".
 */
#include "account/AddWatchVC.h"

#include "account/BindWatchVC.h"
#include "account/SYQRCodeViewController.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "kit/ImageView.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"

namespace {

// Both buttons come from here; only their frame, title, tag and colours differ.
std::shared_ptr<kit::Button> formButton(kit::Rect frame, const std::string& title, int tag,
                                        kit::Color background, kit::Color titleColor) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->setBackgroundColor(background);
    button->setCornerRadius(2);
    button->setTag(tag);
    return button;
}

} // namespace

void AddWatchVC::setHandOver(const kit::Json& values) {
    // Any source other than "2", an empty one included, keeps the home-screen layout:
    // change-account button shown and no back control.
    setSource(FuncPublic::IsNull(values, "source"));
}

void AddWatchVC::viewDidLoad() {
    // The user record is read once on load; validSn later takes its "mobilenumber" from this copy.
    user = FuncPublic::GetDefaultInfo(StoreKey::kUser);
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);

    auto prompt = std::make_shared<kit::ImageView>(kit::Rect{60, 40, 200, 200});
    prompt->setImage(kit::Image::named("addwatch_prompt"));
    prompt->setContentMode(kit::ContentMode::ScaleAspectFit);
    view()->addSubview(prompt);

    scanLabel = formButton({15, 270, 290, 44}, "扫描二维码", kScanButtonTag, kit::Color::rgb(11, 200, 240),
                           kit::Color::white());
    changeAccount = formButton({15, 330, 290, 44}, "切换账号", kChangeAccountTag, kit::Color::white(),
                               kit::Color::rgb(11, 200, 240));
    changeAccount->setBorderWidth(0.5);
    changeAccount->setBorderColor(kit::Color::rgb(166, 166, 166));
    // Both buttons get the same action; click decides what to do by comparing the sender with each
    // member.
    for (const auto& button : {scanLabel, changeAccount}) {
        button->addTarget(kit::ControlEvent::TouchUpInside, screenAction(*this, &AddWatchVC::click));
        view()->addSubview(button);
    }
}

void AddWatchVC::viewWillAppear(bool /*animated*/) {
    // This is checked on every appearance. The button is only ever hidden here, never shown again,
    // so a screen that once had source "2" keeps it hidden.
    const bool fromSettings = m_source == "2";
    if (fromSettings)
        changeAccount->setHidden(true);
    const auto nav = navigationController();
    if (!nav)
        return;
    // The bar builder takes the screen as a shared pointer, so it is made from the object's
    // existing shared ownership.
    const auto self = std::static_pointer_cast<AddWatchVC>(shared_from_this());
    // Opened from settings, the back arrow calls PressBack. Otherwise no back selector is passed,
    // so the home-screen case has no way back.
    UINavigationBarCategory::setBackgroundImage(*nav->navigationBar(), self, kit::Image::named("RootNavBG"),
                                                fromSettings ? &AddWatchVC::PressBack : nullptr, nullptr,
                                                nullptr, std::string("添加手表"), 18);
}

void AddWatchVC::click(kit::Control& sender) {
    if (&sender == changeAccount.get())
        FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create("VerifyMobileVC"));
    else if (&sender == scanLabel.get())
        PresAdd(sender);
}

void AddWatchVC::PresAdd(kit::Control& /*sender*/) {
    SYQRCodeViewController::scanFrom(
        *this, whileScreenExists(*this, [](AddWatchVC& screen, const std::string& text) {
            // The serial is kept because ReturnInfo receives only the server reply and must still
            // hand the serial to the binding form.
            screen.sn = text;
            screen.validSn(text);
        }));
}

void AddWatchVC::validSn(const std::string& text) {
    // The serial and the user's number go together, so the server decides whether this user may
    // bind this watch.
    kit::Json parameters = {{"sn", text}, {"userPhone", FuncPublic::IsNull(user, "mobilenumber")}};
    SGGateway::defaultGateway().gateway(*this, &AddWatchVC::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "UserAction_findSn.action", "POST");
}

void AddWatchVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A refused serial shows the server's message and stays here, so the user can scan again.
    if (!ApiReply::isTrue(reply)) {
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
        return;
    }
    kit::log(sn);
    auto form = std::make_shared<BindWatchVC>();
    // The binding form needs the serial before it is pushed, since its submit refuses an empty sn.
    form->setSn(sn);
    FuncPublic::PushAnimation(*this, form);
}

void AddWatchVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
