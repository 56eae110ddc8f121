/*
 * Runs the "其它功能" screen: a four-row table whose rows open the safe-area screen, send the
 * shut-down or find-watch command to the current watch, or toggle a pop-up list of three volume
 * levels. viewDidLoad builds the list and the table and starts a volume read, so the list can mark
 * the level once the gateway answers. Picking a level sends a set through the gateway, and its
 * reply keeps the level only when the server accepts it; markLevel then redraws the list's mark.
 * The two commands share one progress HUD that popWindow creates on first use. The list, tap and
 * command callbacks hold a weak pointer, so late calls after the controller is gone do nothing.
 */
#include "settings/OtherFunctionVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/SGPopSelectView.h"
#include "common/ScreenRegistry.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Font.h"
#include "kit/ImageView.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "platform/ProgressHUD.h"
#include "platform/ToastQueue.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"

#include <array>

namespace {

// A row's title and the image name passed to CreatedImageFromFile with the "png" type.
struct RowItem {
    const char* title;
    const char* image;
};
// Kept in RowIndex order, since cellForRow shows kRows[row] and didSelectRow switches on the same
// row. A new row needs an entry here, an enum value and a case there.
constexpr std::array<RowItem, 4> kRows{{{"安全区域", "icon_safety@2x"},
                                        {"远程关机", "icon_off@2x"},
                                        {"寻找手表", "icon_watch@2x"},
                                        {"调节音量", "icon_volume@2x"}}};
// Matches the three selections given to the pop-up list; a reported level outside 0 to 2 is
// dropped.
constexpr int kLevelCount = 3;

} // namespace

// A remote command: the HUD text while it is sent, the toast text when it is accepted, and the
// WQBaiscApi member called with the watch's sn and the two reply handlers.
struct OtherFunctionVC::Command {
    const char* progress;
    const char* sent;
    void (WQBaiscApi::*send)(const std::string&, ApiSuccessHandler, ApiFailureHandler);
};

// get() is null here when the view never loaded.
OtherFunctionVC::~OtherFunctionVC() {
    SettingsLook::releaseTable(m_table.get());
}

void OtherFunctionVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    // shared_from_this needs the controller to be owned by a shared_ptr already. The weak copy
    // keeps the callbacks below from holding the controller alive.
    std::weak_ptr<OtherFunctionVC> weakSelf = std::static_pointer_cast<OtherFunctionVC>(shared_from_this());

    m_volumeList = std::make_shared<SGPopSelectView>();
    m_volumeList->setSelections({"小音量", "中音量", "大音量"});
    // The list's index, 0 to 2, is the volume level itself.
    m_volumeList->setSelectedHandle([weakSelf](SGPopSelectView::Index index) {
        if (auto self = weakSelf.lock())
            self->volumePicked(static_cast<int>(index));
    });
    // The read starts before the table exists; its reply path through markLevel uses only the
    // list, which is already built.
    getVolume();

    m_table = std::make_shared<kit::TableView>(SettingsLook::tableFrameBelowBar());
    m_table->setTableFooterView(std::make_shared<kit::View>());
    m_table->setBounces(false);
    // The controller serves the table through its private bases: row count, cells, the fixed
    // heights and selection.
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);
    m_table->reloadData();

    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // Touches still reach the table, so rows stay selectable while this recognizer closes the
    // list.
    tap->setCancelsTouchesInView(false);
    tap->addTarget([weakSelf](kit::GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock())
            self->hidePopView(recognizer);
    });
    view()->addGestureRecognizer(tap);
}

void OtherFunctionVC::viewWillAppear(bool) {
    // Done on each appearance rather than once. Nothing happens when the controller is not inside
    // a navigation controller.
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<OtherFunctionVC>(
            *nav->navigationBar(), std::static_pointer_cast<OtherFunctionVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &OtherFunctionVC::back, nullptr, nullptr,
            "其它功能", 10);
}

