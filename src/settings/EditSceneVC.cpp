/*
 * Edits or deletes one stored scene setting shown as a four-row table. Each row's value label is
 * filled from the record's content when the view loads, and the same labels are placed into cells
 * and read back when saving. Choosing a preset fills all four rows, the time rows open the date
 * picker and the cycle row opens a wheel. PressDone writes the choice into the row that Type
 * names. Confirm checks the values against the other records before posting an update. A reply of
 * one shows its notice, blocks further presses and pops the screen after a delay.
 */
#include "settings/EditSceneVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "settings/SceneCheck.h"
#include "settings/SceneContent.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"
#include "settings/WeekDays.h"

namespace {

// A preset is a scene name with its start and end times and its cycle text.
struct ScenePreset {
    const char* name;
    const char* start;
    const char* end;
    std::string_view cycle;
};
// The sleep preset crosses midnight, running from 21:00 to 07:30.
constexpr ScenePreset kPresets[] = {
    {"上课(上午)", "09:00", "11:30", WeekDays::kMondayToFriday},
    {"上课(下午)", "14:00", "16:30", WeekDays::kMondayToFriday},
    {"睡觉", "21:00", "07:30", WeekDays::kEveryDay},
};
constexpr const char* kTitles[] = {"情景模式", "开始时间", "结束时间", "周期"};
// Right-aligned at 295 and kept clear of the four-character titles: a long name from the server ends
// in an ellipsis instead of running over its title.
constexpr kit::Rect kValueFrame{88, 0, 207, 50};

std::size_t indexOf(EditSceneVC::Row row) {
    return static_cast<std::size_t>(row);
}

// Section 0 holds only the scene row, and row r of section 1 maps to r + 1. For example, section 1
// row 2 is index 3, the "周期" title and the cycle label.
EditSceneVC::Row rowAt(const kit::IndexPath& indexPath) {
    return static_cast<EditSceneVC::Row>(indexPath.section == 0 ? 0 : indexPath.row + 1);
}

} // namespace

EditSceneVC::~EditSceneVC() {
    SettingsLook::releaseTable(m_table.get());
}

// A non-object record becomes an empty object, so later content and id reads work on it rather
// than on null.
void EditSceneVC::setInfo(kit::Json record, std::vector<kit::Json> records) {
    info = record.is_object() ? std::move(record) : kit::Json::object();
    result = std::move(records);
}

// A non-object hand-over clears both the record and the list.
void EditSceneVC::setHandOver(const kit::Json& values) {
    if (!values.is_object())
        return setInfo(kit::Json::object(), {});
    std::vector<kit::Json> records;
    if (auto listed = values.find("result"); listed != values.end() && listed->is_array())
        records.assign(listed->begin(), listed->end());
    setInfo(values.value("info", kit::Json()), std::move(records));
}

// buildRows runs before reloadData because cellForRow places the labels it creates.
void EditSceneVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    buildRows();
    m_table = SettingsLook::addListTable(*view(), *this, *this);
    m_table->reloadData();

    const kit::Rect deleteFrame{15, 280, 290, 42};
    m_deleteButton = FuncPublic::InstanceButton("", "", "", "", deleteFrame, deleteFrame, *view(),
                                                screenAction(*this, &EditSceneVC::PressLogout), 0, 0);
    m_deleteButton->setTitle("删除");
    m_deleteButton->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 18));
    m_deleteButton->setTitleColor(kit::Color::rgb(255, 1, 1));
    m_deleteButton->setBackgroundColor(SettingsLook::background());
    m_deleteButton->setCornerRadius(6);
    m_deleteButton->setClipsToBounds(true);
    m_deleteButton->setBorderWidth(0.5);
    m_deleteButton->setBorderColor(kit::Color::rgb(166, 166, 166));
    SettingsLook::swipeBack(*this);
}

// The four labels start from the stored content. The cycle text comes from the stored days through
// daysText.
void EditSceneVC::buildRows() {
    const SceneContent scene = SceneContent::read(SettingRecord::content(info));
    const std::string texts[] = {scene.name, scene.startTime, scene.endTime,
                                 WeekDays::daysText(scene.days, false)};
    const int tags[] = {kSceneTag, kFirstTimeTag, kFirstTimeTag + 1, kFirstTimeTag + 2};
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = SettingsLook::valueLabel(kValueFrame, texts[i], tags[i]);
}

void EditSceneVC::viewWillAppear(bool) {
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<EditSceneVC>(
            *nav->navigationBar(), std::static_pointer_cast<EditSceneVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &EditSceneVC::PressBack,
            &EditSceneVC::PressConfirm, nullptr, "情景设置", 16);
}

void EditSceneVC::viewDidAppear(bool) {
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
}

std::string EditSceneVC::valueOf(Row row) const {
    return m_values[indexOf(row)]->text();
}

