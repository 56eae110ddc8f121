/*
 * The child's profile screen is driven by its details arriving. viewWillAppear asks for them until
 * the table exists, and ReturnInfo fills m_rowValues and builds the table. A tap picks an editor
 * by section and row: the QR card for anyone, and for the administrator the head-image sheet, the
 * nickname pop-up, the date picker or a wheel. Each editor writes back through setRowValue, which
 * reloads the table. Type tells PressDone which picker it answers, and the edits stay local until
 * PressKeep sends them.
 */
#include "account/PersonVC.h"

#include "account/AccountTable.h"
#include "account/BarScreenLook.h"
#include "account/HeadImageChoice.h"
#include "account/QR_ImageVC.h"
#include "account/fixnameVC.h"
#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/ScreenAction.h"
#include "common/StoreKey.h"
#include "kit/Button.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/TableViewCell.h"
#include "platform/PopupPresenter.h"

#include <algorithm>

namespace {

constexpr int kPopupFade = 4;
// Indexed [section][row]. The fourth entry of section 0 is never drawn, since that section has
// three rows.
constexpr const char* kRowTitles[2][4] = {{"头像", "宝贝昵称", "二维码", ""},
                                          {"生日", "性别", "身高", "体重"}};

// Numbers from `first` to `last` as texts.
std::vector<std::string> wholeNumbers(int first, int last) {
    std::vector<std::string> numbers;
    // Yields an empty list when first is above last.
    for (int n = first; n <= last; ++n)
        numbers.push_back(std::to_string(n));
    return numbers;
}

} // namespace

PersonVC::PersonVC() = default;

std::shared_ptr<PersonVC> PersonVC::self() {
    return std::static_pointer_cast<PersonVC>(shared_from_this());
}

void PersonVC::viewDidLoad() {
    BarScreenLook::prepare(*this, kit::Color::rgb(249, 249, 249));
    // Read once, at load. It decides both whether the save button appears and whether taps can
    // edit.
    usertype = kit::JsonNumber::integerValue(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "usertype");
}

void PersonVC::viewWillAppear(bool /*animated*/) {
    BarScreenLook::buildBar(*this, "宝贝详情", &PersonVC::PressBack);
    // Until details arrive, the request is sent again on each appearance. Once the table exists,
    // coming back keeps the local edits.
    if (!table)
        sendDetailsRequest();
}

void PersonVC::viewDidAppear(bool /*animated*/) {
    InstancePickersOnce(kit::DatePickerMode::Date);
}

void PersonVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

std::string PersonVC::rowValue(int tag) const {
    const auto found = m_rowValues.find(tag);
    return found == m_rowValues.end() ? std::string() : found->second;
}

void PersonVC::setRowValue(int tag, std::string text) {
    m_rowValues[tag] = std::move(text);
    // Before the table exists the value is only stored; ReturnInfo builds the table later.
    if (table)
        table->reloadData();
}

void PersonVC::buildTable() {
    table = AccountTable::grouped();
    table->setDataSource(this);
    table->setDelegate(this);
    table->setTableFooterView(makeFooter());

    // The header view is made once and moved into row 0's cell each time that row is drawn.
    header = AccountTable::headImage(
        {246, 7, 46, 46},
        FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badyicon"));
    view()->addSubview(table);
}

kit::ViewPtr PersonVC::makeFooter() {
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 112});
    footer->setBackgroundColor(kit::Color::clear());
    const auto addButton = [&](double y, const std::string& title, auto method, int tag) {
        auto button = PopupCardButton::make({15, y, 290, 42}, title, kit::Color::rgb(255, 1, 1),
                                            screenAction(*this, method));
        button->setTag(tag);
        footer->addSubview(button);
    };
    // Only the administrator gets the save button. The leave button stays at y 61 either way,
    // leaving a gap above it for non-administrators.
    if (isAdministrator())
        addButton(9, "保存修改", &PersonVC::PressKeep, 0);
    addButton(61, "解除绑定", &PersonVC::PressCancel, kLeaveButtonTag);
    return footer;
}

