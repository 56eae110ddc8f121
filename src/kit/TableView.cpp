/*
 * Shows a data source's rows as reusable cells in a scroll view, laid out through TableLayout,
 * creating only those within the bounds. reloadData and updateRows ask the data source for counts
 * and the delegate for heights, rebuild the layout and call tile. tile recycles cells that left
 * view, asks cellForRow for new ones, places section views and sets stacking order. Scrolling and
 * frame changes re-tile. Selection, a single delete confirmation and touch handling sit on top,
 * keyed by index paths that updateRows renumbers.
 */
#include "kit/TableView.h"

#include "kit/Label.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kit {

namespace {
std::string rowCountText(int rows) {
    return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

// Where a surviving row goes: deleted rows (old numbering) close up, then inserted rows (new
// numbering) open gaps. std::nullopt for a deleted row.
std::optional<IndexPath> movedRow(const IndexPath& old, const std::set<IndexPath>& deleted,
                                  const std::set<IndexPath>& inserted) {
    // Example: deleting row 1 and inserting row 0 in one section takes old row 3 to 2, then back
    // to 3.
    if (deleted.count(old))
        return std::nullopt;
    int row = old.row;
    for (const auto& gone : deleted)
        if (gone.section == old.section && gone.row < old.row)
            --row;
    for (const auto& added : inserted)
        if (added.section == old.section && added.row <= row)
            ++row;
    return IndexPath{old.section, row};
}
} // namespace

TableView::TableView(Rect frame, Style style) : ScrollView(frame), m_style(style) {
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    // Keeps a typed pointer for table questions and passes the same object on as the scroll
    // delegate.
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setTableHeaderView(ViewPtr view) {
    replaceHeldSubview(m_tableHeaderView, std::move(view));
    // The header view's own frame height sets where the sections start; once loaded, the content
    // size and tiles follow at once.
    m_layout.setTableHeaderHeight(m_tableHeaderView ? m_tableHeaderView->frame().height : 0);
    if (m_loaded) {
        setContentSize({bounds().width, m_layout.contentHeight()});
        tile();
    }
}

void TableView::setTableFooterView(ViewPtr view) {
    replaceHeldSubview(m_tableFooterView, std::move(view));
    m_layout.setTableFooterHeight(m_tableFooterView ? m_tableFooterView->frame().height : 0);
    if (m_loaded) {
        setContentSize({bounds().width, m_layout.contentHeight()});
        tile();
    }
}

void TableView::ensureLoaded() {
    // Without a data source nothing loads and the table stays empty.
    if (!m_loaded && m_dataSource)
        reloadData();
}

std::vector<int> TableView::askRowCounts() {
    if (!m_dataSource)
        return {};
    const int sections = m_dataSource->numberOfSections(*this);
    // Negative counts throw before any state changes.
    if (sections < 0)
        throw TableViewError("TableView: the data source reports " + std::to_string(sections) + " sections");
    std::vector<int> counts;
    for (int section = 0; section < sections; ++section) {
        const int rows = m_dataSource->numberOfRows(*this, section);
        if (rows < 0)
            throw TableViewError("TableView: the data source reports " + std::to_string(rows) +
                                 " rows in section " + std::to_string(section));
        counts.push_back(rows);
    }
    return counts;
}

double TableView::askHeaderHeight(int section) {
    // Precedence: the delegate's height (negatives become 0), then the table's section header
    // height, then a titled header's fixed height, then the grouped gap or nothing.
    if (m_delegate)
        if (auto height = m_delegate->heightForHeader(*this, section))
            return std::max(0.0, *height);
    if (m_sectionHeaderHeight)
        return *m_sectionHeaderHeight;
    if (m_dataSource->titleForHeader(*this, section))
        return kTitledSectionHeight;
    return m_style == Style::Grouped ? kGroupedSectionGap : 0;
}

double TableView::askFooterHeight(int section) {
    // Same precedence as headers, using the footer questions.
    if (m_delegate)
        if (auto height = m_delegate->heightForFooter(*this, section))
            return std::max(0.0, *height);
    if (m_sectionFooterHeight)
        return *m_sectionFooterHeight;
    if (m_dataSource->titleForFooter(*this, section))
        return kTitledSectionHeight;
    return m_style == Style::Grouped ? kGroupedSectionGap : 0;
}

TableLayout::Section TableView::askSection(int section, int rows) {
    TableLayout::Section heights;
    heights.headerHeight = askHeaderHeight(section);
    heights.rowHeights.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        std::optional<double> height;
        if (m_delegate)
            height = m_delegate->heightForRow(*this, {section, row});
        // Each row asks the delegate; without an answer it takes the table's row height, and
        // negative heights become 0.
        heights.rowHeights.push_back(std::max(0.0, height.value_or(m_rowHeight)));
    }
    heights.footerHeight = askFooterHeight(section);
    return heights;
}

void TableView::applyLayout(const std::vector<int>& rowCounts) {
    std::vector<TableLayout::Section> sections;
    sections.reserve(rowCounts.size());
    for (std::size_t section = 0; section < rowCounts.size(); ++section)
        sections.push_back(askSection(static_cast<int>(section), rowCounts[section]));
    m_layout.setSections(std::move(sections));
    setContentSize({bounds().width, m_layout.contentHeight()});
    // Content that shrank below the view pulls the offset back; a pulled-down offset stays.
    const Point offset = contentOffset();
    const double lowest = maximumContentOffset().y;
    if (offset.y > lowest)
        setContentOffset({offset.x, lowest});
}

void TableView::reloadData() {
    auto keepAlive = weak_from_this().lock();
    // Counts are asked first, so a data source that throws leaves the visible cells and views
    // untouched.
    const std::vector<int> counts = askRowCounts();
    hideDeleteConfirmation();
    m_selected.reset();
    // Every cell goes to the reuse queue and every section view leaves, so tile rebuilds
    // everything from the new layout.
    for (auto& [indexPath, cell] : m_visibleCells)
        enqueue(cell);
    m_visibleCells.clear();
    for (auto* views : {&m_headerViews, &m_footerViews}) {
        for (auto& [section, view] : *views)
            view->removeFromSuperview();
        views->clear();
    }
    // Set before tile, which returns early while the table is not loaded.
    m_loaded = true;
    applyLayout(counts);
    tile();
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths) {
    // Insertions, deletions and section reloads all go through updateRows.
    updateRows({{}, {indexPaths.begin(), indexPaths.end()}, {}});
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths) {
    updateRows({{indexPaths.begin(), indexPaths.end()}, {}, {}});
}

void TableView::reloadSections(const std::vector<int>& sections) {
    updateRows({{}, {}, {sections.begin(), sections.end()}});
}

void TableView::failUpdate(const std::string& message) {
    // Reloads before throwing, so the table matches the data source again even though the update
    // is refused.
    reloadData();
    throw TableViewError(message);
}

void TableView::checkUpdate(const RowUpdate& update, const std::vector<int>& counts) {
    // Deleted rows are checked against the old layout; inserted rows are checked against the new
    // counts at the end.
    for (const auto& row : update.deleted)
        if (!m_layout.contains(row))
            failUpdate("TableView::deleteRows: row " + row.describe() + " does not exist");
    const int sections = m_layout.numberOfSections();
    for (int section : update.reloaded)
        if (section < 0 || section >= sections)
            failUpdate("TableView::reloadSections: section " + std::to_string(section) + " does not exist");
    // These calls can only reload sections, never add or remove them.
    if (static_cast<int>(counts.size()) != sections)
        failUpdate("Invalid update: the data source reports " + std::to_string(counts.size()) +
                   " sections where the table has " + std::to_string(sections) +
                   "; rows are inserted and deleted only within existing sections");
    for (int section = 0; section < sections; ++section) {
        if (update.reloaded.count(section))
            continue;
        const auto inSection = [section](const IndexPath& row) { return row.section == section; };
        const auto removed = std::count_if(update.deleted.begin(), update.deleted.end(), inSection);
        const auto added = std::count_if(update.inserted.begin(), update.inserted.end(), inSection);
        const int before = m_layout.numberOfRows(section);
        const int after = counts[static_cast<std::size_t>(section)];
        // Example: 5 rows before, with 2 deleted and 1 inserted, needs the data source to report
        // 4. Reloaded sections skip this check.
        if (after != before - removed + added)
            failUpdate("Invalid update: invalid number of rows in section " + std::to_string(section) +
                       ". The data source reports " + rowCountText(after) +
                       " after the update, the table had " + rowCountText(before) + " before it, with " +
                       std::to_string(added) + " inserted and " + std::to_string(removed) + " deleted");
    }
    for (const auto& row : update.inserted)
        if (row.section < 0 || row.section >= sections || row.row < 0 ||
            row.row >= counts[static_cast<std::size_t>(row.section)])
            failUpdate("TableView::insertRows: row " + row.describe() + " lies outside the new rows");
}

void TableView::updateRows(const RowUpdate& update) {
    auto keepAlive = weak_from_this().lock();
    // Before the first load there are no rows to move, so a full reload takes the new data as it
    // is.
    if (!m_loaded) {
        reloadData();
        return;
    }
    const std::vector<int> counts = askRowCounts();
    // On failure it reloads and throws, so nothing below runs.
    checkUpdate(update, counts);

    hideDeleteConfirmation();
    const auto moveRow = [&update](const IndexPath& old) -> std::optional<IndexPath> {
        // Rows of reloaded sections lose their cell and any selection, as deleted rows do.
        if (update.reloaded.count(old.section))
            return std::nullopt;
        return movedRow(old, update.deleted, update.inserted);
    };
    std::map<IndexPath, TableViewCellPtr> moved;
    for (auto& [old, cell] : m_visibleCells) {
        if (auto now = moveRow(old)) {
            // A surviving cell keeps its view and is only renumbered; tile reframes it rather than
            // asking the data source again.
            cell->m_indexPath = now;
            moved[*now] = cell;
        } else {
            enqueue(cell);
        }
    }
    m_visibleCells = std::move(moved);
    if (m_selected)
        m_selected = moveRow(*m_selected);
    // Section views of reloaded sections are dropped so tile asks for fresh ones; other sections
    // keep theirs.
    for (int section : update.reloaded)
        for (auto* views : {&m_headerViews, &m_footerViews})
            if (auto it = views->find(section); it != views->end()) {
                it->second->removeFromSuperview();
                views->erase(it);
            }
    applyLayout(counts);
    tile();
}

TableViewCellPtr TableView::dequeueReusableCell(const std::string& identifier) {
    auto it = m_reusableCells.find(identifier);
    // Returns nullptr when no cell with that identifier waits.
    if (it == m_reusableCells.end() || it->second.empty())
        return nullptr;
    TableViewCellPtr cell = it->second.back();
    it->second.pop_back();
    // The most recently queued cell comes out first, and prepareForReuse runs before it is handed
    // back.
    cell->prepareForReuse();
    return cell;
}

void TableView::enqueue(const TableViewCellPtr& cell) {
    cell->removeFromSuperview();
    cell->m_indexPath.reset();
    cell->setSelected(false);
    // A cell without a reuse identifier is only detached and never offered again.
    if (!cell->reuseIdentifier().empty())
        m_reusableCells[cell->reuseIdentifier()].push_back(cell);
}

void TableView::tile() {
    // Does nothing until the first load; reloadData tiles once loaded.
    if (!m_loaded)
        return;
    const Rect visible = bounds();
    // Only rows with some height inside the bounds get cells.
    const std::vector<IndexPath> rows = m_layout.rowsBetween(visible.minY(), visible.maxY());
    const std::set<IndexPath> wanted(rows.begin(), rows.end());
    // Cells whose rows left the bounds are queued first, so cellForRow below can dequeue them for
    // newly visible rows.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = m_visibleCells.erase(it);
    }
    for (const auto& indexPath : rows) {
        auto shown = m_visibleCells.find(indexPath);
        if (shown != m_visibleCells.end()) {
            // Kept cells are reframed because rows above them may have changed height.
            shown->second->setFrame(rectForRow(indexPath));
            continue;
        }
        TableViewCellPtr cell = m_dataSource->cellForRow(*this, indexPath);
        if (!cell)
            throw TableViewError("TableView: the data source gave no cell for row " + indexPath.describe());
        // A data source that keeps its own cells may hand back one that waits in the queue.
        auto& queue = m_reusableCells[cell->reuseIdentifier()];
        queue.erase(std::remove(queue.begin(), queue.end(), cell), queue.end());
        cell->m_indexPath = indexPath;
        // A cell that comes back into view shows the stored selection.
        cell->setSelected(m_selected == indexPath);
        cell->setFrame(rectForRow(indexPath));
        addSubview(cell);
        m_visibleCells[indexPath] = cell;
    }
    tileSectionViews(visible.minY(), visible.maxY());
    arrangeSubviews();
}

