/*
 * Shows the history of one red-flower target. request posts the handed-over id, the reply reaches
 * ReturnInfo, and recordsOf picks out its history entries as the rows. Each row is drawn by
 * RedFlowerEntryCell.
 */
#include "growth/TargetDetailVC.h"

#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "growth/RedFlowerEntryCell.h"
#include "growth/RedFlowerReply.h"

void TargetDetailVC::setHandOver(const kit::Json& values) {
    // The id must be set before request runs, because request posts it as "redflowerid".
    ids = FuncPublic::IsNull(values, "ids");
}

void TargetDetailVC::request() {
    SGGateway::defaultGateway().gateway(*this, &TargetDetailVC::ReturnInfo, kit::Json::object(),
                                        {{"redflowerid", ids}}, "RedflowerAction_getRedflowerDetail.action",
                                        "POST");
}

std::optional<std::vector<kit::Json>> TargetDetailVC::recordsOf(const kit::Json& reply) const {
    return RedFlowerReply::history(reply);
}

std::shared_ptr<kit::TableViewCell> TargetDetailVC::cellForRow(kit::TableView&,
                                                               const kit::IndexPath& indexPath) {
    return RedFlowerEntryCell::make(datasource.at(static_cast<std::size_t>(indexPath.row)));
}

void TargetDetailVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // A row only deselects; a history entry opens nothing further.
    tableView.deselectRow(indexPath);
}
