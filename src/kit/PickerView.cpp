/*
 * Keeps one Component record per wheel, filled lazily: the first query or layout that reaches
 * ensureLoaded asks the data source and delegate through reloadAllComponents, which sizes the
 * columns (placeComponents) and then fills each wheel with the rows that fit (showRows). Every
 * public per-component query passes through component(), which loads first and throws out_of_range
 * on a bad index, while the const drawing accessors read the state as last loaded. A touch starts
 * a WheelTurn on the wheel under it, and moves set that wheel's shift and show its rows again. A
 * lift either settles the turn or takes a tap on one row, and restOn reports the change to the
 * delegate at once or when the coast timer ends. selectRow drops a pending report; a new touch
 * delivers it early.
 */
#include "kit/PickerView.h"

#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace kit {

namespace {
// The text a row view shows: its own or its first label's, depth first.
const Label* firstLabel(const View& view) {
    if (const auto* label = dynamic_cast<const Label*>(&view))
        return label;
    // Subviews are searched in order, each fully before the next, so a deep label in an earlier
    // subview wins over a shallow one in a later subview.
    for (const auto& subview : view.subviews())
        if (const Label* label = firstLabel(*subview))
            return label;
    return nullptr;
}

// A zero count is allowed and gives no wheels or an empty wheel; only a negative one throws.
int checkedCount(int count, const std::string& what) {
    if (count < 0)
        throw std::logic_error("PickerView: the data source reports " + std::to_string(count) + " " + what);
    return count;
}
} // namespace

PickerView::PickerView(Rect frame) : View(frame) {
    // Rows turning past the wheel's edges are not seen.
    setClipsToBounds(true);
}

// Loads at most once, and only once a data source is set; until then there are no components, so
// component() throws for every index.
void PickerView::ensureLoaded() {
    if (!m_loaded && m_dataSource)
        reloadAllComponents();
}

PickerView::Component& PickerView::component(int index, const char* operation) {
    ensureLoaded();
    if (index < 0 || index >= static_cast<int>(m_components.size()))
        throw std::out_of_range(std::string("PickerView::") + operation + ": component " +
                                std::to_string(index) + " does not exist (" +
                                std::to_string(m_components.size()) + " components)");
    return m_components[static_cast<std::size_t>(index)];
}

// Without a data source this reloads to zero components. Old row views are detached before the
// resize, which drops components past the new count; surviving Component records keep their
// selection and shift.
void PickerView::reloadAllComponents() {
    const int count = m_dataSource ? checkedCount(m_dataSource->numberOfComponents(*this), "components") : 0;
    for (auto& old : m_components)
        for (auto& row : old.visible)
            if (row.view)
                row.view->removeFromSuperview();
    m_components.resize(static_cast<std::size_t>(count));
    // Set before asking, so a data source or delegate method that queries the picker back does not
    // start a second load through ensureLoaded.
    m_loaded = true;
    for (int index = 0; index < count; ++index) {
        m_components[static_cast<std::size_t>(index)].visible.clear();
        askComponent(index);
    }
    // Every column is placed before any rows are shown, because a row's frame needs its
    // component's x.
    placeComponents();
    for (int index = 0; index < count; ++index)
        showRows(index);
}

// askedWidth stays optional here, and placeComponents turns a missing width into an equal share.
// The old selection is clamped into the new rows: 5 with 3 rows becomes 2, and a new wheel's -1
// becomes 0; an empty wheel gets -1.
void PickerView::askComponent(int index) {
    Component& wheel = m_components[static_cast<std::size_t>(index)];
    wheel.rows =
        checkedCount(m_dataSource->numberOfRows(*this, index), "rows in component " + std::to_string(index));
    wheel.askedWidth = m_delegate ? m_delegate->widthForComponent(*this, index) : std::nullopt;
    std::optional<double> rowHeight =
        m_delegate ? m_delegate->rowHeightForComponent(*this, index) : std::nullopt;
    wheel.rowHeight = rowHeight.value_or(kDefaultRowHeight);
    wheel.selected = wheel.rows == 0 ? -1 : std::clamp(wheel.selected, 0, wheel.rows - 1);
}

// Width and row height stay as they were and the columns are not placed again. Visible rows are
// cleared after their views are detached, so showRows asks for every row again and offers none of
// the old views for reuse.
void PickerView::reloadComponent(int index) {
    Component& wheel = component(index, "reloadComponent");
    wheel.rows =
        checkedCount(m_dataSource->numberOfRows(*this, index), "rows in component " + std::to_string(index));
    wheel.selected = wheel.rows == 0 ? -1 : std::clamp(wheel.selected, 0, wheel.rows - 1);
    for (auto& row : wheel.visible)
        if (row.view)
            row.view->removeFromSuperview();
    wheel.visible.clear();
    showRows(index);
}