Rect TableView::sectionViewRect(int section, bool header) const {
    const double width = bounds().width;
    if (!header)
        return {0, m_layout.footerTop(section), width, m_layout.footerHeight(section)};
    const double height = m_layout.headerHeight(section);
    double top = m_layout.headerTop(section);
    if (m_style == Style::Plain) {
        // A plain table keeps the header of the section in view pinned to its top edge until the
        // section's end pushes it up.
        const double sectionEnd = m_layout.footerTop(section) + m_layout.footerHeight(section);
        // Example: a header 28 tall at 100, in a section ending at 400. Offset 250 pins it at 250;
        // offset 390 puts it at 372, pushed up by the section's end; offset 50 leaves it at 100.
        top = std::max(top, std::min(contentOffset().y, sectionEnd - height));
    }
    return {0, top, width, height};
}

void TableView::tileSectionViews(double top, double bottom) {
    const Rect visible{0, top, bounds().width, bottom - top};
    const std::vector<int> sections = m_layout.sectionsBetween(top, bottom);
    for (bool header : {true, false}) {
        auto& views = header ? m_headerViews : m_footerViews;
        std::map<int, ViewPtr> kept;
        for (int section : sections) {
            const Rect rect = sectionViewRect(section, header);
            // Zero-height and off-screen header and footer views are not shown, and are removed
            // below.
            if (rect.height <= 0 || !rect.intersects(visible))
                continue;
            auto it = views.find(section);
            // Existing views are reused; new ones are made only when a section view first appears.
            ViewPtr view = it != views.end() ? it->second : makeSectionView(section, header);
            if (!view)
                continue;
            view->setFrame(rect);
            if (view->superview() != this)
                addSubview(view);
            kept[section] = view;
        }
        // Views no longer in range leave the table, and the map keeps only those shown.
        for (auto& [section, view] : views)
            if (!kept.count(section))
                view->removeFromSuperview();
        views = std::move(kept);
    }
}

