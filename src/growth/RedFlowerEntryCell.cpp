/*
 * Builds one history row: the flower icon plus labels for the reason, the time and the reward or
 * deduction line, all coloured red when the count is negative. lineFor turns the signed count into
 * that line's text.
 */
#include "growth/RedFlowerEntryCell.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"

namespace {

void addLabel(kit::View& content, const std::string& text, kit::Rect frame, int alignment, bool deduction) {
    // Deductions are drawn in red (255, 1, 1) and rewards in dark grey (55, 55, 55).
    const int red = deduction ? 255 : 55;
    const int other = deduction ? 1 : 55;
    FuncPublic::InstanceLabel(text, frame, frame, "Arial", red, other, other, 14, content, 1, 0, alignment);
}

} // namespace

std::string RedFlowerEntryCell::lineFor(long long count) {
    if (count >= 0)
        return "家人奖励了" + std::to_string(count) + "朵红花";
    // The magnitude of the smallest count does not fit in a signed number.
    const unsigned long long deducted = 0ULL - static_cast<unsigned long long>(count);
    return "家人扣掉了" + std::to_string(deducted) + "朵红花";
}

std::shared_ptr<kit::TableViewCell> RedFlowerEntryCell::make(const kit::Json& entry) {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    kit::View& content = cell->contentView();
    // The sign of the count alone decides between reward and deduction, both for the colour and
    // for the line.
    const long long count = kit::JsonNumber::integerValue(entry, "count");
    const bool deduction = count < 0;
    const kit::Rect icon{2, 15, 20, 20};
    FuncPublic::InstanceImageView("big_red_flower_icon", "big_red_flower_icon", "png", icon, icon, content,
                                  0);
    addLabel(content, FuncPublic::IsNull(entry, "reason"), {30, 32, 280, 28}, 2, deduction);
    addLabel(content, FuncPublic::IsNull(entry, "createdatetime"), {20, 5, 280, 28}, 3, deduction);
    addLabel(content, lineFor(count), {30, 5, 280, 28}, 2, deduction);
    return cell;
}