// Components without an asked width split what the spacing leaves equally, counting every
// component in the split, and the whole set of columns is centred.
void PickerView::placeComponents() {
    const double count = static_cast<double>(m_components.size());
    const double spacing = count > 1 ? kComponentSpacing * (count - 1) : 0;
    const double share = count > 0 ? std::max(0.0, bounds().width - spacing) / count : 0;
    double total = spacing;
    for (auto& wheel : m_components) {
        wheel.width = wheel.askedWidth.value_or(share);
        total += wheel.width;
    }
    // Example: width 320 with 3 components gives spacing 10, each share about 103.3 and x 0. If
    // one asks for 50, the total is about 266.7 and the first column starts at about 26.7.
    double x = (bounds().width - total) / 2;
    m_componentX.clear();
    for (const auto& wheel : m_components) {
        m_componentX.push_back(x);
        x += wheel.width + kComponentSpacing;
    }
}

// Shows the rows that lie in the picker's height, around the selected one as a finger may have moved them,
// asking only for rows that were not shown already; views of rows that scrolled away are offered back
// for reuse.
void PickerView::showRows(int index) {
    Component& wheel = m_components[static_cast<std::size_t>(index)];
    const double height = bounds().height;
    // The resting top of the selected row, which centres it in the picker's height.
    const double middle = height / 2 - wheel.rowHeight / 2;
    int first = 0;
    int last = -1;
    // A wheel with no selection, or a row height of zero or less, shows nothing: first 0 and last
    // -1 leave the loops below empty.
    if (wheel.selected >= 0 && wheel.rowHeight > 0) {
        const double above = (middle + wheel.shift + wheel.rowHeight) / wheel.rowHeight;
        const double below = (height - middle - wheel.shift) / wheel.rowHeight;
        // Example: height 200, row height 32, shift 0 and row 10 selected give middle 84 and above
        // = below = 3.625, so rows 7 to 13 show. Row 7 spans -12 to 20, row 13 spans 180 to 212,
        // and row 14 would start below the picker.
        first = std::max(0, static_cast<int>(std::floor(wheel.selected - above)) + 1);
        last = std::min(wheel.rows - 1, static_cast<int>(std::ceil(wheel.selected + below)) - 1);
    }

    std::vector<ViewPtr> reusable;
    std::vector<Row> kept;
    // Rows still in range keep their view or title untouched. Views of rows leaving the range are
    // detached and pooled; the last one pooled is offered first.
    for (auto& row : wheel.visible) {
        if (row.row >= first && row.row <= last) {
            kept.push_back(std::move(row));
        } else if (row.view) {
            row.view->removeFromSuperview();
            reusable.push_back(row.view);
        }
    }
    std::vector<Row> shown;
    for (int r = first; r <= last; ++r) {
        auto it = std::find_if(kept.begin(), kept.end(), [r](const Row& row) { return row.row == r; });
        if (it != kept.end()) {
            shown.push_back(std::move(*it));
            continue;
        }
        // A row newly in range asks the delegate for a view, offering a pooled one, and asks for a
        // title only when no view comes back. Without a delegate the row has neither.
        Row row{r, std::nullopt, nullptr};
        if (m_delegate) {
            ViewPtr reuse = reusable.empty() ? nullptr : reusable.back();
            row.view = m_delegate->viewForRow(*this, r, index, reuse);
            // The offered view leaves the pool only if the delegate returned it; otherwise it
            // stays there for the next new row.
            if (row.view && row.view == reuse)
                reusable.pop_back();
            if (!row.view)
                row.title = m_delegate->titleForRow(*this, r, index);
        }
        shown.push_back(std::move(row));
    }
    wheel.visible = std::move(shown);
    // Every shown view, kept or new, gets its frame again because the selection or shift may have
    // moved it. Pooled views that no row took stay detached.
    for (const auto& row : wheel.visible)
        if (row.view) {
            row.view->setFrame(rectForRow(row.row, index));
            if (row.view->superview() != this)
                addSubview(row.view);
        }
}

int PickerView::numberOfComponents() {
    ensureLoaded();
    return static_cast<int>(m_components.size());
}

int PickerView::numberOfRows(int index) {
    return component(index, "numberOfRows").rows;
}

Size PickerView::rowSize(int index) {
    const Component& wheel = component(index, "rowSize");
    return {wheel.width, wheel.rowHeight};
}

int PickerView::selectedRow(int index) {
    return component(index, "selectedRow").selected;
}

