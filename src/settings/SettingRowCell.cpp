#include "settings/SettingRowCell.h"

#include "common/FuncPublic.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

namespace {
std::shared_ptr<kit::Label> rowLabel(kit::Rect frame, int grey, double size, kit::View& target) {
    return FuncPublic::InstanceLabel("", frame, frame, "Arial", grey, grey, grey, size, target, 0, 0, 2);
}
} // namespace

namespace {
constexpr const char* kReuseIdentifier = "SettingRowCell";
constexpr kit::Rect kNameFrame{15, 8, 120, 28};
constexpr kit::Rect kTimeFrame{93, 9, 120, 28};
// Between the name and the time, and between the time and the switch.
constexpr double kGap = 6;
} // namespace

SettingRowCell::SettingRowCell(double switchX, double switchWidth)
    : kit::TableViewCell(Style::Default, kReuseIdentifier) {
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::Gray);
    m_name = rowLabel(kNameFrame, 1, 15, contentView());
    m_name->setNumberOfLines(1);
    m_time = rowLabel(kTimeFrame, 155, 13, contentView());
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
    placeNameAndTime();
}

// A name longer than the room before the time pushes the time to the right, up to the switch, and
// is cut short (with an ellipsis) only beyond that: the label, as wide as the name where the name is
// wider than its usual 120 points, never runs over the time.
void SettingRowCell::placeNameAndTime() {
    const kit::TextMeasurer& measurer = kit::Runtime::current().textMeasurer();
    const double nameWidth = measurer.sizeOf(m_name->text(), m_name->font()).width;
    const double timeWidth = measurer.sizeOf(m_time->text(), m_time->font()).width;
    const double timeX = std::clamp(kNameFrame.minX() + nameWidth + kGap, kTimeFrame.minX(),
                                    std::max(kTimeFrame.minX(), m_switch->frame().minX() - kGap - timeWidth));
    m_time->setFrame({timeX, kTimeFrame.y, kTimeFrame.width, kTimeFrame.height});
    const double room = timeX - kGap - kNameFrame.minX();
    const double width = nameWidth <= room ? std::max(kNameFrame.width, nameWidth) : room;
    m_name->setFrame({kNameFrame.x, kNameFrame.y, width, kNameFrame.height});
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
