/*
 * Runs the binding form: it builds the fields and the sex switch that swaps the child picture,
 * then submits in two steps. Until a bind has succeeded, click calls bindWatch. bindWatch checks
 * the serial and the three fields and posts them to "UserAction_addWatch.action". ReturnInfo then
 * sets haveBind and starts login. login posts the stored mobile number and password to
 * "UserAction_userLoginFor2.action", and loginReturnInfo stores an accepted reply through
 * RecordStore and pops to the root without animation. A refused or unstorable sign-in leaves the
 * form in place and, the first time only, rebuilds the bar with a back control.
 */
#include "account/BindWatchVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/TapGestureRecognizer.h"

namespace {

constexpr const char* kBoyPicture = "relationship_type_5@2x.png";
constexpr const char* kGirlPicture = "relationship_type_6@2x.png";

} // namespace

void BindWatchVC::setHandOver(const kit::Json& values) {
    setSn(FuncPublic::IsNull(values, "sn"));
}

void BindWatchVC::viewDidLoad() {
    // Read once on load; both the bind (userid) and the sign-in (mobilenumber) use this copy.
    user = FuncPublic::GetDefaultInfo(StoreKey::kUser);
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);

    headImage = std::make_shared<kit::ImageView>(kit::Rect{130, 16, 60, 60});
    // Starts on the boy picture to match segment 0, which is selected below.
    headImage->setImage(kit::Image::named(kBoyPicture));
    headImage->setTag(kHeadImageTag);
    view()->addSubview(headImage);

    sexControl = std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"男", "女"});
    sexControl->setFrame({110, 86, 100, 30});
    sexControl->setSelectedSegmentIndex(0);
    sexControl->setTag(kSexTag);
    sexControl->addTarget(kit::ControlEvent::ValueChanged, screenAction(*this, &BindWatchVC::sexChange));
    view()->addSubview(sexControl);

    watchPhone = addField({15, 130, 290, 40}, "手表号码", kWatchPhoneTag);
    watchPhone->setKeyboardType(kit::KeyboardType::NumberPad);
    babyNick = addField({15, 180, 290, 40}, "宝贝昵称", kNicknameTag);
    relation = addField({15, 230, 290, 40}, "与宝贝的关系", kRelationTag);

    btnSubmit = std::make_shared<kit::Button>(kit::Rect{15, 290, 290, 44});
    btnSubmit->setTitle("提交");
    btnSubmit->setTitleColor(kit::Color::white());
    btnSubmit->setBackgroundColor(kit::Color::rgb(11, 200, 240));
    btnSubmit->setCornerRadius(2);
    btnSubmit->setTag(kSubmitTag);
    btnSubmit->addTarget(kit::ControlEvent::TouchUpInside, screenAction(*this, &BindWatchVC::click));
    view()->addSubview(btnSubmit);

    // Reset on every load, so a freshly loaded form always starts with the bind step.
    haveBind = false;
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // Touches still reach the fields and buttons; the tap only ends editing on top of them.
    tap->setCancelsTouchesInView(false);
    tap->addTarget(
        whileScreenExists(*this, [](BindWatchVC& form, kit::GestureRecognizer&) { form.keyboardHide(); }));
    view()->addGestureRecognizer(tap);
}

std::shared_ptr<kit::TextField> BindWatchVC::addField(kit::Rect frame, const std::string& placeholder,
                                                      int tag) {
    auto field = std::make_shared<kit::TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    field->setBackgroundColor(kit::Color::white());
    field->setTag(tag);
    view()->addSubview(field);
    return field;
}

void BindWatchVC::viewWillAppear(bool /*animated*/) {
    buildBar();
}

// Called on appearance and again after the first refused sign-in, so the bar always matches the
// current m_offerBack.
void BindWatchVC::buildBar() {
    const auto nav = navigationController();
    if (!nav)
        return;
    const auto self = std::static_pointer_cast<BindWatchVC>(shared_from_this());
    // Before a refusal there is no back selector and kind 1. Once m_offerBack is set, PressBack is
    // passed with kind 18.
    UINavigationBarCategory::setBackgroundImage(*nav->navigationBar(), self, kit::Image::named("RootNavBG"),
                                                m_offerBack ? &BindWatchVC::PressBack : nullptr, nullptr,
                                                nullptr, std::string("添加手表"), m_offerBack ? 18 : 1);
}