std::shared_ptr<kit::TableViewCell> PersonVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    auto cell = AccountTable::cell(kRowTitles[indexPath.section][indexPath.row]);
    kit::View& content = cell->contentView();
    const auto arrow = [&] {
        const kit::Rect frame{290, 22, 9, 17};
        FuncPublic::InstanceImageView("btn_right", "btn_right", "png", frame, frame, content, 0);
    };
    const auto value = [&](int tag, double right) {
        AccountTable::value(*cell, kRowTitles[indexPath.section][indexPath.row], rowValue(tag), right, tag);
    };
    if (indexPath.section == 0) {
        if (indexPath.row == 0) {
            // Taken out of any cell that held it before, so it never sits in two cells' content.
            header->removeFromSuperview();
            content.addSubview(header);
        } else if (indexPath.row == 1) {
            arrow();
            value(kNicknameTag, 260);
        } else {
            arrow();
        }
    } else {
        // The section 1 rows map to consecutive tags: row 0 gives 40000 (birthday), row 1 gives
        // 40001 (sex), row 2 gives 40002 (height) and row 3 gives 40003 (weight).
        value(kBirthdayTag + indexPath.row, 280);
    }
    return cell;
}

void PersonVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRow(indexPath);
    // Checked before the administrator test, so every family member can show the QR card.
    if (indexPath.section == 0 && indexPath.row == 2) {
        auto card = std::make_shared<QR_ImageVC>();
        card->setDelegate(self());
        card->SetInfo();
        presentPopup(card);
        return;
    }
    if (!isAdministrator())
        return;
    if (indexPath.section == 0 && indexPath.row == 0) {
        HeadImageChoice::offer(*this, self());
    } else if (indexPath.section == 0) {
        auto popup = std::make_shared<fixnameVC>();
        popup->setDelegate(self());
        popup->SetInfo(rowValue(kNicknameTag));
        presentPopup(popup);
    } else if (indexPath.row == 0) {
        openDatePicker();
    } else if (indexPath.row == 1) {
        // The type numbers match Type and the tags: sex 2 gives 40000 + 2 - 1 = 40001.
        openWheel(2, {"男", "女"}, {});
    } else if (indexPath.row == 2) {
        openWheel(3, wholeNumbers(60, 200), {"厘米"});
    } else {
        openWheel(4, wholeNumbers(1, 100), {"公斤"});
    }
    if (indexPath.section == 1)
        if (const auto cell = tableView.cellForRow(indexPath))
            keepInSight(*cell);
}

void PersonVC::presentPopup(const kit::ViewControllerPtr& popup) {
    platform::PopupPresenter::shared().present(*this, popup, kPopupFade);
}

void PersonVC::openDatePicker() {
    // Set before the picker shows, so Done stores the date under the birthday tag.
    Type = 1;
    const std::string birthday = rowValue(kBirthdayTag);
    // With no birthday yet the picker opens at its default date; otherwise it opens at the stored
    // text.
    if (birthday.empty())
        ShowDatePickerNomarl();
    else
        ShowDatePicker_NormalTwo(birthday);
}

void PersonVC::openWheel(int type, const std::vector<std::string>& first,
                         const std::vector<std::string>& second) {
    // One column for sex; two for height and weight, where the second column is the unit.
    SetPickerViewParam(second.empty() ? 1 : 2, first, second);
    ReloadPickerView();
    // Preselects the row's current text. Example: height type 3 reads tag 40000 + 3 - 1 = 40002.
    ShowPickerView(rowValue(kBirthdayTag + type - 1));
    Type = type;
}

void PersonVC::HideAll() {
    HideDatePicker();
    HidePickerView();
    if (myToolBar)
        myToolBar->setHidden(true);
}

void PersonVC::PressDone() {
    HideAll();
    // Type 0 means no picker was opened, so Done only hides the pickers.
    if (Type < 1 || Type > 4)
        return;
    // Type 1 takes the date text and the others take the wheel selection. Example: Type 4 writes
    // the weight at 40003.
    setRowValue(Type + kBirthdayTag - 1, Type == 1 ? GetDateInfoTwo() : GetPickerViewInfo());
}

void PersonVC::PressConfirm(const std::string& name) {
    platform::PopupPresenter::shared().dismiss(*this, kPopupFade);
    setRowValue(kNicknameTag, name);
}

void PersonVC::PressCacel() {
    platform::PopupPresenter::shared().dismiss(*this, kPopupFade);
}

void PersonVC::actionSheet(platform::ActionSheet& /*sheet*/, int buttonIndex) {
    HeadImageChoice::open(*this, self(), buttonIndex);
}

void PersonVC::GetImage(const kit::ImagePtr& image) {
    // Until the details have built the header, a picked image is neither shown nor sent.
    if (!image || !header)
        return;
    // The reader looks at the stored records only when a restore happens, so it sees any path
    // accepted in between.
    m_headImageUpload.show(header, image, [] {
        return FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badyicon");
    });
    sendHeadImage(image);
}
