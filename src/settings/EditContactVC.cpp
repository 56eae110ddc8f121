/*
 * Adds a phone book entry or updates a saved one. setContact or setHandOver must run before
 * viewWillAppear, which fills the rows from contact. The avatar and authority rows and the save
 * button all route to click: the avatar opens HeadImageChosseVC, the authority row opens the
 * action sheet whose choice goes into contact, and save sends what the fields hold. The screen
 * pops only after the server accepts.
 */
#include "settings/EditContactVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/KeyboardHideTap.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "kit/NavigationController.h"
#include "settings/HeadImageChosseVC.h"
#include "settings/SettingsLook.h"

namespace {

constexpr double kRowLeft = 15;
constexpr double kRowWidth = 290;
constexpr double kCaptionWidth = 60;
const kit::Font kRowFont = kit::Font::systemFont(15);

std::string authorityText(unsigned authority) {
    // Any value other than position-and-calls shows as calls only.
    return authority == Contact::kPositionAndCalls ? "定位 + 电话" : "电话";
}

std::shared_ptr<kit::TextField> rowField(kit::Control& row, const std::string& placeholder) {
    auto field = std::make_shared<kit::TextField>(
        kit::Rect{kRowLeft + kCaptionWidth, 0, kRowWidth - kCaptionWidth - kRowLeft, row.bounds().height});
    field->setPlaceholder(placeholder);
    field->setFont(kRowFont);
    field->setClearButtonMode(kit::TextField::ViewMode::WhileEditing);
    row.addSubview(field);
    return field;
}

} // namespace

void EditContactVC::setContact(const Contact& entry) {
    // Resets first, so any field not copied below keeps its default and none is left over from an
    // earlier entry.
    contact = Contact{};
    contact.maillistid = entry.maillistid;
    contact.authority = entry.authority;
    contact.createdatetime = entry.createdatetime;
    contact.name = entry.name;
    contact.phone = entry.phone;
    contact.iconpath = entry.iconpath;
    contact.type = entry.type;
    contact.watchid = entry.watchid;
}

void EditContactVC::setHandOver(const kit::Json& values) {
    // The watch id comes from the same object as the rest of the entry.
    setContact(Contact::initWithDic(values, FuncPublic::IsNull(values, "watchid")));
}

void EditContactVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    scrollView = std::make_shared<kit::ScrollView>(SettingsLook::tableFrameBelowBar());
    scrollView->setBounces(true);
    scrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(scrollView);

    const auto weakSelf =
        std::weak_ptr<EditContactVC>(std::static_pointer_cast<EditContactVC>(shared_from_this()));
    const auto click = [weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->click(sender);
    };
    control1 = addRow(15, 60, "头像");
    headImage = std::make_shared<kit::ImageView>(kit::Rect{kRowWidth - 55, 10, 40, 40});
    control1->addSubview(headImage);
    control2 = addRow(85, 50, "名称");
    relationLabel = rowField(*control2, "请输入名称");
    control3 = addRow(136, 50, "号码");
    phoneLabel = rowField(*control3, "请输入号码");
    phoneLabel->setKeyboardType(kit::KeyboardType::PhonePad);
    control4 = addRow(196, 50, "权限");
    typeLabel = std::make_shared<kit::Label>(
        kit::Rect{kRowLeft + kCaptionWidth, 0, kRowWidth - kCaptionWidth - 30, 50});
    typeLabel->setFont(kRowFont);
    typeLabel->setTextAlignment(kit::TextAlignment::Right);
    control4->addSubview(typeLabel);
    // Name and number are text fields, so only the avatar row, the authority row and the save
    // button need click.
    control1->addTarget(kit::ControlEvent::TouchUpInside, click);
    control4->addTarget(kit::ControlEvent::TouchUpInside, click);

    saveBtn = std::make_shared<kit::Button>(kit::Rect{kRowLeft, 276, kRowWidth, 44});
    saveBtn->setTitle("保存");
    saveBtn->setTitleColor(kit::Color::white());
    saveBtn->setBackgroundColor(SettingsLook::accent());
    saveBtn->setCornerRadius(2);
    saveBtn->addTarget(kit::ControlEvent::TouchUpInside, click);
    scrollView->addSubview(saveBtn);
    scrollView->setContentSize({scrollView->bounds().width, 340});

    KeyboardHideTap::addTo(*view());

    // actionSheet maps index 0 to calls only and index 1 to position and calls, so the order of
    // these two titles must stay as it is.
    m_authoritySheet = std::make_shared<platform::ActionSheet>(
        "选择", weakSelf, std::string("关闭"), std::string("电话"), std::vector<std::string>{"定位＋电话"});
}

