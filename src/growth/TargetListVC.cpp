#include "growth/TargetListVC.h"

#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "growth/RedFlowerReply.h"
#include "growth/TargetDetailVC.h"
#include "kit/JsonNumber.h"
#include "kit/TableViewCell.h"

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
    const auto label = [&](const std::string& text, kit::Rect frame, int alignment) {
        FuncPublic::InstanceLabel(text, frame, frame, "Arial", 55, 55, 55, 14, content, 1, 0, alignment);
    };
    label("奖励" + FuncPublic::IsNull(target, "reward"), {20, 5, 280, 28}, 2);
    label(FuncPublic::IsNull(target, "createdatetime"), {20, 5, 280, 28}, 3);
    label("积累" + std::to_string(kit::JsonNumber::integerValue(target, "targetcount")) + "朵红花",
          {20, 32, 280, 28}, 2);
    return cell;
}

void TargetListVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRow(indexPath);
    auto detail = std::make_shared<TargetDetailVC>();
    detail->ids = FuncPublic::IsNull(datasource.at(static_cast<std::size_t>(indexPath.row)), "redflowerid");
    FuncPublic::PushAnimation(*this, detail);
}
