#pragma once

#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "settings/HelpAssist.h"

#include <memory>
#include <vector>

namespace kit {
class Control;
class Switch;
class TableView;
} // namespace kit

// "免打扰": the current watch's quiet times, each with its switch; the administrator adds one (three at
// most) or opens one in the editor.
class ContextualVC : public kit::ViewController,
                     private kit::TableViewDataSource,
                     private kit::TableViewDelegate {
public:
    static constexpr std::size_t kLimit = 3;

    ~ContextualVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressAdd(kit::Control& sender);
    void switchAction(kit::Switch& sender, std::size_t row);

    const std::vector<kit::Json>& contextualDatas() const { return contextualDatas_; }
    kit::TableView& table() { return *_table; }

private:
    void listArrived(const kit::Json& reply);
    void openEditor(const kit::Json* record);

    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(contextualDatas_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    kit::Json watch;
    // The watch's "usertype" is 1: it may add and edit quiet times.
    bool administrator_ = false;
    std::vector<kit::Json> contextualDatas_;
    HelpAssist helpAssist;
    std::shared_ptr<kit::TableView> _table;
};
