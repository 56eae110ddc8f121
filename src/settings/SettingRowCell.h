#pragma once

#include "kit/Control.h"
#include "kit/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Label;
class TableView;
class Switch;
} // namespace kit

// A row of the quiet-time and alarm lists: name, time and days at the left, an on/off switch at the
// right. The switch tells `onSwitch` of a person's change.
class SettingRowCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 60;

    SettingRowCell(double switchX, double switchWidth);
    // A cell the table keeps for reuse, or a new one.
    static std::shared_ptr<SettingRowCell> dequeue(kit::TableView& table, double switchX, double switchWidth);

    void show(const std::string& name, const std::string& time, const std::string& days, bool on);
    void setOnSwitch(kit::Control::Action action);
    kit::Switch& onOffSwitch() { return *m_switch; }

private:
    void placeNameAndTime();
    std::shared_ptr<kit::Label> m_name;
    std::shared_ptr<kit::Label> m_time;
    std::shared_ptr<kit::Label> m_days;
    std::shared_ptr<kit::Switch> m_switch;
};
