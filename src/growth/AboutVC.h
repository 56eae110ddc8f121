#pragma once

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class TableView;
} // namespace kit

// "关于": the logo, the version, rows that open the product's web site and call the service telephone
// (each only when its setting is there), and the maker's notice at the bottom.
class AboutVC : public kit::ViewController, private kit::TableViewDataSource, private kit::TableViewDelegate {
public:
    static constexpr const char* kVersionLine = "版本 V1.0";
    static constexpr const char* kMakerNotice = "Copyright © 2026\nAll Rights Reserved";

    ~AboutVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void PressBack(kit::Control& sender);

    kit::TableView& table() { return *m_table; }

private:
    enum class Row { WebSite, Telephone };

    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(m_rows.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 50; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::vector<Row> m_rows;
    std::shared_ptr<kit::TableView> m_table;
};
