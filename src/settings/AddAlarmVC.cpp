/*
 * The add screen of the alarm editor: it supplies the starting values and posts the built content
 * as a new alarm setting of the current watch, with the reply handled by ReturnInfotwo().
 */
#include "settings/AddAlarmVC.h"

#include "common/CurrentWatch.h"
#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/SGGateway.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "settings/AlarmContent.h"
#include "settings/SettingRecord.h"
#include "settings/WeekDays.h"

AlarmEditor::Values AddAlarmVC::initialValues() const {
    // The time starts at the clock's current time, formatted "HH:mm".
    return {DateFormatter("HH:mm").format(kit::Runtime::current().clock().now()),
            std::string(WeekDays::kMondayToFriday), std::string(AlarmContent::kDefaultLabel)};
}

void AddAlarmVC::sendContent(const std::string& content) {
    // Without a current watch's serial nothing is posted; the tap only leaves a log line.
    if (CurrentWatch::sn().empty()) {
        kit::log("AddAlarmVC: no current watch, the alarm is not saved");
        return;
    }
    sendOnce([&] {
        return SGGateway::defaultGateway().gateway(*this, &AddAlarmVC::ReturnInfotwo, kit::Json::object(),
                                                   {{"equipmentId", CurrentWatch::sn()},
                                                    {"settingcontent", content},
                                                    {"settingtype", SettingRecord::kAlarm},
                                                    {"usernumber", RecordStore::userField("mobilenumber")}},
                                                   "SettingAction_saveSetting.action", "POST");
    });
}

void AddAlarmVC::setHandOver(const kit::Json& values) {
    // Anything but an object whose "result" is an array hands over an empty list.
    const kit::Json result = values.is_object() ? values.value("result", kit::Json()) : kit::Json();
    setResult(result.is_array() ? std::vector<kit::Json>(result.begin(), result.end())
                                : std::vector<kit::Json>());
}
