/*
 * Runs the alarm list screen for the current watch. On load it reads the watch record to learn
 * whether the user is its administrator (usertype 1). Each time the screen appears it asks the
 * gateway for the alarm list, which ReturnInfo puts into datasource_ and the table. A row's switch
 * goes through switchAction, which writes the new state into the record at once and sends it;
 * ReturnInfotwo shows the reply and, on a refusal, sets the row back. Only the administrator gets
 * the add button and can open a row in EditAlarmVC, and adding stops at kLimit records.
 */
#include "settings/AlarmTwoVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/JsonNumber.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "settings/AddAlarmVC.h"
#include "settings/AlarmContent.h"
#include "settings/EditAlarmVC.h"
#include "settings/SettingRecord.h"
#include "settings/SettingRowCell.h"
#include "settings/SettingsLook.h"

AlarmTwoVC::~AlarmTwoVC() {
    SettingsLook::releaseTable(m_table.get());
}

void AlarmTwoVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    const kit::Json watch = CurrentWatch::record();
    // usertype is read once per load, so a change in the watch record shows only after the screen
    // is loaded again; viewWillAppear and didSelectRow both compare it with 1.
    usertype = kit::JsonNumber::integerValue(watch, "usertype");
    datasource_.clear();
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_table = SettingsLook::addListTable(*view(), *this, *this);
    SettingsLook::swipeBack(*this);
    SettingsLook::addFootnote(*view(), "一块手表可以设3个闹钟。");
    m_table->reloadData();
}

void AlarmTwoVC::viewWillAppear(bool) {
    const bool administrator = usertype == 1;
    // Only the administrator gets the add action, and the last argument is 12 for the
    // administrator and 10 otherwise.
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<AlarmTwoVC>(
            *nav->navigationBar(), std::static_pointer_cast<AlarmTwoVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &AlarmTwoVC::PressBack,
            administrator ? &AlarmTwoVC::PressAdd : nullptr, nullptr, "闹钟设置", administrator ? 12 : 10);
    const std::string sn = CurrentWatch::sn();
    // Without a current watch no list is asked for, and the rows keep what they showed before.
    if (sn.empty()) {
        kit::log("AlarmTwoVC: no current watch, no alarms to ask for");
        return;
    }
    // The list is asked for on every appearance, so coming back from the add or edit screen
    // refreshes it; the reply goes to ReturnInfo.
    SGGateway::defaultGateway().gateway(*this, &AlarmTwoVC::ReturnInfo, kit::Json::object(),
                                        {{"equipmentId", sn}}, "SettingAction_getClockList.action", "POST");
}

void AlarmTwoVC::ReturnInfo(const kit::Json& context) {
    // A reply without apiReturnData gives an empty Json, which is not an array and so takes the
    // refusal path below.
    const kit::Json reply = context.value("apiReturnData", kit::Json());
    if (!reply.is_array()) {
        // A refusal is no list: the rows stay and the reason shows.
        const std::string message = ApiReply::message(reply);
        if (!message.empty())
            FuncPublic::ShowHUD(message, *this);
        return;
    }
    // The list is replaced, not merged, and entries that are not objects are dropped, so
    // cellForRow and SettingRecord only ever see objects.
    datasource_.clear();
    for (const kit::Json& record : reply)
        if (record.is_object())
            datasource_.push_back(record);
    m_table->reloadData();
}

void AlarmTwoVC::ReturnInfotwo(const kit::Json& context) {
    const kit::Json reply = context.value("apiReturnData", kit::Json());
    FuncPublic::ShowHUD(ApiReply::message(reply), *this);
    // A success keeps the state that switchAction already wrote into the record.
    if (ApiReply::isTrue(reply))
        return;
    // Refused: the row shows the state the watch kept.
    const std::string settingId = FuncPublic::IsNull(context, "settingid");
    // The context carries the state that was sent, and the watch kept the opposite: a refused
    // turn-on (on true) gives kept false, and a context without "on" gives true.
    const bool kept = !context.value("on", false);
    // Every row with a matching id is set back, with a reload for each one.
    for (std::size_t row = 0; row < datasource_.size(); ++row) {
        if (SettingRecord::id(datasource_[row]) != settingId)
            continue;
        datasource_[row][SettingRecord::kInvalid] = SettingRecord::switchContent(kept);
        m_table->reloadData();
    }
}

void AlarmTwoVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void AlarmTwoVC::PressAdd(kit::Control&) {
    // The count is that of the last list reply; at 3 records or more the add screen is not opened.
    if (datasource_.size() >= kLimit) {
        FuncPublic::ShowHUD("最多设置3个闹钟!", *this);
        return;
    }
    auto add = std::make_shared<AddAlarmVC>();
    // The add screen is handed the current list.
    add->setResult(datasource_);
    FuncPublic::PushAnimation(*this, add);
}

void AlarmTwoVC::switchAction(kit::Switch& sender, std::size_t row) {
    // A cell filled for an older, longer list can carry a row past the end; in that case nothing
    // is changed or sent.
    if (row >= datasource_.size())
        return;
    const bool on = sender.isOn();
    kit::Json& record = datasource_[row];
    const std::string settingId = SettingRecord::id(record);
    // The record changes before any reply, so a reload in the meantime shows the new state;
    // ReturnInfotwo sets it back if the watch refuses.
    record[SettingRecord::kInvalid] = SettingRecord::switchContent(on);
    // The first Json is the context handed back to ReturnInfotwo (the record's id and the state
    // sent), and the second holds the request parameters.
    SGGateway::defaultGateway().gateway(
        *this, &AlarmTwoVC::ReturnInfotwo, {{"settingid", settingId}, {"on", on}},
        {{"settingid", settingId}, {"settinginvalid", SettingRecord::switchContent(on)}},
        "SettingAction_updateSettingInvalid.action", "POST");
}

std::shared_ptr<kit::TableViewCell> AlarmTwoVC::cellForRow(kit::TableView& table,
                                                           const kit::IndexPath& indexPath) {
    auto cell = SettingRowCell::dequeue(table, 230, 90);
    // at() throws for a row past the list; numberOfRows returns datasource_.size(), so the two
    // stay equal.
    const kit::Json& record = datasource_.at(static_cast<std::size_t>(indexPath.row));
    const AlarmContent alarm = AlarmContent::read(SettingRecord::content(record));
    cell->show(alarm.label, alarm.timeText(), WeekDays::daysText(alarm.days, false),
               SettingRecord::isActive(record));
    // The handler holds only a weak reference, so a cell kept by the table does not keep the
    // screen alive, and once the screen is gone a switch change does nothing.
    std::weak_ptr<AlarmTwoVC> weakSelf = std::static_pointer_cast<AlarmTwoVC>(shared_from_this());
    // The row is captured when the cell is filled, and a reused cell gets a new handler each time
    // it is shown.
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setOnSwitch([weakSelf, row](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->switchAction(static_cast<kit::Switch&>(sender), row);
    });
    return cell;
}

std::optional<double> AlarmTwoVC::heightForRow(kit::TableView&, const kit::IndexPath&) {
    return SettingRowCell::kHeight;
}

void AlarmTwoVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    // Other users can see the rows but cannot open them.
    if (usertype != 1 || static_cast<std::size_t>(indexPath.row) >= datasource_.size())
        return;
    auto edit = std::make_shared<EditAlarmVC>();
    edit->setInfo(datasource_[static_cast<std::size_t>(indexPath.row)]);
    FuncPublic::PushAnimation(*this, edit);
}