// The bar's back action; the sender is ignored.
void OtherFunctionVC::back(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

// The answer comes to getVolumeReturnInfo. Without a current watch nothing is sent and the known
// level stays as it was.
void OtherFunctionVC::getVolume() {
    const std::string equipmentId = CurrentWatch::equipmentId();
    if (equipmentId.empty()) {
        kit::log("OtherFunctionVC: no current watch, the volume is not read");
        return;
    }
    SGGateway::defaultGateway().gateway(*this, &OtherFunctionVC::getVolumeReturnInfo, kit::Json::object(),
                                        {{"equipmentId", equipmentId}}, "SettingAction_getYl.action", "POST");
}

// Sends the level as the volume setting's content, e.g. 2 becomes "2". Without a current watch
// nothing is sent, and markLevel puts the list's mark back on the known level.
void OtherFunctionVC::setVolume(int level) {
    const std::string equipmentId = CurrentWatch::equipmentId();
    if (equipmentId.empty()) {
        kit::log("OtherFunctionVC: no current watch, the volume is not set");
        markLevel();
        return;
    }
    // Remembered for setVolumeReturnInfo, which adopts it only on success.
    m_requestedLevel = level;
    SGGateway::defaultGateway().gateway(*this, &OtherFunctionVC::setVolumeReturnInfo, kit::Json::object(),
                                        {{"equipmentId", equipmentId},
                                         {"settingtype", SettingRecord::kVolume},
                                         {"settingcontent", SettingRecord::volumeContent(level)}},
                                        "SettingAction_saveSetting.action", "POST");
}

// Reads the level from "obj" of the reply under "apiReturnData". A refused reply, a missing or
// null "obj", or a level outside 0 to 2 leaves m_level and the list unchanged. For example, obj 1
// sets m_level to 1 and marks "中音量".
void OtherFunctionVC::getVolumeReturnInfo(const kit::Json& context) {
    const kit::Json reply = context.value("apiReturnData", kit::Json());
    if (!ApiReply::isTrue(reply) || !reply.contains("obj") || reply["obj"].is_null())
        return;
    const long long level = kit::JsonNumber::integerValue(reply["obj"]);
    if (level < 0 || level >= kLevelCount) {
        kit::log("OtherFunctionVC: the watch reported an unknown volume level");
        return;
    }
    m_level = static_cast<int>(level);
    markLevel();
}

// On failure m_level keeps its old value, and markLevel moves the mark back to it. The server's
// message is toasted either way.
void OtherFunctionVC::setVolumeReturnInfo(const kit::Json& context) {
    const kit::Json reply = context.value("apiReturnData", kit::Json());
    // With no set under way there is nothing to adopt.
    if (ApiReply::isTrue(reply) && m_requestedLevel)
        m_level = m_requestedLevel;
    // Cleared on every reply, so a later reply cannot adopt a stale level.
    m_requestedLevel.reset();
    markLevel();
    platform::ToastQueue::shared().show(*m_table, ApiReply::message(reply),
                                        platform::ToastQueue::kDefaultDuration,
                                        platform::ToastPosition::Center);
}

// Called for any tap in the view; a list that is already hidden is left alone.
void OtherFunctionVC::hidePopView(kit::GestureRecognizer&) {
    if (m_volumeList->visible())
        m_volumeList->hide(true);
}

// Created once and reused by both commands, which set its text and show it again each time.
std::shared_ptr<platform::ProgressHUD> OtherFunctionVC::popWindow() {
    if (!m_popWindow)
        m_popWindow = platform::ProgressHUD::showIn(view(), "", true);
    return m_popWindow;
}

// The HUD shows the progress text before the watch is checked, so with no current watch it appears
// and hides at once.
void OtherFunctionVC::sendCommand(const Command& command) {
    auto hud = popWindow();
    hud->setText(command.progress);
    hud->show(true);
    const std::string sn = CurrentWatch::sn();
    if (sn.empty()) {
        kit::log("OtherFunctionVC: no current watch, the command is not sent");
        hud->hide(true);
        return;
    }
    // The member pointer selects offWatchBySn or findWatchBySn. Both handlers hold only a weak
    // pointer, so a reply after the controller is gone does nothing.
    std::weak_ptr<OtherFunctionVC> weakSelf = std::static_pointer_cast<OtherFunctionVC>(shared_from_this());
    (WQBaiscApi::sharedInstance().*command.send)(
        sn,
        [weakSelf, sent = std::string(command.sent)](const kit::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // A refusal says why rather than passing for success.
            const std::string text = ApiReply::isTrue(reply) ? sent : ApiReply::message(reply);
            // An accepted reply shows the command's text, and a refusal shows the server's
            // message. An empty text shows no toast.
            if (!text.empty())
                platform::ToastQueue::shared().show(*self->m_table, text,
                                                    platform::ToastQueue::kDefaultDuration,
                                                    platform::ToastPosition::Center);
            // The HUD is hidden on every reply, after any toast.
            self->popWindow()->hide(true);
        },
        [weakSelf](const ApiError&) {
            // A failure only hides the HUD; no toast is shown.
            if (auto self = weakSelf.lock())
                self->popWindow()->hide(true);
        });
}

// A set is sent only for a level other than the known one. With no known level, the optional
// compares unequal, so any pick is sent.
void OtherFunctionVC::volumePicked(int index) {
    m_volumeList->hide(true);
    if (m_level == index)
        return;
    setVolume(index);
}

// With no known level the list shows no mark. The list's table is reloaded so the mark is redrawn.
void OtherFunctionVC::markLevel() {
    m_volumeList->setSelectedIndex(m_level ? *m_level : SGPopSelectView::kNoSelection);
    m_volumeList->tableView().reloadData();
}

// Always four rows, one per kRows entry; the section is ignored.
int OtherFunctionVC::numberOfRows(kit::TableView&, int) {
    return static_cast<int>(kRows.size());
}

std::shared_ptr<kit::TableViewCell> OtherFunctionVC::cellForRow(kit::TableView& table,
                                                                const kit::IndexPath& indexPath) {
    // Every cell is reused under one identifier, and a reused cell has each field set again below.
    auto cell = table.dequeueReusableCell("cellIdentifer");
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "cellIdentifer");
    // at() throws for a row beyond kRows, so the table must ask only for the four rows
    // numberOfRows reports.
    const RowItem& row = kRows.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel().setText(row.title);
    cell->textLabel().setFont(kit::Font::systemFont(14));
    cell->imageView().setImage(FuncPublic::CreatedImageFromFile(row.image, "png"));
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

// The two commands are statics built on the first selection. The volume row toggles the list,
// shown from the table's centre.
void OtherFunctionVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    // Deselected at once, so the row does not stay highlighted.
    table.deselectRow(indexPath);
    static const Command kShutDown{"正在向请求远程关机...", "远程关机指令发送成功",
                                   &WQBaiscApi::offWatchBySn};
    static const Command kFind{"正在请求找手表...", "找手表指令发送成功", &WQBaiscApi::findWatchBySn};
    switch (indexPath.row) {
    case SafeAreaRow:
        // The screen is made by its registered name rather than by type.
        FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create("SafeAreaVC"));
        break;
    case ShutDownRow:
        sendCommand(kShutDown);
        break;
    case FindRow:
        sendCommand(kFind);
        break;
    case VolumeRow:
        if (m_volumeList->visible())
            m_volumeList->hide(true);
        else
            m_volumeList->showFromView(*m_table, m_table->center(), true);
        break;
    default:
        break;
    }
}