ViewPtr TableView::makeSectionView(int section, bool header) {
    // A delegate's view comes first. Otherwise a data source title gets a label view, and no title
    // means no view.
    if (m_delegate)
        if (ViewPtr view = header ? m_delegate->viewForHeader(*this, section)
                                  : m_delegate->viewForFooter(*this, section))
            return view;
    if (!m_dataSource)
        return nullptr;
    const auto title =
        header ? m_dataSource->titleForHeader(*this, section) : m_dataSource->titleForFooter(*this, section);
    if (!title)
        return nullptr;
    auto view = std::make_shared<View>();
    const Rect rect = sectionViewRect(section, header);
    view->setFrame(rect);
    // The label is inset by the cell margin on both sides and never gets a width below zero.
    auto label = std::make_shared<Label>(
        Rect{TableViewCell::kMargin, 0, std::max(0.0, rect.width - 2 * TableViewCell::kMargin), rect.height},
        *title);
    if (m_style == Style::Plain) {
        view->setBackgroundColor(Color::rgb(247, 247, 247));
        label->setFont(Font::boldSystemFont(14));
    } else {
        label->setFont(Font::systemFont(header ? 14 : 13));
        label->setTextColor(Color::rgb(109, 109, 114));
    }
    view->addSubview(label);
    return view;
}

