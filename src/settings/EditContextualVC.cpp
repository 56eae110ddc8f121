/*
 * Builds and runs the quiet-time form. setHandOver records whether an entry is being edited, the
 * other listed quiet times and the record itself. viewDidLoad builds two time rows, seven day
 * toggles and a tag row, then copies the record into them when editing. saveContextual checks the
 * tag, builds the content string, parses it with helpAssist and tests it against the other listed
 * times before send. send issues a delete, update or add request, and finished reports the
 * outcome. The m_busy flag is set by send and cleared only by a failed reply, so only one request
 * runs at a time.
 */
#include "settings/EditContextualVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "kit/ImageView.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "platform/ProgressHUD.h"
#include "platform/ToastQueue.h"
#include "settings/QuietTimeContent.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"
#include "settings/WQCircleButton.h"

namespace {

constexpr double kRowHeight = 40;
constexpr double kLineHeight = 0.5;
constexpr double kDayButtonSize = 30;
constexpr double kDeleteButtonHeight = 40;
// One grey serves as the value text colour, the divider colour and the delete button's highlighted
// title colour.
const kit::Color kLightGrey = kit::Color::gray(2.0 / 3.0);

// Creates the label, adds it to target and returns it, so callers can keep the value labels
// (m_startTime, m_endTime, m_tag) they later read and rewrite.
std::shared_ptr<kit::Label> textLabel(const std::string& text, kit::Rect frame, double size, kit::Color color,
                                      kit::View& target,
                                      kit::TextAlignment alignment = kit::TextAlignment::Left) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setFont(kit::Font::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    target.addSubview(label);
    return label;
}

// Makes a whole row a button; the action gets the row as sender, which is how selectWeekTime reads
// the row's tag.
std::shared_ptr<kit::Button> rowButton(kit::Rect frame, kit::ControlEvent event, kit::Control::Action action,
                                       kit::View& target) {
    auto row = std::make_shared<kit::Button>(frame);
    row->addTarget(event, std::move(action));
    target.addSubview(row);
    return row;
}

void addLine(double y, double width, kit::View& target) {
    auto line = std::make_shared<kit::View>(kit::Rect{0, y, width, kLineHeight});
    line->setBackgroundColor(kLightGrey);
    target.addSubview(line);
}

// A new record's two time rows start at the current clock time in 24-hour "HH:mm" form, e.g.
// 08:05.
std::string nowAsTime() {
    return DateFormatter("HH:mm").format(kit::Runtime::current().clock().now());
}

} // namespace

void EditContextualVC::setHandOver(bool edit, std::vector<kit::Json> list, kit::Json record) {
    isEdit = edit;
    sourceContextuals = std::move(list);
    sourceContextual_ = std::move(record);
}

// Anything but an object is ignored and leaves the earlier hand-over in place. Editing needs both
// "isEdit" true and an object under "sourceContextual"; otherwise the screen adds a new entry. A
// missing or non-array list gives no other times, so no conflict can be found.
void EditContextualVC::setHandOver(const kit::Json& values) {
    if (!values.is_object())
        return;
    std::vector<kit::Json> list;
    if (auto listed = values.find("sourceContextuals"); listed != values.end() && listed->is_array())
        list.assign(listed->begin(), listed->end());
    const kit::Json record = values.value("sourceContextual", kit::Json());
    setHandOver(values.value("isEdit", false) && record.is_object(), std::move(list), record);
}

void EditContextualVC::loadView() {
    auto scroll = std::make_shared<kit::ScrollView>(kit::Application::shared().mainScreenBounds());
    setView(scroll);
}

// buildForm must run first because fillFromSource writes into the labels it creates. The delete
// button stays hidden unless fillFromSource shows it.
void EditContextualVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    buildForm();
    m_deleteButton->setHidden(true);
    if (isEdit)
        fillFromSource();
}

// The nav bar's left button goes to PressBack and its right button to saveContextual.
void EditContextualVC::viewWillAppear(bool) {
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<EditContextualVC>(
            *nav->navigationBar(), std::static_pointer_cast<EditContextualVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &EditContextualVC::PressBack,
            &EditContextualVC::saveContextual, nullptr, "情景设置", 16);
}

