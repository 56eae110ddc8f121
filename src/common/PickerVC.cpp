/*
 * Gives a screen a Cancel/Done toolbar, a text wheel of up to three columns (CompArray01_ to
 * CompArray03_) and a date picker, all placed at the visible bottom. InstancePickersOnce builds
 * them and points delegate at the screen; SetPickerViewParam and ReloadPickerView load the wheel,
 * and Done reaches PressDone through delegate. Lists longer than kShortListLimit wrap over many
 * rows and are recentred after each pick. keepInSight lifts a scroll view's content above the
 * toolbar, and releaseSight undoes this once both pickers are hidden.
 */
#include "common/PickerVC.h"

#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"

#include <algorithm>
#include <string_view>

namespace {

// One format serves both ShowDatePicker_Normal and GetDateInfo, so a time read in is written back
// the same way; kDayFormat pairs the day calls likewise.
constexpr const char* kTimeFormat = "HH:mm";
constexpr const char* kDayFormat = "yyyy-MM-dd";
// Where the middle of the long-list rows lies; re-centring returns the selected item near it.
constexpr int kLongListMiddle = 8174;
constexpr double kToolbarHeight = 44;
constexpr double kWheelHeight = 216;

// Where the pickers end, in the view's coordinates: the bottom of what the view shows on the screen. A
// view under the navigation bar is shorter than the screen, so a place counted from the screen's top
// would put the lowest rows below it.
double visibleBottom(kit::View& view) {
    // Starts from the view's own bottom and lowers it only when the screen ends first. With the
    // root at y 64 on an 800-point screen, the screen's bottom is 736 in the root's coordinates,
    // then converted into the view's.
    double bottom = view.bounds().maxY();
    kit::View* root = view.rootView();
    if (root != &view) {
        const double screenBottom = kit::Application::shared().mainScreenBounds().maxY() - root->frame().y;
        bottom = std::min(bottom, root->convertPoint({0, screenBottom}, &view).y);
    }
    return bottom;
}

// The title label that the bar builder tags in the screen's bar, when it has one.
std::shared_ptr<kit::Label> barTitle(kit::ViewController& screen) {
    // Gives nullptr when the screen has no navigation controller, the bar has no tagged container,
    // or the tagged view is not a label.
    const auto nav = screen.navigationController();
    const kit::ViewPtr container =
        nav ? nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag) : nullptr;
    return container ? std::dynamic_pointer_cast<kit::Label>(
                           container->viewWithTag(UINavigationBarCategory::kTitleTag))
                     : nullptr;
}

void setHidden(const kit::ViewPtr& view, bool hidden) {
    if (view)
        view->setHidden(hidden);
}

} // namespace

PickerVC::PickerVC() = default;

PickerVC::~PickerVC() {
    // The wheel may outlive the screen in someone's hands; it must not call back into it.
    if (_myPickView) {
        _myPickView->setDataSource(nullptr);
        _myPickView->setDelegate(nullptr);
    }
}

// ---- Building -----------------------------------------------------------------------------------------

void PickerVC::InstancePickerViewToRect() {
    // Once the wheel exists the call does nothing, so a second call cannot stack another toolbar
    // and wheel on the view.
    if (_myPickView)
        return;
    myToolBar = std::make_shared<kit::Toolbar>();
    const std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    // The buttons hold the screen only weakly: Cancel calls action and Done calls done, and
    // neither does anything once the screen is gone.
    auto send = [weakSelf](void (PickerVC::*press)()) {
        return [weakSelf, press](kit::BarButtonItem&) {
            if (auto self = std::static_pointer_cast<PickerVC>(weakSelf.lock()))
                ((*self).*press)();
        };
    };
    myToolBar->setItems({
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Cancel, send(&PickerVC::action)),
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::FlexibleSpace),
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Done, send(&PickerVC::done)),
    });
    myToolBar->setHidden(true);
    view()->addSubview(myToolBar);

    _myPickView = std::make_shared<kit::PickerView>();
    _myPickView->setBackgroundColor(kit::Color::white());
    _myPickView->setShowsSelectionIndicator(true);
    _myPickView->setDataSource(this);
    _myPickView->setDelegate(this);
    _myPickView->setHidden(true);
    view()->addSubview(_myPickView);

    placePickers();

    CompArray01_.clear();
    CompArray02_.clear();
    CompArray03_.clear();
    _numberComponents = 1;
}

