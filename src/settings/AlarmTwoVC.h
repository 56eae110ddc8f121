#pragma once

#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <vector>

namespace kit {
class Control;
class Switch;
class TableView;
} // namespace kit

// "闹钟设置": the current watch's alarms, each with its switch; the administrator adds one (three at
// most) or opens one in the edit screen.
class AlarmTwoVC : public kit::ViewController,
                   private kit::TableViewDataSource,
                   private kit::TableViewDelegate {
public:
    static constexpr std::size_t kLimit = 3;

    ~AlarmTwoVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressAdd(kit::Control& sender);
    void switchAction(kit::Switch& sender, std::size_t row);
    // Gateway replies: the list, and a switch (its context names the record and the state sent).
    void ReturnInfo(const kit::Json& context);
    void ReturnInfotwo(const kit::Json& context);

    const std::vector<kit::Json>& datasource() const { return datasource_; }
    kit::TableView& table() { return *m_table; }

private:
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(datasource_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    long long usertype = 0;
    std::vector<kit::Json> datasource_;
    std::shared_ptr<kit::TableView> m_table;
};
