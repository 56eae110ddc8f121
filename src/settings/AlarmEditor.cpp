/*
 * The alarm setting screen shared by the add and change screens. It shows three rows (time, cycle,
 * label) with pickers for the first two, builds the content from the rows on confirm and hands it
 * to sendContent(), and goes back after a reply that ApiReply::isOne() accepts. Subclasses give
 * the starting values through initialValues().
 */
#include "settings/AlarmEditor.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/Font.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "settings/AlarmContent.h"
#include "settings/SettingsLook.h"
#include "settings/WeekDays.h"

namespace {
constexpr const char* kTitles[] = {"设置时间", "周期", "标签"};
} // namespace

AlarmEditor::~AlarmEditor() {
    // The table and the label field are told to drop their references to this screen before it
    // goes.
    SettingsLook::releaseTable(m_table.get());
    if (m_account)
        m_account->setDelegate(nullptr);
}

void AlarmEditor::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    buildTable();
    SettingsLook::swipeBack(*this);
}

void AlarmEditor::viewWillAppear(bool) {
    // The navigation bar's back and confirm buttons are wired to PressBack() and PressConfirm().
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<AlarmEditor>(
            *nav->navigationBar(), std::static_pointer_cast<AlarmEditor>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &AlarmEditor::PressBack,
            &AlarmEditor::PressConfirm, nullptr, "编辑闹钟", 16);
}

void AlarmEditor::viewDidAppear(bool) {
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
}

void AlarmEditor::buildTable() {
    const Values values = initialValues();
    // The label row's value label stays empty: the label is typed into m_account, which sits over
    // that row.
    const std::string texts[] = {values.time, values.cycle, ""};
    for (int row = 0; row < 3; ++row)
        m_values[row] = SettingsLook::valueLabel({0, 0, 295, 50}, texts[row], kFirstValueTag + row);
    m_account = std::make_shared<kit::TextField>(kit::Rect{255, 15, 65, 30});
    m_account->setText(values.label);
    m_account->setFont(kit::Font::named("CourierNewPSMT", 16));
    m_account->setTextColor(kit::Color::rgb(1, 1, 1));
    m_account->setReturnKeyType(kit::ReturnKeyType::Done);
    m_account->setAutocorrectionEnabled(false);
    m_account->setDelegate(this);
    m_table = SettingsLook::addListTable(*view(), *this, *this);
    m_table->reloadData();
}

void AlarmEditor::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void AlarmEditor::PressConfirm(kit::Control&) {
    sendContent(content());
}

// E.g. time "07:30", the cycle's code and the label "闹钟" give "0730" + code + "_闹钟".
std::string AlarmEditor::content() const {
    return AlarmContent::build(valueOfRow(0), weekCode(), m_account->text());
}

std::string AlarmEditor::weekCode() const {
    // The cycle's shown text is turned back into its week code.
    return std::string(WeekDays::codeOfCycle(valueOfRow(1)));
}

std::string AlarmEditor::valueOfRow(int row) const {
    return m_values[row]->text();
}

void AlarmEditor::PressDone() {
    HideDatePicker();
    HidePickerView();
    if (myToolBar)
        myToolBar->setHidden(true);
    // Type records which picker didSelectRow() opened: 1 for the time, 2 for the cycle.
    if (Type == 1) {
        m_values[0]->setText(GetDateInfo());
    } else if (Type == 2) {
        m_values[1]->setText(GetPickerViewInfo());
        m_cyclePicked = true;
    }
}

void AlarmEditor::ReturnInfotwo(const kit::Json& context) {
    const kit::Json reply = context.value("apiReturnData", kit::Json());
    FuncPublic::ShowHUD(ApiReply::message(reply), *this);
    // A reply that isOne() refuses leaves the screen open with only the message shown.
    if (!ApiReply::isOne(reply))
        return;
    m_leaving = true;
    std::weak_ptr<AlarmEditor> weakSelf = std::static_pointer_cast<AlarmEditor>(shared_from_this());
    // The screen goes back after kReturnDelay; held weakly, so a screen already gone is not kept
    // alive, and m_return keeps the scheduled call's handle.
    m_return = kit::Runtime::current().loop().schedule(kReturnDelay, [weakSelf] {
        if (auto self = weakSelf.lock())
            FuncPublic::PopAnimation(*self);
    });
}

std::shared_ptr<kit::TableViewCell> AlarmEditor::cellForRow(kit::TableView&,
                                                            const kit::IndexPath& indexPath) {
    auto cell = SettingsLook::titledCell(kTitles[indexPath.row]);
    cell->contentView().addSubview(m_values[indexPath.row]);
    // Only the label row carries the text field.
    if (indexPath.row == 2)
        cell->contentView().addSubview(m_account);
    return cell;
}

void AlarmEditor::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    // The label row opens no picker; its text field takes the edit.
    if (indexPath.row == 0) {
        Type = 1;
        ShowDatePicker_Normal(valueOfRow(0));
    } else if (indexPath.row == 1) {
        Type = 2;
        SetPickerViewParam(1, WeekDays::cycles());
        ReloadPickerView();
        ShowPickerView(valueOfRow(1));
    }
}

bool AlarmEditor::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}