void PickerVC::placePickers() {
    const double bottom = visibleBottom(*view());
    const double width = view()->bounds().width;
    // The wheel fills the last 216 points above the bottom, and the 44-point toolbar sits right on
    // top of it. With bottom 600 the wheel spans 384 to 600 and the toolbar 340 to 384; the date
    // picker takes the wheel's frame.
    const kit::Rect wheel{view()->bounds().minX(), bottom - kWheelHeight, width, kWheelHeight};
    if (myToolBar)
        myToolBar->setFrame({wheel.minX(), wheel.minY() - kToolbarHeight, width, kToolbarHeight});
    if (_myPickView)
        _myPickView->setFrame(wheel);
    if (TimeSelectDP)
        TimeSelectDP->setFrame(wheel);
}

void PickerVC::bringToFront(const kit::ViewPtr& picker) {
    placePickers();
    view()->bringSubviewToFront(picker);
    // Views added after the pickers (a table filled later) must not cover Cancel and Done.
    if (myToolBar)
        view()->bringSubviewToFront(myToolBar);
}

void PickerVC::InstanceDatePicker(kit::DatePickerMode mode) {
    if (TimeSelectDP)
        TimeSelectDP->removeFromSuperview();
    TimeSelectDP = std::make_shared<kit::DatePicker>();
    TimeSelectDP->setDatePickerMode(mode);
    TimeSelectDP->setBackgroundColor(kit::Color::white());
    TimeSelectDP->setHidden(true);
    view()->addSubview(TimeSelectDP);
    placePickers();
}

void PickerVC::InstancePickersOnce(kit::DatePickerMode mode) {
    if (_myPickView)
        return;
    InstancePickerViewToRect();
    InstanceDatePicker(mode);
    // shared_from_this throws std::bad_weak_ptr unless the screen is owned by a shared_ptr.
    // delegate is weak, so the screen does not own itself.
    delegate = std::static_pointer_cast<PickerVC>(shared_from_this());
}

// ---- Wheel --------------------------------------------------------------------------------------------

void PickerVC::SetPickerViewParam(int columns, const std::vector<std::string>& list1,
                                  const std::vector<std::string>& list2,
                                  const std::vector<std::string>& list3) {
    _numberComponents = columns;
    CompArray01_ = list1;
    CompArray02_ = list2;
    CompArray03_ = list3;
    // This size is what rebuildFirstColumnFor compares against to decide whether a reload is
    // needed.
    OldCompArray01Count_ = CompArray01_.size();
}

void PickerVC::ReloadPickerView() {
    if (_myPickView)
        _myPickView->reloadAllComponents();
}

void PickerVC::ShowPickerView() {
    ShowPickerView("");
}

void PickerVC::ShowPickerView(const std::string& current) {
    if (!_myPickView)
        return;
    kit::Application::shared().endEditing();
    // Only the first column goes back to row 0, so when current names no first item the wheel
    // opens there; other columns keep their rows.
    if (_myPickView->numberOfComponents() > 0)
        _myPickView->selectRow(0, 0, false);
    selectRowsShowing(current);
    _myPickView->setHidden(false);
    setHidden(myToolBar, false);
    bringToFront(_myPickView);
}

