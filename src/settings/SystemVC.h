#pragma once

#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <map>
#include <memory>

namespace kit {
class Control;
class Switch;
class TableView;
} // namespace kit

// "系统设置": the signed-in mobile number, the current watch's listening and position switches, the
// offline maps and customer service, and signing out.
class SystemVC : public kit::ViewController,
                 private kit::TableViewDataSource,
                 private kit::TableViewDelegate {
public:
    static constexpr int kListeningSwitchTag = 50000;
    static constexpr int kPositionSwitchTag = 50001;
    static constexpr int kMobileNumberTag = 40000;

    ~SystemVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void switchAction(kit::Control& sender);
    void PressLogout();
    void PressBack(kit::Control& sender);

    kit::TableView& table() { return *m_table; }

private:
    std::shared_ptr<kit::Switch> makeSwitch(int row);
    // Reads the watch's state into the switch; without a current watch it stays off.
    void readSwitch(const std::shared_ptr<kit::Switch>& control, const char* settingType);

    int numberOfSections(kit::TableView&) override { return 3; }
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 60; }
    std::optional<double> heightForHeader(kit::TableView&, int section) override;
    std::optional<double> heightForFooter(kit::TableView&, int section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableView> m_table;
    kit::Json m_watch;
    // Each row's cell is built once, so each switch is read once per screen.
    std::map<std::pair<int, int>, std::shared_ptr<kit::TableViewCell>> m_cells;
};
