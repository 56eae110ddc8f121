/*
 * The system-settings screen is a three-section list: the account's mobile number, four watch rows
 * and a sign-out row. The first two watch rows carry switches that read the watch's state from the
 * server when first built and save a change on each flip. A failed save puts the switch back.
 * Cells are built on first request and cached in m_cells by section and row. Tapping the last two
 * watch rows opens a screen by name, and tapping sign-out calls RecordStore::signOut.
 */
#include "settings/SystemVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ScreenRegistry.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "platform/ToastQueue.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"

namespace {

struct Row {
    const char* label;
    const char* icon;
};
constexpr Row kAccountRow{"手机账号", "icon_phone@2x"};
constexpr Row kWatchRows[] = {{"监听开关", "icon_set_hear@2x"},
                              {"定位开关", "icon_location@2x"},
                              {"离线地图", "icon_map@2x"},
                              {"客服中心", "icon_client@2x"}};
// These entries line up with kWatchRows. The two switch rows have no screen, so tapping them only
// deselects.
constexpr const char* kRowScreens[] = {nullptr, nullptr, "OfflineDetailViewController", "KFCenterVC"};
constexpr const char* kSignOut = "退出登录";
constexpr kit::Size kRowIconSize{30, 30};

// Tag 50000 maps to the listening switch and any other tag to the position switch. makeSwitch tags
// row 0 as 50000 and row 1 as 50001.
const char* settingTypeOf(int switchTag) {
    return switchTag == SystemVC::kListeningSwitchTag ? SettingRecord::kListeningSwitch
                                                      : SettingRecord::kPositionSwitch;
}

// The switch's state as the server reports it: a truth value, a number or a text "0"/"1".
bool isOnValue(const kit::Json& value) {
    // Whatever JsonNumber::integerValue reads as non-zero counts as on.
    return kit::JsonNumber::integerValue(value) != 0;
}

std::shared_ptr<kit::TableViewCell> plainCell(const Row* row) {
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "Cell");
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    if (row) {
        FuncPublic::InstanceLabel(row->label, {60, 5, 220, 50}, {60, 5, 220, 50}, "CourierNewPSMT", 55, 55,
                                  55, 16, cell->contentView(), 0, 0, 2);
        // The location badge is made for the 45-point settings grid; beside the others it shows at their 30.
        kit::ImagePtr icon = FuncPublic::CreatedImageFromFile(row->icon, "png");
        // Only an icon that is not already 30×30 is rescaled. A missing icon is set as is.
        if (icon && !(icon->size() == kRowIconSize))
            icon = FuncPublic::scaleToSize(icon, kRowIconSize);
        cell->imageView().setImage(icon);
    }
    return cell;
}

} // namespace

SystemVC::~SystemVC() {
    SettingsLook::releaseTable(m_table.get());
}

void SystemVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_watch = CurrentWatch::record();
    m_table = SettingsLook::addListTable(*view(), *this, *this);
    m_table->reloadData();
}

void SystemVC::viewWillAppear(bool) {
    auto nav = navigationController();
    if (!nav)
        return;
    nav->setNavigationBarHidden(false, false);
    UINavigationBarCategory::setBackgroundImage<SystemVC>(
        *nav->navigationBar(), std::static_pointer_cast<SystemVC>(shared_from_this()),
        FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &SystemVC::PressBack, nullptr, nullptr,
        "系统设置", 10);
}

void SystemVC::switchAction(kit::Control& sender) {
    auto* control = dynamic_cast<kit::Switch*>(&sender);
    if (!control)
        return;
    // isOn already holds the person's new choice, so undoing it means setting !on.
    const bool on = control->isOn();
    std::weak_ptr<kit::Switch> weakSwitch =
        std::static_pointer_cast<kit::Switch>(control->shared_from_this());
    const std::string sn = FuncPublic::IsNull(m_watch, "sn");
    if (sn.empty()) {
        kit::log("SystemVC: no current watch, the switch is not saved");
        // With no watch to save to, the switch is put back at once.
        control->setOn(!on);
        return;
    }
    std::weak_ptr<SystemVC> weakSelf = std::static_pointer_cast<SystemVC>(shared_from_this());
    // Holds the switch weakly, so a reply that arrives after the cell is gone changes nothing.
    const auto flipBack = [weakSwitch, on] {
        if (auto flipped = weakSwitch.lock())
            flipped->setOn(!on);
    };
    WQBaiscApi::sharedInstance().savePositionAndMonitorSwitchBySn(
        sn, settingTypeOf(control->tag()), SettingRecord::switchContent(on),
        [weakSelf, flipBack](const kit::Json& reply) {
            const bool saved = ApiReply::isTrue(reply);
            // A reply that is not true puts the switch back, and the toast reports failure. A
            // request error puts it back with no toast.
            if (!saved)
                flipBack();
            if (auto self = weakSelf.lock())
                platform::ToastQueue::shared().show(*self->view(), saved ? "设置成功" : "设置失败");
        },
        [flipBack](const ApiError&) { flipBack(); });
}