void PickerVC::selectRowsShowing(const std::string& value) {
    std::string_view rest = value;
    const int shown = std::min(_myPickView->numberOfComponents(), 3);
    for (int component = 0; component < shown; ++component) {
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        const std::vector<std::string>& list = *listOf(component);
        // Picks the longest item that the rest of the text starts with: items "1", "10", "2"
        // against "10 min" score 1, 2, 0, so "10" wins. With no match max_element returns the
        // first item, which the check below rejects.
        const auto named = std::ranges::max_element(list, {}, [rest](const std::string& item) {
            return rest.starts_with(item) ? item.size() : 0;
        });
        // A column without a match ends the walk, leaving it and the later columns as they were.
        if (named == list.end() || named->empty() || !rest.starts_with(*named))
            return;
        const int index = static_cast<int>(named - list.begin());
        const int count = static_cast<int>(list.size());
        const bool longList = list.size() > kShortListLimit;
        // On a long list the match is selected near kLongListMiddle: with 60 items, index 5
        // becomes 5 + 60 × 136 = 8165, and itemAt maps that back to 8165 % 60 = 5.
        _myPickView->selectRow(longList ? index + count * (kLongListMiddle / count) : index, component, false);
        rest.remove_prefix(named->size());
    }
}

void PickerVC::HidePickerView() {
    setHidden(_myPickView, true);
    releaseSight();
}

void PickerVC::keepInSight(kit::View& edited) {
    // This acts only while the toolbar shows, and only on the nearest scroll view that encloses
    // the edited view.
    if (!myToolBar || myToolBar->isHidden())
        return;
    auto* scrollView = [&edited]() -> kit::ScrollView* {
        for (kit::View* outer = edited.superview(); outer; outer = outer->superview())
            if (auto* found = dynamic_cast<kit::ScrollView*>(outer))
                return found;
        return nullptr;
    }();
    if (!scrollView)
        return;
    // Measures how far the edited view's bottom reaches below the toolbar's top, both in toolbar
    // coordinates. A field ending at 30 gives 30, which is added to the bottom inset and scrolled
    // away.
    const double overlap =
        edited.convertRect(edited.bounds(), myToolBar.get()).maxY() - myToolBar->bounds().minY();
    if (overlap <= 0)
        return;
    kit::EdgeInsets inset = scrollView->contentInset();
    // The inset from before the first lift is saved only once, so repeated lifts still restore the
    // original.
    if (!m_sight)
        m_sight = Sight{std::static_pointer_cast<kit::ScrollView>(scrollView->shared_from_this()), inset.bottom};
    inset.bottom += overlap;
    scrollView->setContentInset(inset);
    const kit::Point offset = scrollView->contentOffset();
    scrollView->setContentOffset({offset.x, offset.y + overlap});
}

void PickerVC::releaseSight() {
    const bool pickerShown =
        (_myPickView && !_myPickView->isHidden()) || (TimeSelectDP && !TimeSelectDP->isHidden());
    if (!m_sight || pickerShown)
        return;
    if (auto scrollView = m_sight->scrollView.lock()) {
        kit::EdgeInsets inset = scrollView->contentInset();
        inset.bottom = m_sight->bottomInset;
        scrollView->setContentInset(inset);
        const kit::Point offset = scrollView->contentOffset();
        // After the inset shrinks, the offset is clamped into the scrollable range. The upper
        // bound is raised to the lower when the content is shorter than the view, so clamp always
        // gets a valid range.
        const double top = std::clamp(offset.y, scrollView->minimumContentOffset().y,
                                      std::max(scrollView->minimumContentOffset().y,
                                               scrollView->maximumContentOffset().y));
        scrollView->setContentOffset({offset.x, top});
    }
    m_sight.reset();
}

