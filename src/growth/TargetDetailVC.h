#pragma once

#include "growth/RedFlowerListVC.h"
#include "kit/Json.h"

#include <string>

// "任务详情": the rewards and deductions of one red-flower target.
class TargetDetailVC : public RedFlowerListVC {
public:
    // The "redflowerid" of the target shown; set before the screen is pushed.
    std::string ids;

    // The values handed over before the screen is shown: "ids".
    void setHandOver(const kit::Json& values);

protected:
    std::string title() const override { return "任务详情"; }
    void request() override;
    std::optional<std::vector<kit::Json>> recordsOf(const kit::Json& reply) const override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
};
