#pragma once

#include "kit/DatePicker.h"
#include "kit/PickerView.h"
#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "kit/ScrollView.h"
#include "kit/Toolbar.h"
#include "kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Control;
}

// The global name PickerDelegate belongs to the image-picker singleton, so the protocol that a
// PickerVC's Done goes through lives in this namespace. In PickerVC and its subclasses the plain name
// PickerDelegate is this protocol (the inherited class name); write ::PickerDelegate there for the
// image picker.
namespace pickervc {

class PickerDelegate {
public:
    virtual ~PickerDelegate() = default;
    // The toolbar's Done was pressed.
    virtual void PressDone() = 0;
};

} // namespace pickervc

// Base screen of the screens that pick a value: a wheel of one to three text columns and a date
// picker sharing one place at the bottom of the screen, with a Cancel/Done toolbar above them. Done
// calls PressDone on `delegate`, which every subclass sets to itself; the base PressDone is the
// current-watch chooser of the tab screens. Lists of more than 20 items are repeated over
// kLongListRows rows and re-centred after every move, so the wheel seems endless both ways.
class PickerVC : public kit::ViewController,
                 public pickervc::PickerDelegate,
                 private kit::PickerViewDataSource,
                 private kit::PickerViewDelegate {
public:
    static constexpr int kLongListRows = 16348;
    // Lists longer than this are long lists.
    static constexpr int kShortListLimit = 20;

    PickerVC();
    ~PickerVC() override;

    // Building, once per screen (when _myPickView does not exist yet). The toolbar and the wheel, all
    // three lists empty, one column; nothing when the wheel exists.
    void InstancePickerViewToRect();
    // The date picker in the mode (CountDownTimer for times, Date for birthdays), replacing a former one.
    void InstanceDatePicker(kit::DatePickerMode mode);
    // What a screen does when it first appears: the wheel, the date picker in the mode, and the screen
    // as its own delegate. Nothing once the wheel exists.
    void InstancePickersOnce(kit::DatePickerMode mode);

    // Wheel. Empties the lists, takes `columns` and copies of the given lists (an empty one for an
    // absent list) and remembers list 1's count; the wheel shows them after ReloadPickerView.
    void SetPickerViewParam(int columns, const std::vector<std::string>& list1,
                            const std::vector<std::string>& list2 = {},
                            const std::vector<std::string>& list3 = {});
    void ReloadPickerView();
    // Row 0 of column 1, then the wheel and the toolbar are shown, the wheel in front. Like every picker
    // shown here, it ends the editing of a field first: the wheel takes the keyboard's place.
    void ShowPickerView();
    // The same, opening at the value being edited, as the wheel gives it ("128 厘米") or as a screen
    // shows it ("128厘米"): each column in turn selects the longest of its items that the rest of the
    // value starts with. Columns from the first that names none of its items open at their first row.
    void ShowPickerView(const std::string& current);
    // The wheel only; the toolbar stays.
    void HidePickerView();
    // The selected items of the columns shown, separated by one space ("" without columns); an empty
    // list gives an empty item.
    std::string GetPickerViewInfo();

    // Date picker. Now, no later date allowed, with the toolbar, in front.
    void ShowDatePicker();
    // The same without setting a latest date.
    void ShowDatePickerNomarl();
    // Shows the time of an "HH:mm" text (or the day of a "yyyy-MM-dd" text) with the toolbar, in
    // front. A text of another form leaves the picker's date as it was.
    void ShowDatePicker_Normal(const std::string& time);
    void ShowDatePicker_NormalTwo(const std::string& day);
    // The picked value as "HH:mm" or "yyyy-MM-dd" in local time, in Western digits ("" without picker).
    std::string GetDateInfo() const;
    std::string GetDateInfoTwo() const;
    void HideDatePicker();

    // Toolbar: Done calls the delegate's PressDone; Cancel hides the toolbar and both pickers.
    void done();
    void action();

    // Watch chooser, the title action of the tab screens: with more than one watch stored, the wheel
    // lists their nicknames ("badynick" of every stored copy, in stored order).
    void PressChoosen(kit::Control& sender);
    // Hides everything; a picked nickname other than the current watch's makes the first stored watch
    // of that nickname current, shows "<name>▼" in the bar's title and posts "refreshUIAndData".
    void PressDone() override;

protected:
    // While a picker is shown, the view whose value it edits (a table's row) stays above the toolbar: the
    // nearest scroll view around it moves it up, with room added below its content if it must. Call it
    // after showing the picker; hiding both pickers gives the scroll view back its room.
    void keepInSight(kit::View& edited);

    std::shared_ptr<kit::DatePicker> TimeSelectDP;
    // Its existence marks the pickers as built.
    std::shared_ptr<kit::PickerView> _myPickView;
    std::vector<std::string> CompArray01_;
    std::vector<std::string> CompArray02_;
    std::vector<std::string> CompArray03_;
    int _numberComponents = 0;
    // List 1's count when it was last set or rebuilt.
    std::size_t OldCompArray01Count_ = 0;
    std::shared_ptr<kit::Toolbar> myToolBar;
    // Receives Done; each subclass sets itself. Not owned: a screen would otherwise keep itself alive.
    std::weak_ptr<PickerDelegate> delegate;

private:
    // The list of a column (0 to 2), or nullptr for a further column.
    const std::vector<std::string>* listOf(int component) const;
    // The item row `row` of a list shows: long lists repeat.
    static const std::string& itemAt(const std::vector<std::string>& list, int row);
    // Puts the column's selected row back near the middle of the long-list rows, same item.
    void pickerViewLoaded(int component);
    void recentreIfLong(int component);
    // Column 2 of three items chooses how far column 1 counts: to 99 for its third item, else to 60.
    void rebuildFirstColumnFor(int secondColumnRow);
    void selectCurrentWatch(const std::string& nickname);
    void selectRowsShowing(const std::string& value);
    // Both pickers hidden: the scroll view that made room for an edited view gets its old inset back.
    void releaseSight();
    void showDatePickerInFront(bool withToolbar);
    // The wheel and the date picker at the bottom of the visible screen, the toolbar right above.
    void placePickers();
    // The picker in front, with the toolbar in front of everything.
    void bringToFront(const kit::ViewPtr& picker);

    int numberOfComponents(kit::PickerView&) override;
    int numberOfRows(kit::PickerView&, int component) override;
    kit::ViewPtr viewForRow(kit::PickerView& picker, int row, int component, kit::ViewPtr reusing) override;
    void didSelectRow(kit::PickerView&, int row, int component) override;

    // The scroll view that moved an edited view into sight, and the bottom inset it had before.
    struct Sight {
        std::weak_ptr<kit::ScrollView> scrollView;
        double bottomInset = 0;
    };
    std::optional<Sight> m_sight;
};