// The content spans the screen width less a 10-pt margin on each side. Its height holds four 40-pt
// rows, four 0.5-pt lines, a 20-pt gap and the delete button: 4 × 40.5 + 20 + 40 = 222.
void EditContextualVC::buildForm() {
    const double width = kit::Application::shared().mainScreenBounds().width - 20;
    auto content = std::make_shared<kit::View>(
        kit::Rect{10, 10, width, 4 * (kRowHeight + kLineHeight) + 20 + kDeleteButtonHeight});
    view()->addSubview(content);
    // Row actions hold only a weak pointer; call turns a member function into an action that does
    // nothing once the controller is gone.
    std::weak_ptr<EditContextualVC> weakSelf = std::static_pointer_cast<EditContextualVC>(shared_from_this());
    const auto call = [weakSelf](void (EditContextualVC::*method)(kit::Control&)) {
        return [weakSelf, method](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                ((*self).*method)(sender);
        };
    };

    double y = 0;
    // One pass per time row. Tag 1 or 2 lets selectWeekTime and PressDone know which label to use.
    // The value label ends 10 pt left of the 9-pt arrow.
    for (auto* time : {&m_startTime, &m_endTime}) {
        auto row = rowButton({0, y, width, kRowHeight}, kit::ControlEvent::TouchUpInside,
                             call(&EditContextualVC::selectWeekTime), *content);
        row->setTag(time == &m_startTime ? 1 : 2);
        textLabel(time == &m_startTime ? "开始时间" : "结束时间", {0, 0, 100, kRowHeight}, 14,
                  kit::Color::black(), *row);
        *time = textLabel(nowAsTime(), {width - 9 - 10 - 100, 0, 100, kRowHeight}, 14, kLightGrey, *row,
                          kit::TextAlignment::Right);
        // The 17-pt arrow sits centred in the 40-pt row, (40 − 17) / 2 = 11.5 pt from the top.
        auto arrow = std::make_shared<kit::ImageView>(kit::Rect{width - 9, (kRowHeight - 17) / 2, 9, 17});
        arrow->setImage(FuncPublic::CreatedImageFromFile("btn_right", "png"));
        row->addSubview(arrow);
        y += kRowHeight;
        addLine(y, width, *content);
        y += kLineHeight;
    }

    textLabel("重复", {0, y, 30, kRowHeight}, 14, kit::Color::black(), *content);
    const double areaX = 40;
    // Seven 30-pt buttons share the area right of x = 40 with eight equal gaps; for width 300 the
    // gap is (300 − 40 − 210) / 8 = 6.25.
    const double gap = (width - areaX - 7 * kDayButtonSize) / 8;
    // Button i shows kDayTitles[i], so index 0 is Sunday and 6 is Saturday. days() and dayButton
    // reach day d (1 Monday … 7 Sunday) at index d % 7.
    for (std::size_t i = 0; i < weeklabels.size(); ++i) {
        auto button = std::make_shared<WQCircleButton>(
            kit::Rect{areaX + gap + static_cast<double>(i) * (kDayButtonSize + gap),
                      y + (kRowHeight - kDayButtonSize) / 2, kDayButtonSize, kDayButtonSize});
        button->setTitle(kDayTitles[i]);
        button->installToggle();
        content->addSubview(button);
        weeklabels[i] = button;
    }
    y += kRowHeight;
    addLine(y, width, *content);
    y += kLineHeight;

    // The tag row reacts on touch-down, unlike the time rows, which wait for touch-up inside.
    auto tagRow = rowButton({0, y, width, kRowHeight}, kit::ControlEvent::TouchDown,
                            call(&EditContextualVC::popTagInputWindow), *content);
    textLabel("标签", {0, 2, 100, 17}, 14, kit::Color::black(), *tagRow);
    m_tag = textLabel(std::string(QuietTimeContent::kDefaultTag), {0, kRowHeight - 2 - 17, width - 20, 17},
                      14, kLightGrey, *tagRow);
    textLabel("▼", {width - 12, kRowHeight - 14, 12, 12}, 10, kit::Color::gray(0.5), *tagRow);
    y += kRowHeight;
    addLine(y, width, *content);
    y += kLineHeight;

    // The delete button sits 20 pt below the last divider, inside the height reserved above.
    m_deleteButton = std::make_shared<kit::Button>(kit::Rect{0, y + 20, width, kDeleteButtonHeight});
    m_deleteButton->setTitle("删除闹钟");
    m_deleteButton->setTitleColor(kLightGrey, kit::ControlState::Highlighted);
    m_deleteButton->setBackgroundColor(SettingsLook::accent());
    m_deleteButton->setCornerRadius(2);
    m_deleteButton->addTarget(kit::ControlEvent::TouchUpInside,
                              call(&EditContextualVC::delContextualBySettingid));
    content->addSubview(m_deleteButton);
}

