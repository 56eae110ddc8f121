/*
 * Runs the three-slot alarm screen. Each slot's on/off state lives in a preference: a value
 * DailyTime::parse accepts means on, and anything else, such as kOffValue, means off. storedTime
 * reads that value, and the switch and time-picking paths decide by it rather than by the switch
 * itself. buildSlots makes each slot's label and switch once, and cellForRow only places them in a
 * row. Turning a slot on, or picking a time for an on slot, saves the time and replaces the slot's
 * daily local reminder, while turning a slot off saves kOffValue and cancels the reminder.
 * Leaving, by the back button or a swipe, sends all three switches and times in one gateway call
 * and pops the screen at once.
 */
#include "settings/AlarmVC.h"

#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "platform/LocalNotificationScheduler.h"
#include "settings/DailyTime.h"
#include "settings/SettingsLook.h"

namespace {

struct AlarmSlot {
    const char* key;
    const char* defaultTime;
};
// The array index is the slot number: slot 0 uses FirstBOOL and shows 08:00 while it is off.
constexpr AlarmSlot kSlots[AlarmVC::kSlotCount] = {
    {"FirstBOOL", "08:00"}, {"SecondBOOL", "12:00"}, {"ThirdBOOL", "20:00"}};

constexpr const char* kReminderText = "推送";
// The calendar's day unit: the reminder comes back every day.
constexpr int kRepeatDaily = 16;
const kit::Color kOnColor = kit::Color::rgb(55, 55, 55);
const kit::Color kOffColor = kit::Color::rgb(155, 155, 155);

// slot must lie between 0 and kSlotCount-1; the callers here ensure it with isSlot or by looping
// over the slots.
const AlarmSlot& slotAt(int slot) {
    return kSlots[static_cast<std::size_t>(slot)];
}

bool isSlot(int slot) {
    return slot >= 0 && slot < AlarmVC::kSlotCount;
}

} // namespace

AlarmVC::~AlarmVC() {
    SettingsLook::releaseTable(m_table.get());
}

const char* AlarmVC::keyOf(int slot) {
    return slotAt(slot).key;
}

const char* AlarmVC::defaultTimeOf(int slot) {
    return slotAt(slot).defaultTime;
}

std::optional<std::string> AlarmVC::storedTime(int slot) {
    const kit::Json stored = FuncPublic::GetDefaultInfo(keyOf(slot));
    // A value that is not a string, or a string DailyTime::parse rejects such as kOffValue, counts
    // as off.
    if (!stored.is_string() || !DailyTime::parse(stored.get<std::string>()))
        return std::nullopt;
    return stored.get<std::string>();
}

void AlarmVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    buildSlots();
    m_table = SettingsLook::addListTable(*view(), *this, *this);
    m_table->reloadData();
    // The swipe calls leave just as the back button does, so it also sends the slots.
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0,
        whileScreenExists(*this, [](AlarmVC& screen, kit::GestureRecognizer&) { screen.leave(); }));
}

// A switch starts as its slot is stored, so that leaving sends back what the watch was told last.
void AlarmVC::buildSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::optional<std::string> time = storedTime(slot);
        auto label =
            std::make_shared<kit::Label>(kit::Rect{20, 0, 220, 50}, time.value_or(defaultTimeOf(slot)));
        // The colour set here is replaced on the next line by the on or off colour.
        FuncPublic::ChangeLable(*label, "CourierNewPSMT", 155, 155, 155, 16);
        label->setTextColor(time ? kOnColor : kOffColor);
        label->setTag(kFirstLabelTag + slot);
        auto toggle = std::make_shared<kit::Switch>(kit::Rect{220, 11, 100, 28});
        toggle->setTag(kFirstSwitchTag + slot);
        toggle->setOn(time.has_value());
        // Label and switch tags are their base tags plus the slot, and switchAction recovers the
        // slot from the switch's tag.
        toggle->addTarget(kit::ControlEvent::ValueChanged, screenAction(*this, &AlarmVC::switchAction));
        m_labels[static_cast<std::size_t>(slot)] = label;
        m_switches[static_cast<std::size_t>(slot)] = toggle;
    }
}

void AlarmVC::viewWillAppear(bool) {
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<AlarmVC>(
            *nav->navigationBar(), std::static_pointer_cast<AlarmVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &AlarmVC::PressBack, nullptr, nullptr,
            "关于", 10);
}

void AlarmVC::viewDidAppear(bool) {
    // The pickers are prepared in CountDownTimer mode only after the screen has appeared.
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
}

void AlarmVC::PressBack(kit::Control&) {
    leave();
}

