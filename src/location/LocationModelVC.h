#pragma once

#include "kit/Json.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "location/SetTimeDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class Control;
class GestureRecognizer;
} // namespace kit

// "定位模式": how often the current watch reports its position. The mode is read each time the screen
// comes on screen; a tapped row sends its mode and lights its radio once the server agrees.
class LocationModelVC : public kit::ViewController,
                        public SetTimeDelegate,
                        private kit::TableViewDataSource,
                        private kit::TableViewDelegate {
public:
    static constexpr int kDescriptionTag = 40000;
    static constexpr int kRadioTag = 50000;
    static constexpr int kListedRows = 2;
    static constexpr int kIntervalRow = 2;
    static constexpr const char* kReadAction = "SettingAction_getDwmsMode.action";
    static constexpr const char* kChangeAction = "OrderAction_positionMode.action";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void ReturnInfo(kit::Json& context);
    void ReturnInfoTwo(kit::Json& context);
    void PressCacel() override;
    void PressConfirm(int minutes) override;

    // A tap on row 0 to 2 (row 2, the interval mode, is not listed).
    void chooseRow(int row);
    const std::shared_ptr<kit::TableView>& table() const { return m_table; }
    bool isRadioOn(int row) const { return m_radioOn.at(row); }

private:
    void sendMode(const std::string& mode);
    void setIntervalDescription(int minutes);

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 60; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 2; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableView> m_table;
    std::string m_objs;
    int m_selectNumber = 0;
    std::array<bool, 3> m_radioOn{};
    // Row 1's description once an interval is known.
    std::optional<std::string> m_intervalDescription;
};