// Non-object items and week values outside 1 to 7 in "weeksArray" are skipped. For example, week 7
// selects weeklabels[0], the "日" button.
void EditContextualVC::fillFromSource() {
    m_tag->setText(FuncPublic::IsNull(sourceContextual_, "tags"));
    m_startTime->setText(FuncPublic::IsNull(sourceContextual_, "startTime"));
    m_endTime->setText(FuncPublic::IsNull(sourceContextual_, "endTime"));
    if (auto weeks = sourceContextual_.find("weeksArray");
        weeks != sourceContextual_.end() && weeks->is_array())
        for (const kit::Json& item : *weeks) {
            const long long day = kit::JsonNumber::integerValue(
                item.is_object() ? item.value("week", kit::Json()) : kit::Json());
            if (day >= 1 && day <= WeekDays::kCount)
                dayButton(static_cast<int>(day)).setSelected(true);
        }
    m_deleteButton->setHidden(false);
}

// Remembers which row was pressed in type for PressDone, and opens the picker at that row's
// current text.
void EditContextualVC::selectWeekTime(kit::Control& sender) {
    type = sender.tag();
    ShowDatePicker_Normal(type == 1 ? m_startTime->text() : m_endTime->text());
}

// Closes both pickers and the toolbar. The picked time goes to the row recorded in type; with type
// still 0 no label changes.
void EditContextualVC::PressDone() {
    HideDatePicker();
    HidePickerView();
    if (myToolBar)
        myToolBar->setHidden(true);
    if (type == 1)
        m_startTime->setText(GetDateInfo());
    else if (type == 2)
        m_endTime->setText(GetDateInfo());
}

// The alert is built once and reused. Its field is filled from the tag only on first use; later
// shows keep the field's last text.
void EditContextualVC::popTagInputWindow(kit::Control&) {
    if (!tagAlertView) {
        tagAlertView = std::make_shared<platform::AlertView>(
            "标签", "",
            std::static_pointer_cast<platform::AlertViewDelegate>(
                std::static_pointer_cast<EditContextualVC>(shared_from_this())),
            "确认", std::vector<std::string>{"取消"});
        tagAlertView->setAlertViewStyle(platform::AlertView::Style::PlainTextInput);
        tagAlertView->textField()->setText(m_tag->text());
    }
    tagAlertView->show();
}

// Only button 0, the one titled "确认", copies the typed text into the tag row; "取消" leaves it as it
// was.
void EditContextualVC::alertView(platform::AlertView& alert, int buttonIndex) {
    if (&alert == tagAlertView.get() && buttonIndex == 0)
        m_tag->setText(alert.textField()->text());
}

// A new entry's record is rebuilt on every press with an empty id and the current watch's serial.
// A refused attempt therefore leaves nothing behind.
void EditContextualVC::saveContextual(kit::Control&) {
    if (m_busy)
        return;
    if (!isEdit)
        sourceContextual_ = {{SettingRecord::kId, ""},
                             {SettingRecord::kInvalid, 1},
                             {SettingRecord::kType, 1},
                             {SettingRecord::kEquipmentId, CurrentWatch::sn()}};
    const std::string tagText = tag();
    if (tagText.empty()) {
        platform::ToastQueue::shared().show(*view(), "标签项未填写");
        return;
    }
    // The list reads a tag up to its first "_": such a tag would come back cut.
    if (tagText.find('_') != std::string::npos) {
        platform::ToastQueue::shared().show(*view(), "标签不能包含\"_\"");
        return;
    }
    // The record is built on a copy, so a refused save leaves sourceContextual_ unchanged.
    kit::Json record = sourceContextual_;
    record["tags"] = tagText;
    record[SettingRecord::kContent] = QuietTimeContent::build(startTime(), endTime(), days(), tagText);
    // An empty result from parseDic means the record could not be read as a time set, and nothing
    // is sent.
    const auto parsed = helpAssist.parseDic(record);
    if (!parsed) {
        platform::ToastQueue::shared().show(*view(), "设置失败");
        return;
    }
    // The toast names the clashing record's tags and week, read from the conflict helpAssist
    // returns.
    if (const auto conflict = helpAssist.compareHaveTheSameTimeSet(sourceContextuals, *parsed)) {
        platform::ToastQueue::shared().show(*view(),
                                            "与" + FuncPublic::IsNull(*conflict, "tags") + "中的星期" +
                                                FuncPublic::IsNull(*conflict, "week") + "时间有冲突",
                                            platform::ToastQueue::kDefaultDuration,
                                            platform::ToastPosition::Center);
        return;
    }
    // The parsed record is adopted, but the content sent is the string built above, written over
    // whatever parseDic left under that key.
    sourceContextual_ = *parsed;
    sourceContextual_[SettingRecord::kContent] = record[SettingRecord::kContent];
    // A new entry with no current watch has an empty equipment id. It is refused here, after the
    // conflict test, and never sent.
    if (!isEdit && FuncPublic::IsNull(sourceContextual_, SettingRecord::kEquipmentId).empty()) {
        kit::log("EditContextualVC: no current watch, the quiet time is not saved");
        platform::ToastQueue::shared().show(*view(), "设置失败");
        return;
    }
    send(false);
}

