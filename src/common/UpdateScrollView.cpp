/*
 * Builds a grid's items a page at a time through the delegate's InstanceDelegate and sizes the
 * content by the unit, driven by the scroll callbacks it gets as its own scroll delegate. SetParam
 * or AddingArray sets the list and calls ShowData, which builds up to the next multiple of the
 * page count; scrolling into the last built page builds the next one. Once every item is built,
 * scrolling past the end calls AgainDownload, and m_loading keeps another request from going out
 * until ShowData builds again or SetParam resets it.
 */
#include "common/UpdateScrollView.h"

#include "kit/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

UpdateScrollView::UpdateScrollView(kit::Rect frame) : kit::ScrollView(frame) {
    // The grid is its own scroll delegate, so the two scrollView callbacks below are what drive
    // building and asking.
    setDelegate(this);
}

namespace {

// A value that is not an array counts as 0 items, and a larger size is clamped to the int32
// maximum so that it compares with the int32 built count.
std::int32_t countOf(const kit::Json& items) {
    if (!items.is_array())
        return 0;
    return static_cast<std::int32_t>(
        std::min<std::size_t>(items.size(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t UpdateScrollView::itemCount() const {
    return m_items ? countOf(*m_items) : 0;
}

// Guards every division in the layout: showCount 3 and rowCount 4 sideways give 3 / 4 = 0 columns
// a page, so nothing is built or asked.
bool UpdateScrollView::canLayOut() const {
    return m_showCount >= 1 && m_rowCount >= 1 && (m_vertical || columnsPerPage() >= 1);
}

void UpdateScrollView::SetParam(const std::shared_ptr<kit::ViewController>& parent, const kit::Json& items,
                                const std::string& type, kit::Size unit, std::int32_t showCount,
                                std::int32_t rowCount, bool dargKind, std::int32_t maxArrayNum,
                                bool needFooter) {
    // A fresh list: the one held before may be the caller's own (AddingArray), which must stay as it is.
    SetParam(parent, std::make_shared<kit::Json>(items.is_array() ? items : kit::Json::array()), type, unit,
             showCount, rowCount, dargKind, maxArrayNum, needFooter);
}

void UpdateScrollView::SetParam(const std::shared_ptr<kit::ViewController>& parent, ItemList items,
                                const std::string& type, kit::Size unit, std::int32_t showCount,
                                std::int32_t rowCount, bool dargKind, std::int32_t maxArrayNum,
                                bool needFooter) {
    m_parent = parent;
    m_items = items ? std::move(items) : std::make_shared<kit::Json>(kit::Json::array());
    m_type = type;
    m_unit = unit;
    m_vertical = dargKind;
    m_showCount = showCount;
    m_rowCount = rowCount;
    // Forgets what was built, so ShowData starts again from index 0.
    m_builtCount = 0;
    if (needFooter)
        Getheader();
    setPagingEnabled(false);
    setBounces(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    m_loading = false;
    m_maxArrayNum = maxArrayNum;
    ShowData();
}

std::shared_ptr<platform::RefreshHeader> UpdateScrollView::Getheader() {
    if (!m_header) {
        m_header = std::make_shared<platform::RefreshHeader>();
        // weak_from_this is empty unless the grid is owned by a shared_ptr, and then the action
        // does nothing; the weak capture keeps the header's action from holding the grid alive.
        std::weak_ptr<View> weakSelf = weak_from_this();
        m_header->setRefreshingAction([weakSelf, header = m_header.get()] {
            if (auto self = weakSelf.lock())
                static_cast<UpdateScrollView&>(*self).refreshViewBeginRefreshing(*header);
        });
        m_header->attachTo(*this);
    } else if (m_header->superview() != this) {
        // A screen that empties the grid takes the header out with its items; it still follows the
        // scrolling and only needs to be seen again.
        addSubview(m_header);
    }
    return m_header;
}

void UpdateScrollView::AddingArray(ItemList items) {
    m_items = items ? std::move(items) : std::make_shared<kit::Json>(kit::Json::array());
    // While an earlier list was being built, any refresh still running is ended before building
    // goes on from m_builtCount.
    if (m_builtCount > 0)
        cancel();
    ShowData();
}

void UpdateScrollView::ShowData() {
    const auto delegate = m_delegate.lock();
    if (!delegate || !canLayOut() || m_builtCount >= itemCount())
        return;
    // The delegate may hand over a new list while it builds: the items being built stay alive.
    const ItemList items = m_items;
    // The next multiple of the page count: with showCount 10, built 0 gives 10, built 7 gives 10
    // and built 10 gives 20; 64 bits keep the sum from overflowing near the int32 maximum.
    const std::int64_t target = std::int64_t{m_builtCount} + m_showCount - m_builtCount % m_showCount;
    // The bound is read from the held list on each pass, so items the delegate appends to that
    // same list while building are built too, up to the target.
    while (m_builtCount < std::min<std::int64_t>(countOf(*items), target)) {
        // Incremented before the call, so during InstanceDelegate the built count already includes
        // this index.
        const std::int32_t index = m_builtCount++;
        delegate->InstanceDelegate(*this, *items, m_type, m_unit, m_showCount, m_rowCount, index);
    }
    sizeContentForBuiltItems();
    m_loading = false;
}

void UpdateScrollView::sizeContentForBuiltItems() {
    const std::int32_t built = m_builtCount;
    // Whole rows or columns plus one for a page left part-built: vertical, rowCount 2, showCount
    // 10, built 25 and unit height 100 give 25 / 2 + 1 = 13 rows, 1300, plus kMoreRoom 11 while
    // items remain.
    const int partial = built % m_showCount != 0 ? 1 : 0;
    const double more = built < itemCount() ? kMoreRoom : 0;
    if (m_vertical) {
        const double rows = static_cast<double>(built / m_rowCount + partial);
        m_estimate = kit::Size{m_unit.width, std::trunc(rows * m_unit.height) + more};
    } else {
        const double columns = static_cast<double>(built / columnsPerPage() + partial);
        m_estimate = kit::Size{std::trunc(columns * m_unit.width) + more, m_unit.height};
    }
    setContentSize(*m_estimate);
}

void UpdateScrollView::scrollViewDidScroll(kit::ScrollView&) {
    if (!canLayOut())
        return;
    if (m_builtCount < itemCount()) {
        // The next page is built once the user scrolls into the last built one.
        const double builtLines = static_cast<double>(m_builtCount / m_rowCount);
        const double linesPerPage = static_cast<double>(m_showCount / m_rowCount);
        const bool intoLastPage =
            m_vertical ? contentOffset().y > builtLines * m_unit.height - linesPerPage * m_unit.height
                       : contentOffset().x > builtLines * m_unit.width - m_unit.width * linesPerPage;
        if (intoLastPage)
            ShowData();
        // Asking for more waits for a later scroll, even when this one built the last items.
        return;
    }
    askForMoreWhenAtEnd();
}

void UpdateScrollView::askForMoreWhenAtEnd() {
    const std::int32_t count = itemCount();
    // Stops at maxArrayNum items and while a request is outstanding.
    if (count >= m_maxArrayNum || m_loading)
        return;
    // A vertical grid asks for more only while a pull-down refresh runs.
    const bool pastEnd = m_vertical
                             ? contentOffset().y > contentSize().height - frame().height && m_refreshing
                             : contentOffset().x > contentSize().width - frame().width;
    // Sideways, past the end means an offset beyond the content width minus the frame width, which
    // the bounce lets the user reach.
    if (!pastEnd)
        return;
    const auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    // Set before the call: further scrolling asks nothing until ShowData builds again or SetParam
    // resets the flag.
    m_loading = true;
    delegate->AgainDownload(count);
}

void UpdateScrollView::scrollViewDidEndDecelerating(kit::ScrollView&) {
    const auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    const double width = frame().width;
    const double offset = contentOffset().x;
    // The page index comes from the horizontal offset: width 320 and offset 700 give page 2; a
    // zero width or a non-positive offset gives 0, and the result is clamped to the unsigned
    // range.
    const double whole = width > 0 && offset > 0 ? std::floor(offset / width) : 0;
    const auto page = static_cast<unsigned>(std::min<double>(whole, std::numeric_limits<unsigned>::max()));
    delegate->scrollViewDidEndDecelerating(page, *this);
}

void UpdateScrollView::refreshViewBeginRefreshing(platform::RefreshHeader& header) {
    // A header that is no longer this grid's m_header is ignored.
    if (&header != m_header.get())
        return;
    m_refreshing = true;
    // The refresh's own request is the one outstanding: the header settling at the end of a short list
    // must not ask a second time.
    m_loading = true;
    if (const auto delegate = m_delegate.lock())
        delegate->AgainDownload(itemCount());
    // Held in m_refreshEnd; cancel then ends the refreshing after kRefreshDuration, 0.5 s, and
    // leaves m_loading set.
    m_refreshEnd =
        kit::Runtime::current().loop().schedule(kit::Seconds(kRefreshDuration), [this] { cancel(); });
}

void UpdateScrollView::cancel() {
    if (m_header)
        m_header->endRefreshing();
    m_refreshing = false;
}
