/*
 * Shows a floating, shadowed list of text choices inside a host view and marks the tapped row. It
 * is its own table's data source and delegate. Its frame comes from the longest choice and the
 * host's bounds each time it is shown. A show counter lets a newer show cancel the removal at the
 * end of an earlier fade-out. Tapped rows are reported through the selected handle, and the list
 * stays up until hidden.
 */
#include "common/SGPopSelectView.h"

#include "kit/Animation.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/TableViewCell.h"
#include "kit/TextMeasurer.h"
#include "kit/TextRange.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kCellIdentifier = "SelectionCell";
// Room beside the text: the cell's margin and the mark.
constexpr double kTextPadding = 30 + 30;
constexpr double kMaxWidthShare = 0.9;
constexpr double kEdgeMargin = 10;
constexpr double kTopMargin = 20;

// The same font is used for drawing rows and for measuring the preferred width, so measured text
// fits the row.
kit::Font listFont() {
    return kit::Font::systemFont(SGPopSelectView::kFontSize);
}

std::shared_ptr<kit::ImageView> selectionMark(bool marked) {
    return std::make_shared<kit::ImageView>(kit::Image::named(marked ? "oval_selected" : "oval_unselected"));
}

// What a row takes from its width besides the text, as the cell lays it out: its margins and the mark.
// More than kTextPadding, which would leave three-character choices cut to one.
double rowChrome() {
    constexpr double probeWidth = 320;
    // The probe is a fresh cell laid out at a known width with a blank text and the unmarked
    // circle. It is built on every call to preferredWidth.
    auto probe = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, kCellIdentifier);
    probe->textLabel().setText(" ");
    probe->setAccessoryView(selectionMark(false));
    probe->setFrame({0, 0, probeWidth, SGPopSelectView::kRowHeight});
    probe->layoutIfNeeded();
    // Whatever the layout takes from the 320-point width besides the label is the chrome.
    return probeWidth - probe->textLabel().frame().width;
}
} // namespace

SGPopSelectView::SGPopSelectView()
    : kit::View(kit::Rect{}),
      m_tableView(std::make_shared<kit::TableView>(kit::Rect{}, kit::TableView::Style::Plain)) {
    setBackgroundColor(kit::Color::gray(1, 0.95));
    setCornerRadius(8);
    // Bounds are not clipped, so the shadow set in layoutSubviews can show outside them.
    setClipsToBounds(false); // the shadow shows outside
    m_tableView->setBackgroundColor(kit::Color::clear());
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    addSubview(m_tableView);
}

