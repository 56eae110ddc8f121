/*
 * The settings tab is a two-section table: a header row for the current watch and a grid of
 * function buttons. Loading the view builds the table, asks for the step count and checks for a
 * newer app version. It also subscribes to the "refreshUIAndData" notification and to push type
 * "15". Building the header row through cellForRow stores its image and labels in members, which
 * reloadHeader, refreshUIAndData and pushMessageHandle then update. Grid buttons carry tags from
 * kFirstButtonTag upward, and PressAblum turns a tag into an index into kGridScreens. Every
 * long-lived callback holds the screen weakly, so a late reply after the screen is gone does
 * nothing.
 */
#include "settings/SettingVC.h"

#include "account/QR_ImageVC.h"
#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/WebAddress.h"
#include "platform/ImageViewWebImage.h"
#include "platform/PopupPresenter.h"
#include "platform/ToastQueue.h"
#include "settings/SettingHubCells.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"

#include <stdexcept>

namespace {

// The same kind is passed to both present and dismiss, so the QR card is shown and removed alike.
constexpr int kFadeKind = 4;
// ReturnInfo raises the update alert only when the server's "vcode" is above this: a vcode of 8
// alerts, 7 does not.
constexpr int kNewestKnownVersion = 7;
constexpr kit::Seconds kBillToastDuration{2.0};
// Shown when the bill reply passes ApiReply::isTrue; any other reply shows the server's own
// message instead.
constexpr const char* kBillSent = "话费查询命令已发送，请耐心等待消息返回...";

// The screens the grid opens, by tag offset; the bill query (5) opens none.
constexpr const char* kGridScreens[SettingHubCells::kFunctionCount] = {
    "ContactVC", "ContextualVC", "RedListVC",       "AlarmTwoVC", "LocationModelVC",
    nullptr,     "AddWatchVC",   "OtherFunctionVC", "SystemVC"};
// Offsets from kFirstButtonTag: tag 10005 gives index 5, the bill query, and tag 10006 gives index
// 6, the add-watch screen.
constexpr int kBillButton = 5;
constexpr int kAddWatchButton = 6;

// Shows the watch's "badyicon" in the view, using the relationship_type_0 image as the placeholder
// both while loading and when there is no icon.
void showHeadImage(const std::shared_ptr<kit::ImageView>& view, const kit::Json& watch) {
    const auto placeholder = FuncPublic::CreatedImageFromFile("relationship_type_0", "png");
    const std::string icon = FuncPublic::IsNull(watch, "badyicon");
    // With no icon name, any load still running for the view is cancelled before the placeholder
    // is set.
    if (icon.empty()) {
        platform::ImageViewWebImage::cancelCurrentImageLoad(*view);
        view->setImage(placeholder);
        return;
    }
    platform::ImageViewWebImage::setImageWithURL(view, FuncPublic::GetNewPhotoUrl(icon), placeholder);
}

} // namespace

// The table points back at this screen as its data source and delegate, so those links are cleared
// before the screen is freed.
SettingVC::~SettingVC() {
    SettingsLook::releaseTable(m_table.get());
}

void SettingVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    m_table = SettingsLook::groupedTable({0, 0, screen.width, screen.height - 126});
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);
    // Reloading builds the header row through cellForRow, which fills m_headImage, m_nickname and
    // m_stepLabel; before this, reloadHeader returns early.
    m_table->reloadData();

    // The request's success callback only logs; the count itself arrives as push "15" and is shown
    // by pushMessageHandle.
    queryStep();
    // The gateway hands its reply to ReturnInfo, which decides whether to offer an update.
    SGGateway::defaultGateway().gateway(*this, &SettingVC::ReturnInfo, kit::Json::object(),
                                        kit::Json::object(), "FeedBackAction_getIphoneNewVersion.action",
                                        "POST");

    // The closure holds the screen weakly, so the notification centre does not keep it alive; the
    // registration lives in m_watchChanged.
    std::weak_ptr<SettingVC> weakSelf = std::static_pointer_cast<SettingVC>(shared_from_this());
    m_watchChanged = kit::Runtime::current().notificationCenter().addObserver(
        "refreshUIAndData", [weakSelf](const kit::Notification&) {
            if (auto self = weakSelf.lock())
                self->refreshUIAndData();
        });
    m_pushes.observe(*this, {{"15", &SettingVC::pushMessageHandle}});
}

