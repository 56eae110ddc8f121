/*
 * Lists the targets of the current watch. request posts the stored watch's "sn" as "equipmentId",
 * and recordsOf picks the targets out of the reply. cellForRow draws each target as two lines of
 * grey labels. A tap pushes a TargetDetailVC carrying that target's "redflowerid".
 */
#include "growth/TargetListVC.h"

#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "growth/RedFlowerReply.h"
#include "growth/TargetDetailVC.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/TableViewCell.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

namespace {
// Between a reward and its date on one line.
constexpr double kDateGap = 8;
} // namespace

void TargetListVC::request() {
    kit::Json parameters = {
        {"equipmentId", FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "sn")}};
    SGGateway::defaultGateway().gateway(*this, &TargetListVC::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "RedflowerAction_getRedflowerList.action",
                                        "POST");
}

std::optional<std::vector<kit::Json>> TargetListVC::recordsOf(const kit::Json& reply) const {
    return RedFlowerReply::targets(reply);
}

std::shared_ptr<kit::TableViewCell> TargetListVC::cellForRow(kit::TableView&,
                                                             const kit::IndexPath& indexPath) {
    const kit::Json& target = datasource.at(static_cast<std::size_t>(indexPath.row));
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    kit::View& content = cell->contentView();
    // Every label shares one font, colour and size and differs only in text, frame and alignment
    // value. The single frame is passed as both of InstanceLabel's rects.
    const auto label = [&](const std::string& text, kit::Rect frame, int alignment) {
        return FuncPublic::InstanceLabel(text, frame, frame, "Arial", 55, 55, 55, 14, content, 1, 0,
                                         alignment);
    };
    const kit::Rect firstLine{20, 5, 280, 28};
    const auto reward = label("奖励" + FuncPublic::IsNull(target, "reward"), firstLine, 2);
    // The reward and the date start in the same first-line frame with different alignment values,
    // so they could overlap without the trim below.
    const auto date = label(FuncPublic::IsNull(target, "createdatetime"), firstLine, 3);
    // The reward shares its line with the date: a long one stops short of it, cut with an ellipsis.
    const double dateWidth = kit::Runtime::current().textMeasurer().sizeOf(date->text(), date->font()).width;
    // With no date, the reward keeps the full 280 points. Example: a date 120 points wide leaves
    // the reward 280 - 120 - 8 = 152 points. The max clamps the width to 0 once the date is wider
    // than 272.
    if (!date->text().empty())
        reward->setFrame({firstLine.x, firstLine.y, std::max(0.0, firstLine.width - dateWidth - kDateGap),
                          firstLine.height});
    // Keeping the reward to one line stops it from wrapping into the target-count row at y 32.
    reward->setNumberOfLines(1);
    // The count is read as an integer, so a targetcount of 10 gives "积累10朵红花".
    label("积累" + std::to_string(kit::JsonNumber::integerValue(target, "targetcount")) + "朵红花",
          {20, 32, 280, 28}, 2);
    return cell;
}

void TargetListVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRow(indexPath);
    // The id is set directly before the push, so the detail's request posts this row's
    // "redflowerid".
    auto detail = std::make_shared<TargetDetailVC>();
    detail->ids = FuncPublic::IsNull(datasource.at(static_cast<std::size_t>(indexPath.row)), "redflowerid");
    FuncPublic::PushAnimation(*this, detail);
}