// The table gets raw pointers to this list, so they are cleared here in case the table view
// outlives it.
SGPopSelectView::~SGPopSelectView() {
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void SGPopSelectView::setSelections(std::vector<std::string> selections) {
    m_selections = std::move(selections);
    // The mark is cleared because the old index could point past the new list or at a different
    // choice.
    m_selectedIndex = kNoSelection;
    m_tableView->reloadData();
}

// An animated show grows in from 0.95 and fades in; its end state is the same as an unanimated one's.
void SGPopSelectView::showFromView(kit::View& host, kit::Point point, bool /*animated*/) {
    // The new count makes any fade-out still running from an earlier hide leave the list in place.
    ++m_shows;
    removeFromSuperview();
    host.addSubview(shared_from_this());
    setupFrame(host, point);
    // Alpha goes back to 1 in case a fade-out was halfway done when this show came.
    setAlpha(1);
}

void SGPopSelectView::hide(bool animated) {
    // A hide without animation does not change the show count, so a fade already running still
    // ends in its own check.
    if (!animated) {
        removeFromSuperview();
        return;
    }
    const unsigned show = m_shows;
    const std::weak_ptr<kit::View> weakSelf = weak_from_this();
    kit::Animation::animate(
        kAnimationDuration, [this] { setAlpha(0); },
        [weakSelf, show](bool) {
            auto self = std::static_pointer_cast<SGPopSelectView>(weakSelf.lock());
            if (!self || self->m_shows != show)
                return;
            self->setAlpha(1); // the fade's end state goes with the animation
            self->removeFromSuperview();
        });
}

void SGPopSelectView::layoutSubviews() {
    m_tableView->setFrame(bounds());
    // The shadow is reapplied on every layout, with no offset, so it spreads evenly around the
    // rounded box.
    kit::Shadow shadow;
    shadow.color = kit::Color::black();
    shadow.offset = {0, 0};
    shadow.radius = 4;
    shadow.opacity = 0.2;
    setShadow(shadow);
}

double SGPopSelectView::preferredWidth() const {
    std::size_t longest = 0;
    const std::string* widest = nullptr;
    for (const std::string& choice : m_selections) {
        const std::size_t length = kit::utf16Length(choice);
        // Length is counted in UTF-16 units, and ties keep the first choice. The longest choice is
        // not always the widest once drawn.
        if (!widest || length > longest) {
            longest = length;
            widest = &choice;
        }
    }
    const double textWidth =
        widest ? kit::Runtime::current().textMeasurer().sizeOf(*widest, listFont()).width : 0;
    // Whichever is larger of the fixed 60-point padding and the measured row chrome is added.
    return textWidth + std::max(kTextPadding, rowChrome());
}

void SGPopSelectView::setupFrame(const kit::View& host, kit::Point point) {
    const double hostWidth = host.bounds().width;
    const double hostHeight = host.bounds().height;
    // With a host 320 points wide, the list is at most 288 points wide.
    const double width = std::min(preferredWidth(), kMaxWidthShare * hostWidth);

    // The point's offset within one host width and height.
    const double offsetX = point.x - hostWidth * std::floor(point.x / hostWidth);
    double x = point.x;
    // With host width 320, list width 150 and point.x 250, the right edge would be at 400. The
    // result is x = 250 - 250 + 320 - 150 - 10 = 160, which ends 10 points inside the edge.
    if (hostWidth < width + offsetX)
        x = point.x - offsetX + hostWidth - width - kEdgeMargin;

    // Five choices give 150 points of height. Eight would give 240 and are capped at 200, with the
    // rest reached by scrolling.
    const double height = std::min(kRowHeight * static_cast<double>(m_selections.size()), kMaxHeight);
    double y = point.y - height / 2;
    // The top margin takes precedence: the bottom check runs only when the list is not already
    // pushed down to the top margin.
    if (y < kTopMargin) {
        y = kTopMargin;
    } else {
        const double offsetY = point.y - hostHeight * std::floor(point.y / hostHeight);
        // With host height 480, list height 150 and point.y 440, the bottom would reach 515, past
        // 470. The result is y = 480 - 150 - 10 = 320.
        if (height / 2 + offsetY > hostHeight - kEdgeMargin)
            y = point.y - offsetY + hostHeight - height - kEdgeMargin;
    }
    setFrame({x, y, width, height});
}

int SGPopSelectView::numberOfRows(kit::TableView&, int) {
    return static_cast<int>(m_selections.size());
}

std::optional<double> SGPopSelectView::heightForRow(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> SGPopSelectView::cellForRow(kit::TableView& table,
                                                                const kit::IndexPath& indexPath) {
    // Reused cells carry an earlier row's look and mark, so every property is set again below.
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    cell->setBackgroundView(nullptr);
    cell->setBackgroundColor(kit::Color::clear());
    cell->textLabel().setFont(listFont());
    cell->textLabel().setTextColor(kit::Color::black());
    // The row is compared with the 64-bit index. kNoSelection matches no row, so every circle is
    // empty.
    const bool marked = indexPath.row == m_selectedIndex;
    cell->setAccessoryView(selectionMark(marked));
    cell->textLabel().setText(m_selections[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void SGPopSelectView::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    // The shared pointer keeps the list alive through the reload and the handler, even if the
    // handler drops its last reference.
    auto protector = shared_from_this(); // the handler may let go of the list
    m_selectedIndex = indexPath.row;
    // The reload redraws every row, so the mark moves from the old row to the new one.
    table.reloadData();
    // The handler is copied first, so it may replace or clear the list's handler while it runs.
    if (auto handle = m_selectedHandle)
        handle(indexPath.row);
}
