#pragma once

#include "kit/Json.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
}

// "安全区域": the current watch's safe areas, one per section, with name, address and radius, fetched
// each time the screen comes on screen. The administrator adds areas and opens them in the editor; every
// member deletes an area by swiping its row.
class SafeAreaVC : public kit::ViewController,
                   private kit::TableViewDataSource,
                   private kit::TableViewDelegate {
public:
    static constexpr const char* kListAction = "SaferegionAction_getSafeRegion.action";
    static constexpr const char* kDeleteAction = "SaferegionAction_delete.action";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressAdd(kit::Control& sender);
    void ReturnInfo(kit::Json& context);
    void ReturnInfotwo(kit::Json& context);

    const std::shared_ptr<kit::TableView>& table() const { return m_table; }
    const std::vector<kit::Json>& datasource() const { return m_datasource; }

private:
    void fitTable();
    void openEditor(std::shared_ptr<kit::ViewController> editor);

    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int /*section*/) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    bool canEditRow(kit::TableView&, const kit::IndexPath&) override { return true; }
    void commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                            const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 80; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 2; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    long long m_usertype = 0;
    std::vector<kit::Json> m_datasource;
    std::shared_ptr<kit::TableView> m_table;
};
