#pragma once

#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>

// "发现", the discovery menu: the red-flower board, the family album, the interaction feed and the
// handbook, each row opening its screen. It is laid out like a tab screen, with the bottom bar.
class FindVC : public kit::ViewController, private kit::TableViewDataSource, private kit::TableViewDelegate {
public:
    static constexpr int kRowCount = 4;

    ~FindVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<kit::TableView>& menu() const { return table; }

private:
    int numberOfRows(kit::TableView&, int) override { return kRowCount; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 50; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 2; }
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableView> table;
};