// A white row across the scroll view with its caption at the left.
std::shared_ptr<kit::Control> EditContactVC::addRow(double top, double height, const std::string& caption) {
    auto row = std::make_shared<kit::Control>(kit::Rect{kRowLeft, top, kRowWidth, height});
    row->setBackgroundColor(kit::Color::white());
    row->setCornerRadius(2);
    auto label = std::make_shared<kit::Label>(kit::Rect{kRowLeft, 0, kCaptionWidth, height}, caption);
    label->setFont(kRowFont);
    label->setTextColor(kit::Color::gray(0.4));
    row->addSubview(label);
    scrollView->addSubview(row);
    return row;
}

void EditContactVC::viewWillAppear(bool) {
    if (const auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<EditContactVC>(
            *nav->navigationBar(), std::static_pointer_cast<EditContactVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &EditContactVC::PressBack, nullptr, nullptr,
            "添加联系人", 18);
    updateContactView();
}

// The authority of an entry already saved is not sent by the update, so it is not offered either.
void EditContactVC::updateContactView() {
    phoneLabel->setText(contact.phone);
    relationLabel->setText(contact.name);
    headImage->setImage(contact.avatar());
    typeLabel->setText(authorityText(contact.authority));
    // Friends never choose an authority, and a saved entry's authority is not sent, so the row is
    // hidden in both cases.
    control4->setHidden(contact.type == Contact::kFriendType || contact.isSaved());
}

void EditContactVC::click(kit::Control& sender) {
    if (&sender == control1.get()) {
        // On return from the chooser, viewWillAppear refills the fields from contact, so typed
        // text must be copied into contact first or it is lost.
        keepTypedText();
        auto chooser = std::make_shared<HeadImageChosseVC>();
        chooser->index = contact.iconpath;
        // The chooser holds the editor strongly and is given the current icon as its starting
        // index.
        chooser->editContactVC = std::static_pointer_cast<EditContactVC>(shared_from_this());
        FuncPublic::PushAnimation(*this, std::move(chooser));
    } else if (&sender == control4.get()) {
        if (const auto nav = navigationController())
            m_authoritySheet->showInView(*nav->view());
    } else if (&sender == saveBtn.get()) {
        updateContacts();
    }
}

void EditContactVC::keepTypedText() {
    contact.name = relationLabel->text();
    contact.phone = phoneLabel->text();
}

void EditContactVC::actionSheet(platform::ActionSheet&, int buttonIndex) {
    if (buttonIndex == 0) {
        contact.authority = Contact::kCallsOnly;
        typeLabel->setText("电话");
    } else if (buttonIndex == 1) {
        contact.authority = Contact::kPositionAndCalls;
        typeLabel->setText("电话+定位");
    }
}

void EditContactVC::updateContacts() {
    // A second tap while a save is awaiting its reply sends nothing.
    if (m_save.isAwaitingReply())
        return;
    kit::Json parameters = kit::Json::object();
    // Name and number are taken from the fields as typed, not from contact.
    parameters["phone"] = phoneLabel->text();
    parameters["name"] = relationLabel->text();
    parameters["iconpath"] = std::to_string(contact.iconpath);
    const char* action = kUpdateAction;
    // A saved entry is updated by its maillistid alone. A new one is added with its watch,
    // authority and type.
    if (contact.isSaved()) {
        parameters["maillistid"] = contact.maillistid;
    } else {
        parameters["watchid"] = contact.watchid;
        parameters["authority"] = std::to_string(contact.authority);
        parameters["type"] = std::to_string(contact.type);
        action = kAddAction;
    }
    m_save = SGGateway::defaultGateway().gateway(*this, &EditContactVC::conatctsReturnInfo,
                                                 kit::Json::object(), std::move(parameters), action, "POST");
}

void EditContactVC::conatctsReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    ReplyNotice::show(reply, *this);
    // The reply's notice shows either way, but the screen pops only on success, so a refused save
    // keeps what was typed.
    if (ApiReply::isTrue(reply))
        FuncPublic::PopAnimation(*this);
}

void EditContactVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}
