#pragma once

#include "common/PickerVC.h"
#include "kit/Clock.h"
#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class Control;
class Label;
class Switch;
class TableView;
} // namespace kit

// The older alarm screen: three fixed slots, each a time and a switch. A slot's preference holds its
// "HH:mm" while it is on and "set0" while it is off; the phone reminds daily of every slot that is on.
// Leaving sends all three slots to the watch as one command.
class AlarmVC : public PickerVC, private kit::TableViewDataSource, private kit::TableViewDelegate {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kFirstLabelTag = 10000;
    static constexpr int kFirstSwitchTag = 50000;
    static constexpr const char* kOffValue = "set0";
    static constexpr const char* kAlarmsAction = "OrderAction_sendAlarmsOrder.action";

    ~AlarmVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Sends the three slots and goes back at once.
    void PressBack(kit::Control& sender);
    // The picked time goes to the row being picked, and to the slot's alarm when it is on.
    void PressDone() override;
    // A slot's switch: its stored value decides whether it turns on or off.
    void switchAction(kit::Control& sender);
    // Reply of the command: only logged.
    void ReturnInfo(const kit::Json& context);

    // Schedules the slot's daily reminder with the text at the date.
    void InstanceLocalNotification(const std::string& text, int slot, kit::TimePoint date);
    // Cancels every scheduled reminder of the slot.
    void DeleteLocalNotification(int slot);

    // The slot's preference key and the time it shows while off.
    static const char* keyOf(int slot);
    static const char* defaultTimeOf(int slot);
    // The slot's stored "HH:mm", or nothing while it is off (any value that is no such time).
    static std::optional<std::string> storedTime(int slot);

    kit::TableView& table() { return *m_table; }
    kit::Label& timeLabel(int slot) { return *m_labels.at(static_cast<std::size_t>(slot)); }
    kit::Switch& slotSwitch(int slot) { return *m_switches.at(static_cast<std::size_t>(slot)); }

private:
    void buildSlots();
    void leave();
    void turnOn(int slot);
    void turnOff(int slot);
    // Cancels the slot's reminders, then schedules it at the next `time`.
    void reschedule(int slot, const std::string& time);

    int numberOfRows(kit::TableView&, int) override { return kSlotCount; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 50; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // The slot being picked.
    int choosen = 0;
    std::shared_ptr<kit::TableView> m_table;
    std::array<std::shared_ptr<kit::Label>, kSlotCount> m_labels;
    std::array<std::shared_ptr<kit::Switch>, kSlotCount> m_switches;
};
