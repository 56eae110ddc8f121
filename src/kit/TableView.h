#pragma once

#include "kit/IndexPath.h"
#include "kit/ScrollView.h"
#include "kit/TableLayout.h"
#include "kit/TableViewCell.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TableViewError.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kit {

// A vertical list of sections and rows, filled by its data source and laid out with its delegate's
// heights. On reloadData it asks the number of sections, then every section's number of rows, then
// section by section the header height, every row height and the footer height, and sets its content
// size; it asks for cells only for the rows in view, again as scrolling reveals rows, and lays them
// out as its subviews (section headers and footers likewise). Cells that leave the view wait under
// their reuse identifier for dequeueReusableCell. Entries a finger uses: selectRow (a tap),
// swipeToDelete and tapDeleteConfirmation, and the scroll view's drag.
class TableView : public ScrollView {
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    static constexpr double kDefaultRowHeight = 44;
    // Heights of a section header or footer that the delegate does not size: a titled one, and in a
    // grouped table the gap an untitled one leaves (a plain table leaves none).
    static constexpr double kTitledSectionHeight = 28;
    static constexpr double kGroupedSectionGap = 10;

    explicit TableView(Rect frame = {}, Style style = Style::Plain);

    Style style() const { return m_style; }
    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDelegate* delegate() const { return m_delegate; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    // std::nullopt: sized by the title as described at kTitledSectionHeight.
    std::optional<double> sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(std::optional<double> height) { m_sectionHeaderHeight = height; }
    std::optional<double> sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(std::optional<double> height) { m_sectionFooterHeight = height; }
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style) { m_separatorStyle = style; }
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(Color color) { m_separatorColor = color; }
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    // Views above the first and below the last section, as wide as the table, keeping their height.
    const ViewPtr& tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(ViewPtr view);
    const ViewPtr& tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(ViewPtr view);

    // Asks the data source and delegate again for everything (see above). Selection and a shown
    // delete button are dropped; the cells in view return to the reuse queue and are asked for anew.
    void reloadData();
    // After the data source inserted or removed rows: checks its counts against the change (each
    // section's new count must be the old one plus insertions minus deletions), then takes the new
    // heights, moves the cells in view to their new rows and asks cells only for rows that are new in
    // view. Deleted rows are given by their old index paths, inserted rows by their new ones. A count
    // that does not match, or a row that does not exist, throws TableViewError after a full reload.
    void insertRows(const std::vector<IndexPath>& indexPaths);
    void deleteRows(const std::vector<IndexPath>& indexPaths);
    // After the data source changed what the sections hold: their rows, headers and footers are asked
    // for anew; the other sections must keep their row counts.
    void reloadSections(const std::vector<int>& sections);

    // A queued cell of that identifier, prepared for reuse, or nullptr.
    TableViewCellPtr dequeueReusableCell(const std::string& identifier);

    int numberOfSections();
    int numberOfRows(int section);
    Rect rectForRow(const IndexPath& indexPath);
    // The row under a point in the table's (content) coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    Rect rectForHeader(int section);
    Rect rectForFooter(int section);
    // The cell showing the row, or nullptr when the row is not in view.
    TableViewCellPtr cellForRow(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::vector<TableViewCellPtr> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // The header or footer view shown for a section in view, or nullptr.
    ViewPtr headerView(int section) const;
    ViewPtr footerView(int section) const;
    void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);

    // A finger taps a row: willSelectRow (which may redirect or refuse), then didDeselectRow of the
    // row selected before, then didSelectRow. While a delete button shows, the tap only hides it.
    void selectRow(const IndexPath& indexPath);
    // Programmatic: no delegate calls.
    void deselectRow(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }

    // A finger swipes a row in view: shows its delete button when the data source lets the row be
    // edited. Returns whether the button shows.
    bool swipeToDelete(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathShowingDeleteConfirmation() const { return m_deleteConfirmation; }
    // A finger taps the delete button that shows: the button hides and the data source receives
    // commitEditingStyle(Delete). Returns false when no button shows.
    bool tapDeleteConfirmation();

    void setFrame(Rect frame) override;
    void layoutSubviews() override;
    // A finger lifting near where it went down on a row selects it (selectRow), one swiping a row to the left
    // shows its delete button (swipeToDelete); the touches the rows' views pass up end here.
    void touchesBegan(const TouchEvent& event) override;
    void touchesMoved(const TouchEvent&) override {}
    void touchesEnded(const TouchEvent& event) override;
    void touchesCancelled(const TouchEvent&) override { m_touchedRow.reset(); }
    std::string kindName() const override { return "TableView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;
    void contentOffsetDidChange() override;

private:
    void ensureLoaded();
    void requireRow(const IndexPath& indexPath, const char* operation);
    std::vector<int> askRowCounts();
    TableLayout::Section askSection(int section, int rows);
    double askHeaderHeight(int section);
    double askFooterHeight(int section);
    void applyLayout(const std::vector<int>& rowCounts);
    struct RowUpdate {
        std::set<IndexPath> deleted;  // old index paths
        std::set<IndexPath> inserted; // new index paths
        std::set<int> reloaded;       // sections
    };
    void updateRows(const RowUpdate& update);
    void checkUpdate(const RowUpdate& update, const std::vector<int>& counts);
    void failUpdate(const std::string& message);
    void tile();
    void tileSectionViews(double top, double bottom);
    ViewPtr makeSectionView(int section, bool header);
    void arrangeSubviews();
    void enqueue(const TableViewCellPtr& cell);
    void hideDeleteConfirmation();
    Rect sectionViewRect(int section, bool header) const;

    Style m_style;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    double m_rowHeight = kDefaultRowHeight;
    std::optional<double> m_sectionHeaderHeight;
    std::optional<double> m_sectionFooterHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    Color m_separatorColor = Color::rgb(200, 199, 204);
    bool m_allowsSelection = true;
    ViewPtr m_tableHeaderView;
    ViewPtr m_tableFooterView;

    bool m_loaded = false;
    TableLayout m_layout;
    std::map<IndexPath, TableViewCellPtr> m_visibleCells;
    std::optional<IndexPath> m_touchedRow;
    Point m_touchStart;
    std::map<int, ViewPtr> m_headerViews;
    std::map<int, ViewPtr> m_footerViews;
    std::map<std::string, std::vector<TableViewCellPtr>> m_reusableCells;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_deleteConfirmation;
};

} // namespace kit