void SystemVC::PressLogout() {
    RecordStore::signOut();
}

void SystemVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

std::shared_ptr<kit::Switch> SystemVC::makeSwitch(int row) {
    const double width = kit::Application::shared().mainScreenBounds().width;
    auto control = std::make_shared<kit::Switch>(kit::Rect{width - 70, 11, 60, 28});
    control->setOnTintColor(SettingsLook::accent());
    // Row 0 gets kListeningSwitchTag (50000) and row 1 gets kPositionSwitchTag (50001);
    // settingTypeOf relies on this.
    control->setTag(kListeningSwitchTag + row);
    std::weak_ptr<SystemVC> weakSelf = std::static_pointer_cast<SystemVC>(shared_from_this());
    control->addTarget(kit::ControlEvent::ValueChanged, [weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->switchAction(sender);
    });
    // The server's state is asked for as soon as the switch is made. Until the reply comes, the
    // switch shows off.
    readSwitch(control, settingTypeOf(control->tag()));
    return control;
}

void SystemVC::readSwitch(const std::shared_ptr<kit::Switch>& control, const char* settingType) {
    const std::string sn = FuncPublic::IsNull(m_watch, "sn");
    if (sn.empty())
        return;
    std::weak_ptr<kit::Switch> weakSwitch = control;
    WQBaiscApi::sharedInstance().getPMSwitchBySn(
        sn, settingType,
        [weakSwitch](const kit::Json& reply) {
            auto read = weakSwitch.lock();
            // Only a reply accepted by ApiReply::isTrue changes the switch. A failed read or an
            // error leaves it as it is.
            if (read && ApiReply::isTrue(reply))
                read->setOn(isOnValue(reply.value("obj", kit::Json())), false);
        },
        [](const ApiError&) {});
}

int SystemVC::numberOfRows(kit::TableView&, int section) {
    // Section 1 has four rows; the account and sign-out sections have one each.
    return section == 1 ? static_cast<int>(std::size(kWatchRows)) : 1;
}

std::shared_ptr<kit::TableViewCell> SystemVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    // The reference points into the cache, so each branch below stores its new cell there
    // directly.
    auto& cell = m_cells[{indexPath.section, indexPath.row}];
    if (cell)
        return cell;
    if (indexPath.section == 0) {
        cell = plainCell(&kAccountRow);
        FuncPublic::InstanceLabel(RecordStore::userField("mobilenumber"), {0, 5, 280, 50}, {0, 5, 280, 50},
                                  "Arial", 155, 155, 155, 15, cell->contentView(), 0, kMobileNumberTag, 3);
    } else if (indexPath.section == 1) {
        cell = plainCell(&kWatchRows[indexPath.row]);
        // Rows 0 and 1 get switches; rows 2 and 3 get the right-arrow image that marks them as
        // opening a screen.
        if (indexPath.row < 2) {
            cell->contentView().addSubview(makeSwitch(indexPath.row));
        } else {
            FuncPublic::InstanceImageView("btn_right", "", "png", {290, 17, 9, 17}, {290, 17, 9, 17},
                                          cell->contentView(), 0);
        }
    } else {
        cell = plainCell(nullptr);
        FuncPublic::InstanceLabel(kSignOut, {0, 5, kit::Application::shared().mainScreenBounds().width, 50},
                                  {0, 5, kit::Application::shared().mainScreenBounds().width, 50},
                                  "CourierNewPSMT", 55, 55, 55, 16, cell->contentView(), 0, 0, 1);
    }
    return cell;
}

std::optional<double> SystemVC::heightForHeader(kit::TableView&, int section) {
    // The sign-out section stands a little further from the rows above it than the other sections
    // do.
    return section == 2 ? 15 : 10;
}

std::optional<double> SystemVC::heightForFooter(kit::TableView&, int section) {
    return section == 2 ? 10 : 0.001;
}

void SystemVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    if (indexPath.section == 2) {
        PressLogout();
        return;
    }
    // Only section 1 rows with a screen name, rows 2 and 3, push a screen; the account row opens
    // nothing.
    if (indexPath.section == 1 && kRowScreens[indexPath.row])
        FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create(kRowScreens[indexPath.row]));
}
