#pragma once

#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <vector>

namespace kit {
class Control;
class TableView;
} // namespace kit

// "朗禾伴宝典", the handbook: the server's tips with their titles and times; a tip opens its page in
// DictionDetailVC. The list is asked for while it is empty, once at a time.
class DictionaryVC : public kit::ViewController,
                     private kit::TableViewDataSource,
                     private kit::TableViewDelegate {
public:
    static constexpr double kRowHeight = 58;
    static constexpr int kTitleTag = 10000;
    static constexpr int kTimeTag = 10001;

    ~DictionaryVC() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void ReturnInfo(const kit::Json& obj);
    void PressBack(kit::Control& sender);

    const std::shared_ptr<kit::TableView>& tableView() const { return table; }
    const std::vector<kit::Json>& tips() const { return datasource; }

private:
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(datasource.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    std::vector<kit::Json> datasource;
    std::shared_ptr<kit::TableView> table;
};