// Each call brings a view to the front, so the order sets stacking: table header lowest, then
// cells, footers and section headers, with the table footer on top. Pinned headers therefore draw
// over rows.
void TableView::arrangeSubviews() {
    if (m_tableHeaderView) {
        m_tableHeaderView->setFrame({0, 0, bounds().width, m_tableHeaderView->frame().height});
        bringSubviewToFront(m_tableHeaderView);
    }
    for (auto& [indexPath, cell] : m_visibleCells)
        bringSubviewToFront(cell);
    for (auto* views : {&m_footerViews, &m_headerViews})
        for (auto& [section, view] : *views)
            bringSubviewToFront(view);
    if (m_tableFooterView) {
        // The table footer sits after the last section, at tableFooterTop.
        m_tableFooterView->setFrame(
            {0, m_layout.tableFooterTop(), bounds().width, m_tableFooterView->frame().height});
        bringSubviewToFront(m_tableFooterView);
    }
}

void TableView::requireRow(const IndexPath& indexPath, const char* operation) {
    // Loads on demand, so callers can ask before the first layout; a missing row throws
    // TableViewError naming the operation.
    ensureLoaded();
    if (!m_layout.contains(indexPath))
        throw TableViewError(std::string("TableView::") + operation + ": row " + indexPath.describe() +
                             " does not exist");
}