void AlarmVC::leave() {
    std::string openNext;
    std::string times;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // openNext holds one character per slot in order, so on, off, on gives "101".
        openNext += slotSwitch(slot).isOn() ? '1' : '0';
        // Times are read from the labels, so an off slot sends the time it shows; each label's
        // text goes through DailyTime::withoutColon, and the results are joined by commas with
        // none before the first.
        times += (slot == 0 ? "" : ",") + DailyTime::withoutColon(timeLabel(slot).text());
    }
    const std::string sn = CurrentWatch::sn();
    if (sn.empty()) {
        // The screen still goes back, and no slot is sent.
        kit::log("AlarmVC: no current watch, the alarms are not sent");
    } else {
        SGGateway::defaultGateway().gateway(*this, &AlarmVC::ReturnInfo, kit::Json::object(),
                                            {{"equipmentId", sn},
                                             {"openNext", openNext},
                                             {"times", times},
                                             {"mobilenumber", RecordStore::userField("mobilenumber")}},
                                            kAlarmsAction, "POST");
    }
    // The screen is popped without waiting for the reply, which ReturnInfo ignores.
    FuncPublic::PopAnimation(*this);
}

// The gateway has logged the reply; the list already shows what was saved.
void AlarmVC::ReturnInfo(const kit::Json& /*context*/) {
}

void AlarmVC::PressDone() {
    HideDatePicker();
    if (myToolBar)
        myToolBar->setHidden(true);
    // choosen starts at 0 and is set only by didSelectRow.
    if (!isSlot(choosen))
        return;
    const std::string time = GetDateInfo();
    // The label changes even for an off slot, so a later turn-on uses this time, and leaving sends
    // it.
    timeLabel(choosen).setText(time);
    // An off slot saves nothing and gets no reminder.
    if (!storedTime(choosen))
        return;
    // If the picked text does not parse as a time, reschedule leaves no reminder, and the saved
    // value makes storedTime report the slot as off.
    FuncPublic::SaveDefaultInfo(time, keyOf(choosen));
    reschedule(choosen, time);
}

void AlarmVC::switchAction(kit::Control& sender) {
    // Switch tags start at kFirstSwitchTag, so tag 50001 gives slot 1.
    const int slot = sender.tag() - kFirstSwitchTag;
    if (!isSlot(slot))
        return;
    // The stored value, not the switch's new position, decides whether the slot turns on or off.
    if (storedTime(slot))
        turnOff(slot);
    else
        turnOn(slot);
}

void AlarmVC::turnOn(int slot) {
    // Turning on uses the label's current text, which is either the default time or a time picked
    // while the slot was off.
    const std::string time = timeLabel(slot).text();
    timeLabel(slot).setTextColor(kOnColor);
    reschedule(slot, time);
    FuncPublic::SaveDefaultInfo(time, keyOf(slot));
}

void AlarmVC::turnOff(int slot) {
    timeLabel(slot).setTextColor(kOffColor);
    // kOffValue fails DailyTime::parse, so storedTime reports the slot as off from now on.
    FuncPublic::SaveDefaultInfo(kOffValue, keyOf(slot));
    DeleteLocalNotification(slot);
}

void AlarmVC::reschedule(int slot, const std::string& time) {
    // Cancelling first keeps at most one scheduled reminder per slot when its time changes.
    DeleteLocalNotification(slot);
    const auto daily = DailyTime::parse(time);
    if (!daily) {
        kit::log("AlarmVC: slot " + std::to_string(slot) + " shows no time of day, no reminder");
        return;
    }
    // The first firing is the next occurrence of the time after now, and it repeats daily from
    // there.
    InstanceLocalNotification(kReminderText, slot, daily->nextAfter(kit::Runtime::current().clock().now()));
}

void AlarmVC::InstanceLocalNotification(const std::string& text, int slot, kit::TimePoint date) {
    platform::LocalNotification notification;
    notification.fireDate = date;
    notification.inDefaultTimeZone = true;
    notification.repeatInterval = kRepeatDaily;
    notification.alertBody = text;
    notification.alertAction = "OK";
    notification.hasAction = true;
    // The slot goes into userInfo as the text under "Id", and DeleteLocalNotification compares it
    // with the slot through JsonNumber::integerValue.
    notification.userInfo = {{"Id", std::to_string(slot)}};
    platform::LocalNotificationScheduler::shared().scheduleLocalNotification(std::move(notification));
}

// Only reminders that carry an "Id" belong to a slot.
void AlarmVC::DeleteLocalNotification(int slot) {
    platform::LocalNotificationScheduler::shared().cancelLocalNotifications(
        [slot](const platform::LocalNotification& notification) {
            const kit::Json& info = notification.userInfo;
            // Reminders whose userInfo is not an object or has no "Id" are never cancelled here.
            return info.is_object() && info.contains("Id") &&
                   kit::JsonNumber::integerValue(info["Id"]) == slot;
        });
}

std::shared_ptr<kit::TableViewCell> AlarmVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    const auto slot = static_cast<std::size_t>(indexPath.row);
    // The same label and switch objects are added on every call, so a row always shows its slot's
    // live views.
    cell->contentView().addSubview(m_labels.at(slot));
    cell->contentView().addSubview(m_switches.at(slot));
    return cell;
}

void AlarmVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    if (!isSlot(indexPath.row))
        return;
    // Only rows 0 to 2 set choosen, and the picker starts from the time the row shows.
    choosen = indexPath.row;
    ShowDatePicker_Normal(timeLabel(choosen).text());
}
