#pragma once

#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "kit/Timer.h"
#include "kit/View.h"
#include "kit/WheelTurn.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Wheels of rows side by side, each with one selected row in its middle. On loading it asks the
// number of components, then per component its rows, width and row height; it asks for the content
// (a view, else a title) only of the rows around each selected row that fit in its height, so a wheel
// of thousands of rows costs only what shows. Row views are laid out as subviews. A finger turns a
// wheel (see WheelTurn) or taps a row that shows; the delegate hears didSelectRow when the wheel comes to
// rest on a new row. selectRow is the program's and tells nobody.
class PickerView : public View {
public:
    static constexpr double kDefaultRowHeight = 32;
    static constexpr double kComponentSpacing = 5;

    // One row shown by a wheel.
    struct Row {
        int row = 0;
        std::optional<std::string> title;
        ViewPtr view;
    };

    explicit PickerView(Rect frame = {});

    PickerViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(PickerViewDataSource* dataSource) { m_dataSource = dataSource; }
    PickerViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(PickerViewDelegate* delegate) { m_delegate = delegate; }
    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool shows) { m_showsSelectionIndicator = shows; }

    // Asks everything again. Each component keeps its selected row, moved into its new row range.
    void reloadAllComponents();
    // Asks the component's row count and its rows in view again.
    void reloadComponent(int component);

    int numberOfComponents();
    int numberOfRows(int component);
    // Width and row height of the component's rows.
    Size rowSize(int component);
    // -1 when the component has no rows.
    int selectedRow(int component);
    // Programmatic: the row (held within the component's rows) becomes selected without delegate calls.
    void selectRow(int row, int component, bool animated);

    // The rows the component shows, top to bottom, and where a row lies in the picker (following a
    // finger that turns the wheel).
    const std::vector<Row>& visibleRows(int component);
    Rect rectForRow(int row, int component);
    // The component's column across the picker's height: where a finger turns its wheel.
    Rect columnRect(int component);

    // For drawing, as last loaded (no components before the first load): the rows a component shows,
    // where a row lies, and where the selected row rests (an empty rectangle when it has none).
    int loadedComponentCount() const { return static_cast<int>(m_components.size()); }
    const std::vector<Row>& shownRows(int component) const;
    Rect shownRowRect(int row, int component) const;
    Rect selectedRowRect(int component) const;

    void setFrame(Rect frame) override;
    void layoutSubviews() override;
    // A finger drags a wheel up or down, or taps a row that shows and the wheel turns to it; the
    // touches go no further up.
    void touchesBegan(const TouchEvent& event) override;
    void touchesMoved(const TouchEvent& event) override;
    void touchesEnded(const TouchEvent& event) override;
    void touchesCancelled(const TouchEvent& event) override;
    // A drag up or down that starts on a wheel turns it.
    bool keepsDrag(Point start, Point translation) const override;
    std::string kindName() const override { return "PickerView"; }

protected:
    // The selected row's title per component: ["周一到周五" | "3"].
    void describeDetails(std::vector<std::string>& details) const override;

private:
    struct Component {
        int rows = 0;
        std::optional<double> askedWidth;
        double width = 0;
        double rowHeight = kDefaultRowHeight;
        int selected = -1;
        // How far the rows lie below where they rest, under a finger.
        double shift = 0;
        std::vector<Row> visible;
    };

    void ensureLoaded();
    Component& component(int index, const char* operation);
    void askComponent(int index);
    void placeComponents();
    void showRows(int index);
    std::string selectedText(const Component& component) const;
    // The shown row under a window touch, as {component, row}.
    std::optional<std::pair<int, int>> rowAt(const TouchEvent& event);
    // The component whose column holds a point of the picker, or -1.
    int componentAt(Point point) const;
    // The wheel comes to rest on a row after a finger turned it from `from`; the delegate hears of a
    // new row now or, when it coasts there, after the coast.
    void restOn(int component, int from, int row, bool coasts);
    void reportRest(int component, int from);
    // A coast still under way ends now.
    void finishCoast();

    PickerViewDataSource* m_dataSource = nullptr;
    PickerViewDelegate* m_delegate = nullptr;
    bool m_showsSelectionIndicator = false;
    bool m_loaded = false;
    std::vector<Component> m_components;
    std::vector<double> m_componentX;
    std::optional<std::pair<int, int>> m_touchedRow;
    std::optional<WheelTurn> m_turn;
    Timer m_coast;
    std::function<void()> m_coastEnd;
};

} // namespace kit