int TableView::numberOfSections() {
    ensureLoaded();
    return m_layout.numberOfSections();
}

int TableView::numberOfRows(int section) {
    ensureLoaded();
    return m_layout.numberOfRows(section);
}

Rect TableView::rectForRow(const IndexPath& indexPath) {
    requireRow(indexPath, "rectForRow");
    return {0, m_layout.rowTop(indexPath), bounds().width, m_layout.rowHeight(indexPath)};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureLoaded();
    // Points to the left or right of the table hit no row.
    if (point.x < 0 || point.x >= bounds().width)
        return std::nullopt;
    return m_layout.rowAt(point.y);
}

TableViewCellPtr TableView::cellForRow(const IndexPath& indexPath) const {
    // Only cells now on screen are returned; off-screen rows give nullptr.
    auto it = m_visibleCells.find(indexPath);
    return it == m_visibleCells.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [indexPath, shown] : m_visibleCells)
        if (shown.get() == &cell)
            return indexPath;
    return std::nullopt;
}

std::vector<TableViewCellPtr> TableView::visibleCells() const {
    std::vector<TableViewCellPtr> cells;
    for (const auto& [indexPath, cell] : m_visibleCells)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> rows;
    for (const auto& [indexPath, cell] : m_visibleCells)
        rows.push_back(indexPath);
    return rows;
}

ViewPtr TableView::headerView(int section) const {
    auto it = m_headerViews.find(section);
    return it == m_headerViews.end() ? nullptr : it->second;
}

ViewPtr TableView::footerView(int section) const {
    auto it = m_footerViews.find(section);
    return it == m_footerViews.end() ? nullptr : it->second;
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    const Rect row = rectForRow(indexPath);
    const double visible = bounds().height;
    double top = contentOffset().y;
    switch (position) {
    case ScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    case ScrollPosition::Top:
        top = row.y;
        break;
    case ScrollPosition::Middle:
        // Example: a row at 400, 44 tall, in a 300-tall view gives 422 - 150 = 272; the result is
        // then clamped into the scrollable range.
        top = row.midY() - visible / 2;
        break;
    case ScrollPosition::Bottom:
        top = row.maxY() - visible;
        break;
    }
    top = std::clamp(top, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, top}, animated);
}

void TableView::selectRow(const IndexPath& indexPath) {
    auto keepAlive = weak_from_this().lock();
    requireRow(indexPath, "selectRow");
    // A tap while a delete confirmation shows only dismisses it and selects nothing.
    if (m_deleteConfirmation) {
        hideDeleteConfirmation();
        return;
    }
    if (!m_allowsSelection)
        return;
    std::optional<IndexPath> target = indexPath;
    if (m_delegate)
        target = m_delegate->willSelectRow(*this, indexPath);
    if (!target)
        return;
    requireRow(*target, "selectRow (the row willSelectRow chose)");
    // Selecting the already selected row skips the deselect step, but didSelectRow still runs.
    if (m_selected && *m_selected != *target) {
        const IndexPath previous = *m_selected;
        deselectRow(previous);
        if (m_delegate)
            m_delegate->didDeselectRow(*this, previous);
    }
    m_selected = target;
    if (auto cell = cellForRow(*target))
        cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRow(*this, *target);
}