// After the user has picked a cycle, directly or through a preset, the code comes from the cycle
// text. Otherwise the stored pairs are kept when they have the expected length, and rebuilt from
// the stored days when they do not.
std::string EditSceneVC::dayPairs() const {
    if (m_daysChosen)
        return std::string(WeekDays::codeOfCycle(valueOf(Row::Cycle)));
    const SceneContent stored = SceneContent::read(SettingRecord::content(info));
    // A stored content too short to hold its days keeps what the row shows: none.
    if (stored.dayPairs.size() != SceneContent::kDayPairsLength)
        return WeekDays::pairs(stored.days);
    return stored.dayPairs;
}

std::string EditSceneVC::content() const {
    return SceneContent::build(valueOf(Row::Scene), valueOf(Row::Start), valueOf(Row::End), dayPairs());
}

// Presses are ignored while a reply is awaited and after a successful reply while the delayed pop
// is pending.
bool EditSceneVC::mayPress() const {
    return !m_leaving && !m_request.isAwaitingReply();
}

// SceneCheck receives the other records, this record's id and the three values; any refusal text
// is shown and nothing is sent.
void EditSceneVC::PressConfirm(kit::Control&) {
    if (!mayPress())
        return;
    if (const auto refusal = SceneCheck::refusal(result, SettingRecord::id(info), valueOf(Row::Scene),
                                                 valueOf(Row::Start), valueOf(Row::End))) {
        FuncPublic::ShowAlert(*refusal);
        return;
    }
    // The request is kept so mayPress can tell that a reply is still due.
    m_request = SGGateway::defaultGateway().gateway(
        *this, &EditSceneVC::ReturnInfotwo, kit::Json::object(),
        {{"settingid", SettingRecord::id(info)}, {"settingcontent", content()}},
        "SettingAction_updateSetting.action", "POST");
}

void EditSceneVC::PressLogout(kit::Control&) {
    if (!mayPress())
        return;
    m_request = SGGateway::defaultGateway().gateway(*this, &EditSceneVC::ReturnInfotwo, kit::Json::object(),
                                                    {{"id", SettingRecord::id(info)}},
                                                    "SettingAction_delete.action", "POST");
}

// Every reply's notice is shown, but only a reply that ApiReply::isOne accepts leads to leaving.
// m_leaving is set before the delay, so presses during the delay are ignored.
void EditSceneVC::ReturnInfotwo(const kit::Json& context) {
    const kit::Json& reply = ApiReply::returnData(context);
    ReplyNotice::show(reply, *this);
    if (!ApiReply::isOne(reply))
        return;
    m_leaving = true;
    m_return = kit::Runtime::current().loop().schedule(
        kReturnDelay,
        whileScreenExists(*this, [](EditSceneVC& screen) { FuncPublic::PopAnimation(screen); }));
}

void EditSceneVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

// The wheel has one column of items and opens at the edited row's current text.
void EditSceneVC::showWheel(int type, std::vector<std::string> items, Row edited) {
    Type = type;
    SetPickerViewParam(1, items);
    ReloadPickerView();
    ShowPickerView(valueOf(edited));
}

// Type records what is being chosen for PressDone: 1 scene, 2 start, 3 end, 4 cycle.
void EditSceneVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    switch (rowAt(indexPath)) {
    case Row::Scene: {
        std::vector<std::string> names;
        for (const ScenePreset& preset : kPresets)
            names.emplace_back(preset.name);
        showWheel(1, std::move(names), Row::Scene);
        break;
    }
    case Row::Start:
    case Row::End:
        Type = rowAt(indexPath) == Row::Start ? 2 : 3;
        ShowDatePicker_Normal(valueOf(rowAt(indexPath)));
        break;
    case Row::Cycle:
        showWheel(4, WeekDays::cycles(), Row::Cycle);
        break;
    }
}

// A picked name matching a preset fills all four rows and marks the days as chosen; a name
// matching no preset changes nothing. A date pick writes only its own time row.
void EditSceneVC::PressDone() {
    HideDatePicker();
    HidePickerView();
    if (myToolBar)
        myToolBar->setHidden(true);
    if (Type == 1) {
        const std::string name = GetPickerViewInfo();
        for (const ScenePreset& preset : kPresets) {
            if (name != preset.name)
                continue;
            m_values[indexOf(Row::Scene)]->setText(name);
            m_values[indexOf(Row::Start)]->setText(preset.start);
            m_values[indexOf(Row::End)]->setText(preset.end);
            m_values[indexOf(Row::Cycle)]->setText(std::string(preset.cycle));
            m_daysChosen = true;
        }
    } else if (Type == 2 || Type == 3) {
        m_values[indexOf(Type == 2 ? Row::Start : Row::End)]->setText(GetDateInfo());
    } else if (Type == 4) {
        m_values[indexOf(Row::Cycle)]->setText(GetPickerViewInfo());
        m_daysChosen = true;
    }
}

// The cell is made fresh, and the kept label for that row is added to it, so text set on m_values
// shows without rebuilding the label.
std::shared_ptr<kit::TableViewCell> EditSceneVC::cellForRow(kit::TableView&,
                                                            const kit::IndexPath& indexPath) {
    const std::size_t index = indexOf(rowAt(indexPath));
    auto cell = SettingsLook::titledCell(kTitles[index]);
    cell->contentView().addSubview(m_values[index]);
    return cell;
}
