/*
 * A pop-up card that adds or changes a family number. SetInfo() builds the card's contents for one
 * mode, the role button opens a drop-down of the roles offered, and the confirm button validates
 * the number, then passes the built content to the delegate. The role list and the number field
 * are closed before any confirm or cancel reaches the delegate.
 */
#include "settings/AddFamliyNumberVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/ScreenAction.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "kit/TextField.h"
#include "platform/DropDownList.h"
#include "settings/FamilyNumberContent.h"
#include "settings/SettingsLook.h"

#include <algorithm>

namespace {

constexpr double kWidth = 270;
constexpr double kHeight = 184;
const kit::Color kButtonTitle = kit::Color::rgb(255, 1, 1);

std::string roleName(int role) {
    return std::string(FamilyNumberContent::roleName(role));
}

} // namespace

// The field is also held by the view tree, so its pointer back to this screen is cleared; an open
// role list is closed.
AddFamliyNumberVC::~AddFamliyNumberVC() {
    if (name)
        name->setDelegate(nullptr);
    closeRoleList();
}

void AddFamliyNumberVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, kWidth, kHeight});
    card->setCornerRadius(6);
    card->setClipsToBounds(true);
    setView(card);
}

// number[0] is the "爸爸" role taken, number[1] the "妈妈" one. With {true, false} the offer is "妈妈",
// then "家人".
std::vector<std::string> AddFamliyNumberVC::rolesToAdd(TakenRoles number) {
    std::vector<std::string> roles;
    if (!number[0])
        roles.push_back(roleName(FamilyNumberContent::kDadRole));
    if (!number[1])
        roles.push_back(roleName(FamilyNumberContent::kMumRole));
    roles.push_back(roleName(FamilyNumberContent::kFamilyRole));
    return roles;
}

// A number keeps its own role on offer, and may take a parent's role that no other number has.
std::vector<std::string> AddFamliyNumberVC::rolesToChange(int role, TakenRoles number) {
    // E.g. a "爸爸" number with no "妈妈" listed gets "爸爸", "妈妈", "家人"; a number of any role but the
    // two parents gets only "家人".
    std::vector<std::string> roles;
    if (role == FamilyNumberContent::kDadRole) {
        roles.push_back(roleName(FamilyNumberContent::kDadRole));
        if (!number[1])
            roles.push_back(roleName(FamilyNumberContent::kMumRole));
    } else if (role == FamilyNumberContent::kMumRole) {
        if (!number[0])
            roles.push_back(roleName(FamilyNumberContent::kDadRole));
        roles.push_back(roleName(FamilyNumberContent::kMumRole));
    }
    roles.push_back(roleName(FamilyNumberContent::kFamilyRole));
    return roles;
}