void TableView::deselectRow(const IndexPath& indexPath) {
    // Only the selected row can be deselected; this path makes no delegate call.
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (auto cell = cellForRow(indexPath))
        cell->setSelected(false);
}

bool TableView::swipeToDelete(const IndexPath& indexPath) {
    requireRow(indexPath, "swipeToDelete");
    auto cell = cellForRow(indexPath);
    // Only a visible row that the data source allows to be edited can show a delete confirmation.
    if (!cell || !m_dataSource->canEditRow(*this, indexPath))
        return false;
    hideDeleteConfirmation();
    m_deleteConfirmation = indexPath;
    // Captures a weak reference, so the cell's confirmation does not keep the table alive.
    std::weak_ptr<View> weakSelf = weak_from_this();
    cell->showDeleteConfirmation([weakSelf] {
        if (auto self = weakSelf.lock())
            static_cast<TableView&>(*self).tapDeleteConfirmation();
    });
    return true;
}

bool TableView::tapDeleteConfirmation() {
    if (!m_deleteConfirmation)
        return false;
    auto keepAlive = weak_from_this().lock();
    const IndexPath indexPath = *m_deleteConfirmation;
    // The confirmation is hidden before committing, so the data source's response starts from a
    // table with none showing.
    hideDeleteConfirmation();
    m_dataSource->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, indexPath);
    return true;
}

void TableView::hideDeleteConfirmation() {
    if (!m_deleteConfirmation)
        return;
    if (auto cell = cellForRow(*m_deleteConfirmation))
        cell->hideDeleteConfirmation();
    m_deleteConfirmation.reset();
}

void TableView::setFrame(Rect frame) {
    ScrollView::setFrame(frame);
    if (!m_loaded)
        return;
    // The content width follows the new frame, and tiling runs again because the visible range may
    // have changed.
    setContentSize({frame.width, m_layout.contentHeight()});
    tile();
}

void TableView::layoutSubviews() {
    // The first layout pass loads the data when a data source is set.
    ensureLoaded();
}

void TableView::contentOffsetDidChange() {
    // Any scroll dismisses a showing delete confirmation and re-tiles.
    hideDeleteConfirmation();
    tile();
}

void TableView::describeDetails(std::vector<std::string>& details) const {
    details.push_back(m_style == Style::Plain ? "plain" : "grouped");
    int rows = 0;
    for (int section = 0; section < m_layout.numberOfSections(); ++section)
        rows += m_layout.numberOfRows(section);
    const int sections = m_layout.numberOfSections();
    details.push_back(std::to_string(sections) + (sections == 1 ? " section" : " sections"));
    details.push_back(rowCountText(rows));
    ScrollView::describeDetails(details);
}

void TableView::touchesBegan(const TouchEvent& event) {
    m_touchStart = event.location;
    // The start stays in root coordinates for the differences taken at lift; the row lookup uses
    // the table's own coordinates.
    m_touchedRow = indexPathForRowAtPoint(rootView()->convertPoint(event.location, this));
}

void TableView::touchesEnded(const TouchEvent& event) {
    // Cleared at once, so a lift whose touch did not start on a row does nothing.
    const auto touched = std::exchange(m_touchedRow, std::nullopt);
    if (!touched)
        return;
    auto keepAlive = weak_from_this().lock();
    const double across = event.location.x - m_touchStart.x;
    // A leftward move of at least kMinimumDistance that is more horizontal than vertical is a
    // swipe to delete: -60 across with 20 down qualifies.
    if (-across >= SwipeGestureRecognizer::kMinimumDistance &&
        -across > std::abs(event.location.y - m_touchStart.y)) {
        if (swipeToDelete(*touched))
            TouchTrace::note("swiped left over row " + touched->describe() + " of " + describe());
        return;
    }
    const bool tapped =
        std::hypot(across, event.location.y - m_touchStart.y) <= GestureRecognizer::kAllowableMovement;
    // A tap must stay within the allowed movement and lift on the same row it started on.
    if (!tapped || indexPathForRowAtPoint(rootView()->convertPoint(event.location, this)) != touched)
        return;
    TouchTrace::note("tapped row " + touched->describe() + " of " + describe());
    selectRow(*touched);
}

} // namespace kit
