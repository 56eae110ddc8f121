#pragma once

#include "growth/RedFlowerListVC.h"

// "历史任务": every red-flower target of the current watch, running and closed, with its reward and
// size; a tap opens the target's rewards and deductions.
class TargetListVC : public RedFlowerListVC {
protected:
    std::string title() const override { return "历史任务"; }
    void request() override;
    std::optional<std::vector<kit::Json>> recordsOf(const kit::Json& reply) const override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
};