void SettingVC::viewWillAppear(bool) {
    // The chooser may have made another watch current while the tab was hidden, so the record is
    // read again on each appearance.
    m_watch = CurrentWatch::record();
    if (auto nav = navigationController()) {
        // With exactly one watch, the title is the bare nickname and has no tap action. With more,
        // it reads, for example, "Tom▼" and a tap calls PickerVC::PressChoosen.
        const bool oneWatch = kit::Runtime::current().userDefaults().integerValue(StoreKey::kWatchCount) == 1;
        const std::string nickname = FuncPublic::IsNull(m_watch, "badynick");
        UINavigationBarCategory::setBackgroundImage<PickerVC>(
            *nav->navigationBar(), std::static_pointer_cast<PickerVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"),
            oneWatch ? nullptr : &PickerVC::PressChoosen, nullptr, nullptr,
            oneWatch ? nickname : nickname + "▼", 15);
    }
    FuncPublic::InstanceDown(*this);
    reloadHeader();
}

void SettingVC::viewDidAppear(bool) {
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
}

// Hides whichever of the pickers and toolbar exist; any of them may not have been made yet.
void SettingVC::viewWillDisappear(bool) {
    if (TimeSelectDP)
        TimeSelectDP->setHidden(true);
    if (_myPickView)
        _myPickView->setHidden(true);
    if (myToolBar)
        myToolBar->setHidden(true);
}

// Reached through the "refreshUIAndData" notification. It updates the header row and the head
// image in the navigation bar, which is found by kHeadImageTag.
void SettingVC::refreshUIAndData() {
    m_watch = CurrentWatch::record();
    reloadHeader();
    if (auto nav = navigationController())
        if (auto barImage = std::dynamic_pointer_cast<kit::ImageView>(
                nav->navigationBar()->viewWithTag(UINavigationBarCategory::kHeadImageTag)))
            showHeadImage(barImage, m_watch);
    // The count shown belongs to the watch it was asked for.
    if (m_stepLabel)
        m_stepLabel->setText("0步");
    queryStep();
}

// A payload with "equipmentId" counts only when it names the current watch. A payload without
// "equipmentId" is always shown, because an empty name skips the check.
void SettingVC::pushMessageHandle(const PushPayload& payload) {
    const kit::Json& extras = payload.extras();
    const std::string named = FuncPublic::IsNull(extras, "equipmentId");
    if (!named.empty() && named != currentSn()) {
        kit::log("SettingVC: a step count of another watch is ignored");
        return;
    }
    if (m_stepLabel)
        m_stepLabel->setText(FuncPublic::IsNull(extras, "step") + "步");
}

void SettingVC::PressAblum(kit::Control& sender) {
    // For example, tag 10003 gives index 3 and opens "AlarmTwoVC".
    const int index = sender.tag() - kFirstButtonTag;
    // The bill query is handled before the table lookup, because its slot in kGridScreens is null.
    if (index == kBillButton) {
        callQueryBill(kBillQuery);
        return;
    }
    // Tags outside 10000–10008 fall outside the table and are ignored.
    if (index < 0 || index >= SettingHubCells::kFunctionCount)
        return;
    // The add-watch screen is told it was opened from here.
    openScreen(kGridScreens[index],
               index == kAddWatchButton ? kit::Json{{"source", "2"}} : kit::Json::object());
}

void SettingVC::PressQR(kit::Control&) {
    kit::ViewControllerPtr screen = ScreenRegistry::shared().create("QR_ImageVC");
    // The card is empty and its "取 消" goes nowhere until its presenter fills it and answers it.
    if (auto card = std::dynamic_pointer_cast<QR_ImageVC>(screen)) {
        // The card reports its close to this screen, which removes it in PressCacel.
        card->setDelegate(std::static_pointer_cast<SettingVC>(shared_from_this()));
        card->SetInfo();
    }
    // The screen is presented even if it is not a QR_ImageVC, but it is then left unfilled.
    platform::PopupPresenter::shared().present(*this, screen, kFadeKind);
}

void SettingVC::PressCacel() {
    platform::PopupPresenter::shared().dismiss(*this, kFadeKind);
}