// The program's choice stops a coasting wheel where it is told, and nobody hears of the coast.
void PickerView::selectRow(int row, int index, bool /*animated*/) {
    Component& wheel = component(index, "selectRow");
    m_coast.cancel();
    m_coastEnd = nullptr;
    // An empty wheel keeps -1 and ignores the row, though any coast has already been stopped and
    // its report dropped.
    if (wheel.rows == 0)
        return;
    // Out-of-range rows are held in: -3 becomes 0, and 99 with 10 rows becomes 9.
    wheel.selected = std::clamp(row, 0, wheel.rows - 1);
    showRows(index);
}

const std::vector<PickerView::Row>& PickerView::visibleRows(int index) {
    return component(index, "visibleRows").visible;
}

Rect PickerView::rectForRow(int row, int index) {
    // Called only to load and check the index. The rectangle includes the shift, so it follows a
    // turning finger.
    component(index, "rectForRow");
    return shownRowRect(row, index);
}

const std::vector<PickerView::Row>& PickerView::shownRows(int index) const {
    // Uses at() rather than component(), so it never loads; a bad index throws std::out_of_range
    // from the vector.
    return m_components.at(static_cast<std::size_t>(index)).visible;
}

Rect PickerView::columnRect(int index) {
    const Component& wheel = component(index, "columnRect");
    return {m_componentX[static_cast<std::size_t>(index)], 0, wheel.width, bounds().height};
}

// A row lies whole row heights from the selected row's resting slot, plus the shift. Row 12 with
// row 10 selected, height 32 and shift 5 lies 69 below the slot.
Rect PickerView::shownRowRect(int row, int index) const {
    const Component& wheel = m_components.at(static_cast<std::size_t>(index));
    const double middle = bounds().height / 2 - wheel.rowHeight / 2;
    return {m_componentX[static_cast<std::size_t>(index)],
            middle + (row - wheel.selected) * wheel.rowHeight + wheel.shift, wheel.width, wheel.rowHeight};
}

// The resting slot, which ignores any shift under a finger.
Rect PickerView::selectedRowRect(int index) const {
    const Component& wheel = m_components.at(static_cast<std::size_t>(index));
    if (wheel.selected < 0)
        return {};
    return {m_componentX[static_cast<std::size_t>(index)], bounds().height / 2 - wheel.rowHeight / 2,
            wheel.width, wheel.rowHeight};
}

// Before the first load nothing is placed. After it, a new size centres the columns again and
// works out anew which rows fit.
void PickerView::setFrame(Rect frame) {
    View::setFrame(frame);
    if (!m_loaded)
        return;
    placeComponents();
    for (int index = 0; index < static_cast<int>(m_components.size()); ++index)
        showRows(index);
}

// Layout only triggers the deferred load; placing is done by the reloads and setFrame.
void PickerView::layoutSubviews() {
    ensureLoaded();
}

// Reads only the visible rows. It gives a quoted title, else the first label of the row's view,
// else the row number, and "-" when the wheel has no rows.
std::string PickerView::selectedText(const Component& wheel) const {
    if (wheel.selected < 0)
        return "-";
    for (const auto& row : wheel.visible) {
        if (row.row != wheel.selected)
            continue;
        if (row.title)
            return quoted(*row.title);
        if (row.view)
            if (const Label* label = firstLabel(*row.view))
                return quoted(label->text());
    }
    return "row " + std::to_string(wheel.selected);
}

void PickerView::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    // Before the first load nothing is added, so describing the picker never reaches the data
    // source.
    if (!m_loaded)
        return;
    std::string selection = "[";
    for (std::size_t index = 0; index < m_components.size(); ++index)
        selection += (index ? " | " : "") + selectedText(m_components[index]);
    details.push_back(selection + "]");
}

// Converts the window location into the picker's coordinates. numberOfComponents, visibleRows and
// rectForRow may load the picker on the way.
std::optional<std::pair<int, int>> PickerView::rowAt(const TouchEvent& event) {
    const Point at = rootView()->convertPoint(event.location, this);
    for (int component = 0; component < numberOfComponents(); ++component)
        for (const Row& row : visibleRows(component))
            if (rectForRow(row.row, component).contains(at))
                return std::pair{component, row.row};
    return std::nullopt;
}

// Columns are half-open on the right, so a point in the spacing between two columns belongs to
// neither.
int PickerView::componentAt(Point point) const {
    if (point.y < 0 || point.y >= bounds().height)
        return -1;
    for (std::size_t index = 0; index < m_components.size(); ++index)
        if (point.x >= m_componentX[index] && point.x < m_componentX[index] + m_components[index].width)
            return static_cast<int>(index);
    return -1;
}

bool PickerView::keepsDrag(Point start, Point translation) const {
    return std::abs(translation.y) > std::abs(translation.x) && componentAt(start) >= 0;
}

