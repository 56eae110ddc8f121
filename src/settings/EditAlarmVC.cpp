/*
 * Edits one stored alarm on top of AlarmEditor, which supplies the form. The initial values come
 * from m_info's content. The base's save calls sendContent, which sends an update by the record's
 * id, and the delete button sends a delete by the same id; both replies go to ReturnInfotwo.
 */
#include "settings/EditAlarmVC.h"

#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "settings/AlarmContent.h"
#include "settings/SettingRecord.h"
#include "settings/WeekDays.h"

AlarmEditor::Values EditAlarmVC::initialValues() const {
    const AlarmContent alarm = AlarmContent::read(SettingRecord::content(m_info));
    return {alarm.timeText(), WeekDays::daysText(alarm.days, true), alarm.label};
}

std::string EditAlarmVC::weekCode() const {
    // The week code from the editor's picker wins only once a cycle has been picked; otherwise the
    // stored days are sent back unchanged.
    if (cyclePicked())
        return AlarmEditor::weekCode();
    return AlarmContent::read(SettingRecord::content(m_info)).weekCode;
}

void EditAlarmVC::viewDidAppear(bool animated) {
    AlarmEditor::viewDidAppear(animated);
    // viewDidAppear runs on every appearance, so the button is made only the first time.
    if (m_deleteButton)
        return;
    std::weak_ptr<EditAlarmVC> weakSelf = std::static_pointer_cast<EditAlarmVC>(shared_from_this());
    m_deleteButton = FuncPublic::InstanceButton(
        "", "", "", "", {15, 280, 290, 42}, {15, 280, 290, 42}, *view(),
        [weakSelf](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                self->PressLogout(sender);
        },
        0, 0);
    m_deleteButton->setTitle("删除");
    m_deleteButton->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 18));
    m_deleteButton->setTitleColor(kit::Color::rgb(255, 1, 1));
    m_deleteButton->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    m_deleteButton->setCornerRadius(6);
    m_deleteButton->setClipsToBounds(true);
    m_deleteButton->setBorderWidth(0.5);
    m_deleteButton->setBorderColor(kit::Color::rgb(166, 166, 166));
}

void EditAlarmVC::PressLogout(kit::Control&) {
    sendOnce([&] {
        return SGGateway::defaultGateway().gateway(*this, &EditAlarmVC::ReturnInfotwo, kit::Json::object(),
                                                   {{"id", SettingRecord::id(m_info)}},
                                                   "SettingAction_delete.action", "POST");
    });
}

void EditAlarmVC::sendContent(const std::string& content) {
    sendOnce([&] {
        return SGGateway::defaultGateway().gateway(
            *this, &EditAlarmVC::ReturnInfotwo, kit::Json::object(),
            {{"settingid", SettingRecord::id(m_info)}, {"settingcontent", content}},
            "SettingAction_updateSetting.action", "POST");
    });
}

void EditAlarmVC::setHandOver(const kit::Json& values) {
    // Anything missing or not an object ends as an empty object, so m_info is always an object.
    const kit::Json info = values.is_object() ? values.value("info", kit::Json()) : kit::Json();
    setInfo(info.is_object() ? info : kit::Json::object());
}