std::string PickerVC::GetPickerViewInfo() {
    if (!_myPickView)
        return "";
    std::string info;
    // At most three columns are read, one per list. The selected items are joined by single
    // blanks, so "12" and "min" give "12 min", and an empty list still adds its blank.
    const int shown = std::min(_numberComponents, 3);
    for (int component = 0; component < shown; ++component) {
        const std::vector<std::string>& list = *listOf(component);
        const int row = _myPickView->selectedRow(component);
        if (component > 0)
            info += " ";
        if (!list.empty() && row >= 0)
            info += itemAt(list, row);
    }
    return info;
}

const std::vector<std::string>* PickerVC::listOf(int component) const {
    switch (component) {
    case 0:
        return &CompArray01_;
    case 1:
        return &CompArray02_;
    case 2:
        return &CompArray03_;
    default:
        return nullptr;
    }
}

const std::string& PickerVC::itemAt(const std::vector<std::string>& list, int row) {
    // Taking the row modulo the list size maps the many rows of a long list back onto its items.
    // The list must not be empty, which both callers check.
    return list[static_cast<std::size_t>(row) % list.size()];
}

int PickerVC::numberOfComponents(kit::PickerView&) {
    return _numberComponents;
}

int PickerVC::numberOfRows(kit::PickerView&, int component) {
    const std::vector<std::string>* list = listOf(component);
    if (!list)
        return 1;
    return list->size() > kShortListLimit ? kLongListRows : static_cast<int>(list->size());
}

kit::ViewPtr PickerVC::viewForRow(kit::PickerView& picker, int row, int component, kit::ViewPtr) {
    const std::vector<std::string>* list = listOf(component);
    if (!list || list->empty())
        return nullptr;
    const kit::Size size = picker.rowSize(component);
    auto rowView = std::make_shared<kit::View>(kit::Rect{0, 0, size.width, size.height});
    auto label =
        std::make_shared<kit::Label>(kit::Rect{12, 0, size.width - 12, size.height}, itemAt(*list, row));
    label->setTextAlignment(kit::TextAlignment::Center);
    rowView->addSubview(label);
    return rowView;
}

void PickerVC::didSelectRow(kit::PickerView&, int row, int component) {
    if (!listOf(component))
        return;
    recentreIfLong(component);
    // A second column of exactly three items sets the first column's range: a row with remainder 2
    // gives 1 to 99, and the others give 1 to 60.
    if (component == 1 && CompArray02_.size() == 3)
        rebuildFirstColumnFor(row);
}

void PickerVC::recentreIfLong(int component) {
    if (listOf(component)->size() > kShortListLimit)
        pickerViewLoaded(component);
}

void PickerVC::pickerViewLoaded(int component) {
    const int count = static_cast<int>(listOf(component)->size());
    const int row = _myPickView->selectedRow(component);
    // Moves to the same item in the middle block, keeping room to spin either way. With 60 items,
    // row 30 becomes 30 + 8160 = 8190 and still shows item 30.
    _myPickView->selectRow(row % count + count * (kLongListMiddle / count), component, false);
}

void PickerVC::rebuildFirstColumnFor(int secondColumnRow) {
    const int last = secondColumnRow % 3 == 2 ? 99 : 60;
    CompArray01_.clear();
    for (int number = 1; number <= last; ++number)
        CompArray01_.push_back(std::to_string(number));
    if (CompArray01_.size() != OldCompArray01Count_) {
        _myPickView->reloadAllComponents();
        OldCompArray01Count_ = CompArray01_.size();
    }
}

// ---- Date picker --------------------------------------------------------------------------------------

void PickerVC::showDatePickerInFront(bool withToolbar) {
    kit::Application::shared().endEditing();
    if (withToolbar)
        setHidden(myToolBar, false);
    if (!TimeSelectDP)
        return;
    TimeSelectDP->setHidden(false);
    bringToFront(TimeSelectDP);
}

void PickerVC::ShowDatePicker() {
    const kit::TimePoint now = kit::Runtime::current().clock().now();
    if (TimeSelectDP) {
        TimeSelectDP->setDate(now, false);
        // Now is both the starting date and the latest date allowed, so no future date can be
        // picked.
        TimeSelectDP->setMaximumDate(now);
    }
    showDatePickerInFront(true);
}

