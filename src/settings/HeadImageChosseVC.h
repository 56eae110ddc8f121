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

class EditContactVC;

// "选择头像": the seven avatar presets of a phone-book entry, the chosen one checked. A choice goes to
// the editor's entry at once; the back button returns to the editor.
class HeadImageChosseVC : public kit::ViewController,
                          private kit::TableViewDataSource,
                          private kit::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "CellWithIdentifier";

    HeadImageChosseVC();
    ~HeadImageChosseVC() override;

    // The values handed over: "index".
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void PressBack(kit::Control& sender);

    // The presets, each {"image", "text"}; the row is the entry's iconpath.
    std::vector<kit::Json> headImage;
    // The chosen preset.
    unsigned index = 0;
    // The editor it reports to (not owned).
    std::weak_ptr<EditContactVC> editContactVC;

    kit::TableView& table() { return *m_table; }

private:
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(headImage.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 60; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableView> m_table;
};