void SettingVC::ReturnInfo(const kit::Json& context) {
    // Only a reply that ApiReply::isOne accepts, carrying an object "obj", is read further;
    // anything else is silently dropped.
    const kit::Json reply = context.value("apiReturnData", kit::Json());
    if (!ApiReply::isOne(reply) || !reply.contains("obj") || !reply["obj"].is_object())
        return;
    const kit::Json& obj = reply["obj"];
    if (kit::JsonNumber::integerValue(obj.value("vcode", kit::Json())) <= kNewestKnownVersion)
        return;
    // The address is kept in a member because the alert later reports only its button, not the
    // address.
    m_versionURL = FuncPublic::IsNull(obj, "vurl");
    auto alert =
        std::make_shared<platform::AlertView>(FuncPublic::IsNull(obj, "vdesc"), "前往下载",
                                              std::static_pointer_cast<platform::AlertViewDelegate>(
                                                  std::static_pointer_cast<SettingVC>(shared_from_this())),
                                              "确定");
    // The tag lets alertView tell the update alert apart from any other alert it delegates.
    alert->setTag(kUpdateAlertTag);
    alert->show();
}

void SettingVC::alertView(platform::AlertView& alertView, int) {
    if (alertView.tag() != kUpdateAlertTag)
        return;
    // Only http(s) addresses are opened; any other "vurl" is logged and left alone.
    if (!kit::WebAddress::isWeb(m_versionURL)) {
        kit::log("SettingVC: the download address is not http(s) and is not opened");
        return;
    }
    kit::Application::shared().openURL(m_versionURL);
}

void SettingVC::queryStep() {
    // Records which watch the count was asked for. When no watch is current, nothing is sent.
    m_stepSn = currentSn();
    if (m_stepSn.empty())
        return;
    WQBaiscApi::sharedInstance().getStepBySn(
        m_stepSn, [](const kit::Json&) { kit::log("SettingVC: step query sent"); }, [](const ApiError&) {});
}

void SettingVC::callQueryBill(unsigned param) {
    const std::string sn = currentSn();
    if (sn.empty()) {
        kit::log("SettingVC: no current watch, the bill query is not sent");
        return;
    }
    // The reply may arrive after the screen is gone; the weak pointer then makes the callback show
    // nothing.
    std::weak_ptr<SettingVC> weakSelf = std::static_pointer_cast<SettingVC>(shared_from_this());
    WQBaiscApi::sharedInstance().callQueryBillBySn(
        sn, std::to_string(param),
        [weakSelf](const kit::Json& reply) {
            if (auto self = weakSelf.lock())
                platform::ToastQueue::shared().show(
                    *self->view(), ApiReply::isTrue(reply) ? kBillSent : ApiReply::message(reply),
                    kBillToastDuration);
        },
        [](const ApiError&) {});
}

void SettingVC::reloadHeader() {
    // The header views exist only after cellForRow has built section 0.
    if (!m_headImage)
        return;
    m_nickname->setText(FuncPublic::IsNull(m_watch, "badynick"));
    showHeadImage(m_headImage, m_watch);
}

std::string SettingVC::currentSn() const {
    return CurrentWatch::sn();
}

// A screen is created with `values` only when `values` is non-empty and the registry knows the
// name. If that screen throws std::invalid_argument, the failure is logged and the screen is
// created plain; for example, AddWatchVC is first tried with {"source":"2"}.
void SettingVC::openScreen(const std::string& className, const kit::Json& values) {
    ScreenRegistry& registry = ScreenRegistry::shared();
    kit::ViewControllerPtr screen;
    if (!values.empty() && registry.contains(className)) {
        try {
            screen = registry.create(className, values);
        } catch (const std::invalid_argument& refused) {
            kit::log("SettingVC: " + className + " is opened without its values: " + refused.what());
        }
    }
    // The plain create also covers empty values, names the registry lacks and refused values.
    FuncPublic::PushAnimation(*this, screen ? screen : registry.create(className));
}

// Each call builds a fresh cell, so the cell is not reused from the table.
std::shared_ptr<kit::TableViewCell> SettingVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    std::weak_ptr<SettingVC> weakSelf = std::static_pointer_cast<SettingVC>(shared_from_this());
    if (indexPath.section == 0) {
        auto header = SettingHubCells::header([weakSelf](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                self->PressQR(sender);
        });
        // The members are repointed to the newest header's views, so later updates reach the row
        // on screen.
        m_headImage = header.headImage;
        m_nickname = header.nickname;
        m_stepLabel = header.stepLabel;
        reloadHeader();
        return header.cell;
    }
    return SettingHubCells::grid(kFirstButtonTag, [weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->PressAblum(sender);
    });
}

std::optional<double> SettingVC::heightForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    // The header row is 50 points tall and the grid 300.
    return indexPath.section == 0 ? 50 : 300;
}

void SettingVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    // Only the header row opens a screen on selection; grid taps arrive through the buttons' own
    // actions.
    if (indexPath.section == 0)
        openScreen("PersonVC", kit::Json::object());
}