void PickerVC::ShowDatePickerNomarl() {
    if (TimeSelectDP)
        TimeSelectDP->setDate(kit::Runtime::current().clock().now(), false);
    showDatePickerInFront(true);
}

void PickerVC::ShowDatePicker_Normal(const std::string& time) {
    // A text that does not parse is logged and leaves the picker's date as it was; the picker is
    // shown either way.
    const auto date = DateFormatter(kTimeFormat).parse(time);
    if (!date)
        kit::log("PickerVC: \"" + time + "\" is not a time of the form HH:mm; the picker keeps its time");
    if (TimeSelectDP && date)
        TimeSelectDP->setDate(*date, false);
    showDatePickerInFront(true);
}

void PickerVC::ShowDatePicker_NormalTwo(const std::string& day) {
    const auto date = DateFormatter(kDayFormat).parse(day);
    if (!date)
        kit::log("PickerVC: \"" + day + "\" is not a day of the form yyyy-MM-dd; the picker keeps its day");
    if (TimeSelectDP && date)
        TimeSelectDP->setDate(*date, false);
    showDatePickerInFront(true);
}

std::string PickerVC::GetDateInfo() const {
    return TimeSelectDP ? DateFormatter(kTimeFormat).format(TimeSelectDP->date()) : "";
}

std::string PickerVC::GetDateInfoTwo() const {
    return TimeSelectDP ? DateFormatter(kDayFormat).format(TimeSelectDP->date()) : "";
}

void PickerVC::HideDatePicker() {
    setHidden(TimeSelectDP, true);
    releaseSight();
}

// ---- Toolbar ------------------------------------------------------------------------------------------

void PickerVC::done() {
    // Done goes through delegate, which only InstancePickersOnce sets. Before that call, or once
    // the screen is gone, Done does nothing.
    if (auto receiver = delegate.lock())
        receiver->PressDone();
}

void PickerVC::action() {
    // While the wheel is still shown, the releaseSight inside HideDatePicker does nothing. The one
    // in HidePickerView runs after both pickers are hidden and restores the scroll view.
    setHidden(myToolBar, true);
    HideDatePicker();
    HidePickerView();
}

// ---- Watch chooser ------------------------------------------------------------------------------------

void PickerVC::PressChoosen(kit::Control&) {
    const std::vector<kit::Json> watches = RecordStore::storedWatches();
    // One watch leaves nothing to choose; with none stored the tab screens are not reachable.
    if (watches.size() <= 1)
        return;
    std::vector<std::string> nicknames;
    for (const kit::Json& watch : watches)
        nicknames.push_back(FuncPublic::IsNull(watch, "badynick"));
    SetPickerViewParam(1, nicknames);
    ReloadPickerView();
    ShowPickerView(FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badynick"));
}

void PickerVC::PressDone() {
    HideDatePicker();
    HidePickerView();
    setHidden(myToolBar, true);
    // With one column GetPickerViewInfo gives the nickname alone, so it compares directly with the
    // current one. Picking the current watch again changes nothing.
    const std::string picked = GetPickerViewInfo();
    if (picked == FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badynick"))
        return;
    selectCurrentWatch(picked);
}

void PickerVC::selectCurrentWatch(const std::string& nickname) {
    // The first stored watch with that nickname wins, so of two watches sharing a nickname only
    // the first can be chosen; without a match nothing changes.
    for (const kit::Json& record : RecordStore::storedWatches()) {
        if (FuncPublic::IsNull(record, "badynick") != nickname)
            continue;
        if (auto title = barTitle(*this))
            title->setText(nickname + "▼");
        FuncPublic::SaveDictionary(record, StoreKey::kCurrentWatch);
        kit::Runtime::current().notificationCenter().post("refreshUIAndData");
        return;
    }
}
