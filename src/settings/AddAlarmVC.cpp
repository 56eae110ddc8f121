#include "settings/AddAlarmVC.h"

#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "settings/AlarmContent.h"
#include "settings/CurrentWatch.h"
#include "settings/SettingRecord.h"
#include "settings/WeekDays.h"

AlarmEditor::Values AddAlarmVC::initialValues() const {
    return {DateFormatter("HH:mm").format(kit::Runtime::current().clock().now()),
            std::string(WeekDays::kMondayToFriday), std::string(AlarmContent::kDefaultLabel)};
}

void AddAlarmVC::sendContent(const std::string& content) {
    sendOnce([&] {
        SGGateway::defaultGateway().gateway(
            *this, &AddAlarmVC::ReturnInfotwo, kit::Json::object(),
            {{"equipmentId", CurrentWatch::sn()},
             {"settingcontent", content},
             {"settingtype", SettingRecord::kAlarm},
             {"usernumber", FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kUser), "mobilenumber")}},
            "SettingAction_saveSetting.action", "POST");
    });
}
