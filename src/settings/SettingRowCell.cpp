#include "settings/SettingRowCell.h"

#include "common/FuncPublic.h"
#include "kit/Label.h"
#include "kit/Switch.h"
#include "kit/TableView.h"

namespace {
std::shared_ptr<kit::Label> rowLabel(kit::Rect frame, int grey, double size, kit::View& target) {
    return FuncPublic::InstanceLabel("", frame, frame, "Arial", grey, grey, grey, size, target, 0, 0, 2);
}
} // namespace

namespace {
constexpr const char* kReuseIdentifier = "SettingRowCell";
} // namespace

SettingRowCell::SettingRowCell(double switchX, double switchWidth)
    : kit::TableViewCell(Style::Default, kReuseIdentifier) {
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::Gray);
    m_name = rowLabel({15, 8, 120, 28}, 1, 15, contentView());
    m_time = rowLabel({93, 9, 120, 28}, 155, 13, contentView());
    m_days = rowLabel({15, 30, 220, 28}, 85, 12, contentView());
    m_switch = std::make_shared<kit::Switch>(kit::Rect{switchX, 11, switchWidth, 28});
    contentView().addSubview(m_switch);
}

void SettingRowCell::show(const std::string& name, const std::string& time, const std::string& days,
                          bool on) {
    m_name->setText(name);
    m_time->setText(time);
    m_days->setText(days);
    m_switch->setOn(on);
}

void SettingRowCell::setOnSwitch(kit::Control::Action action) {
    m_switch->removeActions(kit::ControlEvent::ValueChanged);
    m_switch->addTarget(kit::ControlEvent::ValueChanged, std::move(action));
}

std::shared_ptr<SettingRowCell> SettingRowCell::dequeue(kit::TableView& table, double switchX,
                                                        double switchWidth) {
    if (auto reused = std::dynamic_pointer_cast<SettingRowCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    return std::make_shared<SettingRowCell>(switchX, switchWidth);
}
