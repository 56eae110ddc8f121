/*
 * Lists the current watch's family numbers and lets an administrator (usertype 1) change them.
 * Each appearance sets the bar, with an add button only for administrators, and asks the gateway
 * for the list; ReturnInfo replaces datasource_ with the reply's objects. Tapping a row stores its
 * record in seleted and opens an action sheet: edit opens the pop-up in change mode, delete sends
 * a delete at once; the add button opens the pop-up in add mode. The pop-up answers through
 * familyDelegate with Pressfix, PressKeep or PressCacel, and every save, change or delete reply
 * reaches ReturnInfoThree, which reloads the list on success.
 */
#include "settings/FamliyNumberVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/JsonNumber.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "platform/PopupPresenter.h"
#include "settings/FamilyNumberCell.h"
#include "settings/FamilyNumberContent.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"

namespace {
// Button indexes of the action sheet, in the order of its titles {"编辑", "删除"}; the cancel button
// matches neither.
constexpr int kEditButton = 0;
constexpr int kDeleteButton = 1;
} // namespace

FamliyNumberVC::~FamliyNumberVC() {
    SettingsLook::releaseTable(m_table.get());
}

void FamliyNumberVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    // Read once at load, so a later change of the watch record's usertype shows only when the
    // screen is loaded again.
    usertype = kit::JsonNumber::integerValue(CurrentWatch::record(), "usertype");
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_table = SettingsLook::addListTable(*view(), *this, *this);
    SettingsLook::swipeBack(*this);
}

void FamliyNumberVC::viewWillAppear(bool) {
    const bool administrator = usertype == 1;
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<FamliyNumberVC>(
            *nav->navigationBar(), std::static_pointer_cast<FamliyNumberVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &FamliyNumberVC::PressBack,
            administrator ? &FamliyNumberVC::PressAdd : nullptr, nullptr, "亲情号码",
            administrator ? 12 : 10);
    // Fetched on every appearance, so coming back to this screen shows the server's current list.
    getList();
}

void FamliyNumberVC::getList() {
    const std::string sn = CurrentWatch::sn();
    if (sn.empty()) {
        kit::log("FamliyNumberVC: no current watch, no family numbers to ask for");
        return;
    }
    SGGateway::defaultGateway().gateway(*this, &FamliyNumberVC::ReturnInfo, kit::Json::object(),
                                        {{"equipmentId", sn}}, kListAction, "POST");
}

// A reply that is no list keeps the rows and tells why.
void FamliyNumberVC::ReturnInfo(const kit::Json& context) {
    const kit::Json& reply = ApiReply::returnData(context);
    if (!reply.is_array()) {
        ReplyNotice::show(reply, *this);
        return;
    }
    datasource_.clear();
    // Entries that are not objects are dropped, so every row holds a record that SettingRecord can
    // read.
    for (const kit::Json& record : reply)
        if (record.is_object())
            datasource_.push_back(record);
    m_table->reloadData();
}

AddFamliyNumberVC::TakenRoles FamliyNumberVC::takenRoles() const {
    // taken[0] marks the "爸爸" role and taken[1] the "妈妈" role; kFamilyRole and other roles are not
    // recorded.
    AddFamliyNumberVC::TakenRoles taken{};
    for (const kit::Json& record : datasource_) {
        const int role = FamilyNumberContent::read(SettingRecord::content(record)).role;
        taken[0] = taken[0] || role == FamilyNumberContent::kDadRole;
        taken[1] = taken[1] || role == FamilyNumberContent::kMumRole;
    }
    return taken;
}

void FamliyNumberVC::ReturnInfoThree(const kit::Json& context) {
    const kit::Json& reply = ApiReply::returnData(context);
    ReplyNotice::show(reply, *this);
    // The notice is shown on success and on failure alike; the list is fetched again only when
    // ApiReply::isOne holds.
    if (ApiReply::isOne(reply))
        getList();
}

void FamliyNumberVC::PressAdd(kit::Control&) {
    openPopup(std::nullopt, AddFamliyNumberVC::kAddMode);
}

void FamliyNumberVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void FamliyNumberVC::openPopup(const std::optional<std::string>& content, int type) {
    auto popup = std::make_shared<AddFamliyNumberVC>();
    // takenRoles is computed here from datasource_, so the roles the pop-up offers follow the list
    // as last loaded.
    popup->setDelegate(std::static_pointer_cast<FamliyNumberVC>(shared_from_this()));
    popup->SetInfo(content, type, takenRoles());
    platform::PopupPresenter::shared().present(*this, popup, kPopupFade);
}

void FamliyNumberVC::PressCacel() {
    platform::PopupPresenter::shared().dismiss(*this, kPopupSlide);
}

void FamliyNumberVC::Pressfix(const std::string& content) {
    // The id comes from the record kept at tap time, so a list reload in between does not change
    // which setting is updated.
    sendChange({{"settingid", SettingRecord::id(seleted)}, {"settingcontent", content}}, kUpdateAction);
}

void FamliyNumberVC::PressKeep(const std::string& content) {
    const std::string sn = CurrentWatch::sn();
    if (sn.empty()) {
        kit::log("FamliyNumberVC: no current watch, the family number is not saved");
        return;
    }
    sendChange({{"equipmentId", sn},
                {"settingcontent", content},
                {"settingtype", SettingRecord::kFamilyNumber},
                {"usernumber", RecordStore::userField("mobilenumber")}},
               kSaveAction);
}

void FamliyNumberVC::sendChange(kit::Json parameters, const char* action) {
    // m_change is what this test looks at, so it must keep the request returned below until the
    // reply arrives.
    if (m_change.isAwaitingReply())
        return;
    platform::PopupPresenter::shared().dismiss(*this, kPopupSlide);
    m_change = SGGateway::defaultGateway().gateway(
        *this, &FamliyNumberVC::ReturnInfoThree, kit::Json::object(), std::move(parameters), action, "POST");
}

void FamliyNumberVC::actionSheet(platform::ActionSheet&, int buttonIndex) {
    if (buttonIndex == kEditButton)
        openPopup(SettingRecord::content(seleted), AddFamliyNumberVC::kChangeMode);
    else if (buttonIndex == kDeleteButton)
        SGGateway::defaultGateway().gateway(*this, &FamliyNumberVC::ReturnInfoThree, kit::Json::object(),
                                            {{"id", SettingRecord::id(seleted)}}, kDeleteAction, "POST");
}

std::shared_ptr<kit::TableViewCell> FamliyNumberVC::cellForRow(kit::TableView& table,
                                                               const kit::IndexPath& indexPath) {
    auto cell = FamilyNumberCell::dequeue(table);
    // at() throws for a row outside datasource_; numberOfRows keeps rows within it as long as
    // datasource_ changes only with a reloadData.
    cell->show(SettingRecord::content(datasource_.at(static_cast<std::size_t>(indexPath.row))));
    return cell;
}

std::optional<double> FamliyNumberVC::heightForRow(kit::TableView&, const kit::IndexPath&) {
    return FamilyNumberCell::kHeight;
}

void FamliyNumberVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Non-administrators get no sheet; the bound check covers a tap on a row the list no longer
    // has.
    if (usertype != 1 || row >= datasource_.size())
        return;
    seleted = datasource_[row];
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::static_pointer_cast<FamliyNumberVC>(shared_from_this()), std::optional<std::string>("取消"),
        std::nullopt, std::vector<std::string>{"编辑", "删除"});
    const auto windows = kit::Application::shared().windows();
    // The sheet goes into the application's first window when there is one, else into this view.
    sheet->showInView(windows.empty() ? *view() : *windows.front());
}