// Deleting needs an existing record, so it is ignored outside edit mode.
void EditContextualVC::delContextualBySettingid(kit::Control&) {
    if (!isEdit || m_busy)
        return;
    send(true);
}

// m_busy is set before the request, so presses during it are ignored. Delete and update address
// the record by id; a new entry is saved by watch serial with the quiet-time kind.
void EditContextualVC::send(bool deleting) {
    m_busy = true;
    m_hud = platform::ProgressHUD::showIn(view(), deleting ? "删除中..." : "设置中...", true,
                                          platform::ProgressHUD::Style::Ring);
    std::weak_ptr<EditContextualVC> weakSelf = std::static_pointer_cast<EditContextualVC>(shared_from_this());
    // A reply counts as success only when ApiReply::isTrue accepts it; a transport failure is
    // handled below as a failure.
    ApiSuccessHandler success = [weakSelf, deleting](const kit::Json& reply) {
        if (auto self = weakSelf.lock())
            self->finished(deleting, ApiReply::isTrue(reply));
    };
    ApiFailureHandler failure = [weakSelf, deleting](const ApiError&) {
        if (auto self = weakSelf.lock())
            self->finished(deleting, false);
    };
    WQBaiscApi& api = WQBaiscApi::sharedInstance();
    const std::string id = SettingRecord::id(sourceContextual_);
    const std::string content = SettingRecord::content(sourceContextual_);
    if (deleting)
        api.deleteContextualBySettingId(id, success, failure);
    else if (isEdit)
        api.updateContextualBySettingId_settingcontent(id, content, success, failure);
    else
        api.saveContextualBySn(FuncPublic::IsNull(sourceContextual_, SettingRecord::kEquipmentId), content,
                               SettingRecord::kQuietTime, success, failure);
}

// On failure m_busy is cleared so the user can retry. On success it stays set while the screen
// pops.
void EditContextualVC::finished(bool deleting, bool succeeded) {
    if (m_hud)
        m_hud->hide(true);
    if (!succeeded) {
        m_busy = false;
        toastOnNavigation(deleting ? "删除失败" : "设置失败");
        return;
    }
    toastOnNavigation(deleting ? "删除成功" : "设置成功");
    FuncPublic::PopAnimation(*this);
}

// The toast goes on the navigation controller's view when there is one, so it stays visible after
// finished pops this screen.
void EditContextualVC::toastOnNavigation(const std::string& text) {
    auto nav = navigationController();
    platform::ToastQueue::shared().show(nav ? *nav->view() : *view(), text);
}

void EditContextualVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

std::string EditContextualVC::startTime() const {
    return m_startTime->text();
}

std::string EditContextualVC::endTime() const {
    return m_endTime->text();
}

std::string EditContextualVC::tag() const {
    return m_tag->text();
}

// Flag d − 1 holds day d, read from button d % 7. Monday (1) reads button 1 ("一") and Sunday (7)
// reads button 0 ("日").
WeekDays::Flags EditContextualVC::days() const {
    WeekDays::Flags flags{};
    for (int day = 1; day <= WeekDays::kCount; ++day)
        flags[static_cast<std::size_t>(day - 1)] =
            weeklabels[static_cast<std::size_t>(day % 7)]->isSelected();
    return flags;
}

// For day 1 to 7 the index is 0 to 6. A negative day gives a negative remainder, which becomes a
// huge index and makes at() throw std::out_of_range.
WQCircleButton& EditContextualVC::dayButton(int day) {
    return *weeklabels.at(static_cast<std::size_t>(day % 7));
}