void BindWatchVC::sexChange(kit::Control& /*sender*/) {
    const int segment = sexControl->selectedSegmentIndex();
    // Any index other than 0 or 1 leaves the picture unchanged.
    if (segment == 0)
        headImage->setImage(kit::Image::named(kBoyPicture));
    else if (segment == 1)
        headImage->setImage(kit::Image::named(kGirlPicture));
}

void BindWatchVC::click(kit::Control& sender) {
    if (&sender != btnSubmit.get())
        return;
    // After a successful bind, a submit only repeats the sign-in, so the watch is never bound a
    // second time from this form.
    if (haveBind)
        login();
    else
        bindWatch();
}

void BindWatchVC::bindWatch() {
    // Checked in this order, and only the first empty value is reported. With sn set but both the
    // phone and nickname empty, only "手表号码不能为空" shows.
    const std::pair<const std::string*, const char*> required[] = {
        {&sn, "sn码不能为空"},
        {&watchPhone->text(), "手表号码不能为空"},
        {&babyNick->text(), "昵称不能为空"},
        {&relation->text(), "关系不能为空"},
    };
    for (const auto& [text, notice] : required) {
        if (text->empty()) {
            FuncPublic::ShowHUD(notice, *this);
            return;
        }
    }
    kit::Json parameters = {
        {"sn", sn},
        {"userid", FuncPublic::IsNull(user, "userid")},
        {"watchnumber", watchPhone->text()},
        {"badynick", babyNick->text()},
        {"badysex", sexControl->selectedSegmentIndex() == 0 ? "1" : "2"},
        {"relationship", relation->text()},
    };
    SGGateway::defaultGateway().gateway(*this, &BindWatchVC::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "UserAction_addWatch.action", "POST");
}

void BindWatchVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A refused bind leaves haveBind false, so the next submit tries the bind again.
    if (!ApiReply::isTrue(reply)) {
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
        return;
    }
    // Set before login, so a sign-in that fails afterwards does not lead to another bind.
    haveBind = true;
    login();
}

void BindWatchVC::login() {
    const std::string number = FuncPublic::IsNull(user, "mobilenumber");
    const kit::Json stored = FuncPublic::GetDefaultInfo(StoreKey::kPassword);
    // A stored password that is missing or not a string counts as empty and stops the sign-in
    // below.
    const std::string password = stored.is_string() ? stored.get<std::string>() : std::string();
    if (number.empty()) {
        FuncPublic::ShowHUD("手机号不能为空", *this);
        return;
    }
    if (password.empty()) {
        FuncPublic::ShowHUD("密码不能为空", *this);
        return;
    }
    kit::Json parameters = {{"mobilenumber", number}, {"Password", password}};
    // The sign-in uses only stored values, so nothing typed on this form affects it.
    SGGateway::defaultGateway().gateway(*this, &BindWatchVC::loginReturnInfo, kit::Json::object(),
                                        std::move(parameters), "UserAction_userLoginFor2.action", "POST");
}

void BindWatchVC::loginReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isTrue(reply)) {
        signInRefused(ApiReply::message(reply));
        return;
    }
    if (!RecordStore::storeSignInReply(reply)) {
        // The server's own words say more than ours.
        const std::string message = ApiReply::message(reply);
        signInRefused(message.empty() ? "登录返回的数据有误" : message);
        return;
    }
    // Not animated. With no navigation controller, the form stays after a successful sign-in.
    if (const auto nav = navigationController())
        nav->popToRootViewController(false);
}

void BindWatchVC::signInRefused(const std::string& message) {
    FuncPublic::ShowHUD(message, *this);
    // The alert and the bar rebuild happen once; later refusals only show the HUD message.
    if (m_offerBack)
        return;
    m_offerBack = true;
    FuncPublic::ShowAlert("手表已绑定，重新登录未成功。可再次提交重新登录，或返回首页。");
    buildBar();
}

void BindWatchVC::keyboardHide() {
    // Passing true makes the keyboard go away even if the field being edited would not resign on
    // its own.
    view()->endEditing(true);
}

void BindWatchVC::PressBack(kit::Control& /*sender*/) {
    // Animated, unlike the automatic pop after a successful sign-in.
    if (const auto nav = navigationController())
        nav->popToRootViewController(true);
}
