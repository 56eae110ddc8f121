/*
 * Shows the signed-in user's head image and nickname in a two-row grouped table and sends a change
 * to either to the server. Row 0 holds the single header image view; tapping it offers the head
 * image choice, whose action sheet button goes to HeadImageChoice::open, and a picked picture
 * reaches GetImage, which shows it at once and uploads it through m_headImageUpload. Row 1 shows
 * the stored nickname; tapping it presents fixnameVC as a pop-up with this screen as delegate, and
 * its cancel or confirm close the pop-up. Accepted values are written into the stored user record.
 */
#include "account/fixaccountVC.h"

#include "account/AccountTable.h"
#include "account/BarScreenLook.h"
#include "account/HeadImageChoice.h"
#include "account/HeadImagePayload.h"
#include "account/fixnameVC.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "platform/PopupPresenter.h"

namespace {

constexpr int kPopupFade = 4;
constexpr int kPopupSlideLeft = 2;
constexpr const char* kNicknameKey = "nickname";

std::string storedUser(const char* key) {
    return RecordStore::userField(key);
}

// A user who signed out meanwhile is not signed in again by a record holding one entry.
void changeUser(const char* key, const std::string& value) {
    if (FuncPublic::GetDefaultInfo(StoreKey::kUser).is_object())
        FuncPublic::ChangeLoaclDic(StoreKey::kUser, key, value);
}

} // namespace

fixaccountVC::~fixaccountVC() {
    // The table was given this screen as data source and delegate; both are cleared so a table
    // that outlives the screen does not call back into it.
    if (table) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

std::shared_ptr<fixaccountVC> fixaccountVC::self() {
    // Works only while the screen is owned by a std::shared_ptr, because it relies on
    // shared_from_this.
    return std::static_pointer_cast<fixaccountVC>(shared_from_this());
}

void fixaccountVC::viewDidLoad() {
    BarScreenLook::prepare(*this, kit::Color::rgb(249, 249, 249));
    table = AccountTable::grouped();
    table->setDataSource(this);
    table->setDelegate(this);
    // The header sits at x 246 in its row and starts from the stored icon path.
    header = AccountTable::headImage({246, 7, 46, 46}, storedUser("iconurl"));
    view()->addSubview(table);
}

void fixaccountVC::viewWillAppear(bool /*animated*/) {
    BarScreenLook::buildBar(*this, "账号信息", &fixaccountVC::PressBack);
}

std::shared_ptr<kit::TableViewCell> fixaccountVC::cellForRow(kit::TableView&,
                                                             const kit::IndexPath& indexPath) {
    const char* const title = indexPath.row == 0 ? "头像" : "呢称";
    auto cell = AccountTable::cell(title);
    kit::View& content = cell->contentView();
    if (indexPath.row == 0) {
        // The one header view is taken out of whatever cell held it before, so each reload moves
        // it into the new row 0 cell.
        header->removeFromSuperview();
        content.addSubview(header);
        return cell;
    }
    const kit::Rect arrow{290, 22, 9, 17};
    FuncPublic::InstanceImageView("btn_right", "", "png", arrow, arrow, content, 0);
    // The nickname label is placed at x 260 and tagged kNicknameTag; the arrow image beside it
    // marks the row as tappable.
    AccountTable::value(*cell, title, storedUser("nickname"), 260, kNicknameTag);
    return cell;
}

void fixaccountVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRow(indexPath);
    if (indexPath.row == 0) {
        HeadImageChoice::offer(*this, self());
        return;
    }
    auto popup = std::make_shared<fixnameVC>();
    popup->setDelegate(self());
    popup->SetInfo(storedUser("nickname"));
    // The pop-up fades in; closePopup later slides it out to the left.
    platform::PopupPresenter::shared().present(*this, popup, kPopupFade);
}

void fixaccountVC::actionSheet(platform::ActionSheet& /*sheet*/, int buttonIndex) {
    HeadImageChoice::open(*this, self(), buttonIndex);
}

void fixaccountVC::closePopup() {
    platform::PopupPresenter::shared().dismiss(*this, kPopupSlideLeft);
}

void fixaccountVC::PressCacel() {
    closePopup();
}

void fixaccountVC::PressConfirm(const std::string& name) {
    closePopup();
    // The name is saved to the defaults at once, before the server answers, while the user record
    // changes only when ReturnInfoThree sees a success.
    kit::Json parameters = {{"userid", storedUser("userid")}, {kNicknameKey, name}};
    // The reply stores the name this request sent, whatever was confirmed since.
    SGGateway::defaultGateway().gateway(*this, &fixaccountVC::ReturnInfoThree, {{kNicknameKey, name}},
                                        std::move(parameters), "UserAction_updateUserNickname.action",
                                        "POST");
    FuncPublic::SaveDefaultInfo(name, kNicknameKey);
}

void fixaccountVC::ReturnInfoThree(const kit::Json& obj) {
    // obj carries the context passed with the request, which is where the nickname read below
    // comes from.
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isOne(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    FuncPublic::ShowHUD("修改用户昵称成功！", *this);
    changeUser(kNicknameKey, FuncPublic::IsNull(obj, kNicknameKey));
    table->reloadData();
}

void fixaccountVC::GetImage(const kit::ImagePtr& image) {
    if (!image)
        return;
    // The picked picture is shown at once; show also gets a way to read the stored icon path at
    // the time it is needed.
    m_headImageUpload.show(header, image, [] { return storedUser("iconurl"); });
    kit::Json parameters = {{"userid", storedUser("userid")}, {"iconurl", HeadImagePayload::text(*image)}};
    m_headImageUpload.follow(SGGateway::defaultGateway().gateway(
        *this, &fixaccountVC::ReturnInfoTwo, m_headImageUpload.context(), std::move(parameters),
        "UserAction_updateUserIcon.action", "POST"));
}

void fixaccountVC::ReturnInfoTwo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // Unlike the nickname reply, the notice is shown for success and failure alike; a failure
    // hands obj to putStoredBack.
    ReplyNotice::show(reply, *this);
    if (!ApiReply::isOne(reply)) {
        m_headImageUpload.putStoredBack(obj);
        return;
    }
    // The picture accepted stays shown; a reply without its path leaves the stored one as it was.
    const std::string path = FuncPublic::IsNull(reply, "obj");
    if (!path.empty())
        changeUser("iconurl", path);
}

void fixaccountVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