void PickerView::touchesBegan(const TouchEvent& event) {
    // Ending a coast first means the delegate hears of the previous rest before this touch changes
    // anything.
    finishCoast();
    // rowAt runs before componentAt because its numberOfComponents call loads the picker, which
    // fills m_components before it is read below.
    m_touchedRow = rowAt(event);
    m_turn.reset();
    const int index = componentAt(rootView()->convertPoint(event.location, this));
    if (index < 0)
        return;
    const Component& wheel = m_components[static_cast<std::size_t>(index)];
    // The limits are the row offsets the wheel can reach from its selection: with 10 rows and row
    // 3 selected, -3 and 6.
    if (wheel.rows > 0)
        m_turn.emplace(index, wheel.rowHeight, -wheel.selected, wheel.rows - 1 - wheel.selected, event);
}

void PickerView::touchesMoved(const TouchEvent& event) {
    if (!m_turn)
        return;
    m_turn->follow(event);
    const auto index = static_cast<std::size_t>(m_turn->wheel());
    // The shift applies only once the turn reports that it is turning. The index check covers
    // components reloaded to fewer during the touch.
    if (!m_turn->isTurning() || index >= m_components.size())
        return;
    m_components[index].shift = m_turn->shift();
    showRows(m_turn->wheel());
}

void PickerView::touchesEnded(const TouchEvent& event) {
    // Turn and touched row are cleared before any delegate call. protector keeps the picker alive
    // until this method returns.
    const auto turn = std::exchange(m_turn, std::nullopt);
    const auto touched = std::exchange(m_touchedRow, std::nullopt);
    auto protector = weak_from_this().lock();
    // A lift counts as a turn when the wheel turned or the finger moved past slop. The target is
    // clamped: with row 8 of 10 selected, a rest of +5 lands on 9.
    if (turn && (turn->isTurning() || event.movedPastSlop)) {
        if (turn->wheel() >= static_cast<int>(m_components.size()))
            return;
        const Component& wheel = m_components[static_cast<std::size_t>(turn->wheel())];
        const WheelTurn::Rest rest = turn->rest(event);
        restOn(turn->wheel(), wheel.selected, std::clamp(wheel.selected + rest.rows, 0, wheel.rows - 1),
               rest.coasts);
        return;
    }
    // Otherwise it is a tap, which selects the row only if the finger lifts over the same shown
    // row it went down on, and never coasts.
    if (!touched || rowAt(event) != touched)
        return;
    const auto [index, row] = *touched;
    restOn(index, selectedRow(index), row, false);
}

// A cancelled turn springs back: the shift returns to 0, the selection stays and the delegate
// hears nothing.
void PickerView::touchesCancelled(const TouchEvent&) {
    const auto turn = std::exchange(m_turn, std::nullopt);
    m_touchedRow.reset();
    if (!turn || turn->wheel() >= static_cast<int>(m_components.size()))
        return;
    m_components[static_cast<std::size_t>(turn->wheel())].shift = 0;
    showRows(turn->wheel());
}

// The wheel moves to its row at once with the shift cleared; a coast only delays the delegate's
// report by WheelTurn::kCoastDuration. TouchTrace notes the outcome and counts a changed row as
// movement.
void PickerView::restOn(int index, int from, int row, bool coasts) {
    Component& wheel = m_components[static_cast<std::size_t>(index)];
    wheel.selected = row;
    wheel.shift = 0;
    showRows(index);
    const std::string where = " of component " + std::to_string(index) + ": " + describe();
    TouchTrace::note(row == from ? "stays on row " + std::to_string(row) + where
                                 : "selected row " + std::to_string(row) + where);
    if (row != from)
        TouchTrace::countMovement();
    if (!coasts) {
        reportRest(index, from);
        return;
    }
    // The pending report keeps `from`, the row before the turn. finishCoast runs it, whether the
    // timer or a new touch calls it, and selectRow drops it.
    m_coastEnd = [this, index, from] { reportRest(index, from); };
    m_coast =
        Runtime::current().loop().schedule(Seconds(WheelTurn::kCoastDuration), [this] { finishCoast(); });
}

void PickerView::finishCoast() {
    m_coast.cancel();
    // The closure is moved out before it runs, so it runs once even if the delegate acts on the
    // picker from inside it.
    if (const auto end = std::exchange(m_coastEnd, nullptr))
        end();
}

// Compares the selection at report time with `from`: the delegate hears only of a changed row, and
// nothing if the components shrank below the index.
void PickerView::reportRest(int index, int from) {
    auto keepAlive = weak_from_this().lock();
    if (index >= static_cast<int>(m_components.size()))
        return;
    const int row = m_components[static_cast<std::size_t>(index)].selected;
    if (row != from && m_delegate)
        m_delegate->didSelectRow(*this, row, index);
}

} // namespace kit
