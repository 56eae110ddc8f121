#pragma once

#include "common/PendingRequest.h"
#include "common/PickerVC.h"
#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/Timer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Button;
class Control;
class Label;
class TableView;
} // namespace kit

// "情景设置", the older editor of one scene (a quiet time): a scene name out of three presets its times and
// cycle, the times and the cycle can be changed, and the scene is updated or deleted. One request per
// press; after a success the screen goes back 1.2 seconds later and takes no further press.
class EditSceneVC : public PickerVC, private kit::TableViewDataSource, private kit::TableViewDelegate {
public:
    // The value labels: the scene name, then start, end and cycle.
    static constexpr int kSceneTag = 60000;
    static constexpr int kFirstTimeTag = 30000;
    static constexpr kit::Seconds kReturnDelay{1.2};

    enum class Row { Scene, Start, End, Cycle };

    ~EditSceneVC() override;

    // The record edited and the watch's records it is checked against.
    void setInfo(kit::Json info, std::vector<kit::Json> result);
    // The same from one JSON object {"info": record, "result": [records]}.
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressConfirm(kit::Control& sender);
    void PressLogout(kit::Control& sender);
    void PressDone() override;
    // Gateway reply of the update and of the delete.
    void ReturnInfotwo(const kit::Json& context);

    std::string valueOf(Row row) const;
    // The content a confirm sends now.
    std::string content() const;
    kit::TableView& table() { return *m_table; }
    kit::Button& deleteButton() { return *m_deleteButton; }

private:
    // The day pairs of the cycle row once a scene or cycle was chosen; the stored ones until then.
    std::string dayPairs() const;
    // The wheel of `items`, opening at what the edited row shows.
    void showWheel(int type, std::vector<std::string> items, Row edited);
    bool mayPress() const;
    void buildRows();

    int numberOfSections(kit::TableView&) override { return 2; }
    int numberOfRows(kit::TableView&, int section) override { return section == 0 ? 1 : 3; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 50; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    kit::Json info = kit::Json::object();
    std::vector<kit::Json> result;
    // What the picker fills: 1 scene name, 2 start, 3 end, 4 cycle.
    int Type = 0;
    bool m_daysChosen = false;
    std::shared_ptr<kit::TableView> m_table;
    std::array<std::shared_ptr<kit::Label>, 4> m_values;
    std::shared_ptr<kit::Button> m_deleteButton;
    PendingRequest m_request;
    bool m_leaving = false;
    kit::Timer m_return;
};