void AddFamliyNumberVC::SetInfo(const std::optional<std::string>& content, int type, TakenRoles number) {
    // Clears the previous build, so the card can be filled again.
    arr.clear();
    dropDown.reset();
    kit::View& card = *view();
    for (const auto& subview : card.subviews())
        subview->removeFromSuperview();
    auto panel = std::make_shared<kit::View>(card.bounds());
    panel->setBackgroundColor(SettingsLook::background());
    card.addSubview(panel);

    const bool adding = type == kAddMode;
    // Without content an empty one is read, used only in change mode.
    const FamilyNumberContent entry = FamilyNumberContent::read(content.value_or(""));
    // Each offer ends with "家人", so arr.front() below always has an element.
    arr = adding ? rolesToAdd(number) : rolesToChange(entry.role, number);
    const kit::Rect title{0, 8, kWidth, 28};
    FuncPublic::InstanceLabel(adding ? "添加" : "编辑", title, title, "Arial-BoldMT", 1, 1, 1, 17, *panel, 0,
                              0, 1);

    relation = std::make_shared<kit::Button>(kit::Rect{0, 40, kWidth, 42});
    relation->setBackgroundColor(kit::Color::white());
    relation->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 17));
    relation->setTitleColor(kit::Color::rgb(1, 1, 1));
    // Adding starts on the first free role.
    relation->setTitle(adding ? arr.front() : roleName(entry.role));
    if (!adding)
        relation->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    relation->addTarget(kit::ControlEvent::TouchUpInside,
                        screenAction(*this, &AddFamliyNumberVC::PressSender));
    panel->addSubview(relation);

    name = std::make_shared<kit::TextField>(kit::Rect{0, 84, kWidth, 42});
    // White like the role row above it, so that it reads as a place to type.
    name->setBackgroundColor(kit::Color::white());
    name->setPlaceholder("输入亲情号");
    name->setTextColor(kit::Color::black());
    name->setFont(kit::Font::named("System", 16));
    name->setKeyboardType(kit::KeyboardType::NumberPad);
    name->setReturnKeyType(kit::ReturnKeyType::Done);
    if (!adding)
        name->setText(entry.number);
    name->setDelegate(this);
    panel->addSubview(name);

    panel->addSubview(PopupCardButton::make({12, 134, 110, 42}, "取 消", kButtonTitle,
                                            screenAction(*this, &AddFamliyNumberVC::PressCancel)));
    // Add mode confirms through PressKeepTwo(), which calls the delegate's PressKeep(); change
    // mode through PressKeep(), which calls Pressfix().
    panel->addSubview(PopupCardButton::make(
        {147, 134, 110, 42}, "确 定", kButtonTitle,
        screenAction(*this, adding ? &AddFamliyNumberVC::PressKeepTwo : &AddFamliyNumberVC::PressKeep)));
}

// The list drops over whatever holds the card, so that the card's rounded clip does not cut it.
void AddFamliyNumberVC::PressSender(kit::Control&) {
    // A second tap on the role button closes the open list.
    if (dropDown) {
        closeRoleList();
        return;
    }
    // The keyboard goes before the list opens.
    view()->endEditing(true);
    // As tall as its roles, up to its height.
    const double height =
        std::min(kRoleListHeight, static_cast<double>(arr.size()) * platform::DropDownList::kRowHeight);
    dropDown = std::make_shared<platform::DropDownList>(relation, height, arr);
    // On a pick the screen only lets go of the list; the callback reaches the screen only while it
    // still exists.
    dropDown->onPicked = whileScreenExists(
        *this, [](AddFamliyNumberVC& screen, platform::DropDownList&, int) { screen.dropDown.reset(); });
    // Without a holder the list opens on its own.
    if (kit::View* holder = view()->superview())
        dropDown->openIn(*holder);
    else
        dropDown->open();
}

void AddFamliyNumberVC::closeRoleList() {
    if (dropDown)
        dropDown->close();
    dropDown.reset();
}

void AddFamliyNumberVC::PressCancel(kit::Control&) {
    closeRoleList();
    view()->endEditing(true);
    // PressCacel is called only while the delegate still exists.
    if (const auto delegate = Delegate.lock())
        delegate->PressCacel();
}

std::optional<std::string> AddFamliyNumberVC::confirmedContent() {
    closeRoleList();
    view()->endEditing(true);
    // A number that Validate refuses returns nothing; Validate is handed the screen, presumably to
    // show the notice.
    if (!FuncPublic::Validate(name->text(), 1, "手机号码", *this))
        return std::nullopt;
    // The role is read back from the button's title, whatever the list last set there.
    return FamilyNumberContent::build(name->text(), FamilyNumberContent::roleOfName(relation->title()));
}

void AddFamliyNumberVC::PressKeep(kit::Control&) {
    const auto content = confirmedContent();
    const auto delegate = Delegate.lock();
    // Both a number that passes and a living delegate are needed; otherwise the tap does nothing
    // more.
    if (content && delegate)
        delegate->Pressfix(*content);
}

void AddFamliyNumberVC::PressKeepTwo(kit::Control&) {
    const auto content = confirmedContent();
    const auto delegate = Delegate.lock();
    if (content && delegate)
        delegate->PressKeep(*content);
}

// The Done key only hides the keyboard.
bool AddFamliyNumberVC::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}
