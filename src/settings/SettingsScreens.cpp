#include "settings/SettingsScreens.h"

#include "common/ScreenRegistry.h"
#include "settings/AddAlarmVC.h"
#include "settings/AlarmTwoVC.h"
#include "settings/ContextualVC.h"
#include "settings/EditAlarmVC.h"
#include "settings/EditContextualVC.h"
#include "settings/OtherFunctionVC.h"
#include "settings/PhoneBookScreens.h"
#include "settings/SettingVC.h"
#include "settings/SystemVC.h"
#include "settings/jiantingVC.h"

namespace settings {

namespace {
template <class Screen> void add(ScreenRegistry& registry, const std::string& className) {
    registry.add(className, [] { return std::make_shared<Screen>(); });
}
} // namespace

void registerSettingsScreens(ScreenRegistry& registry) {
    add<SettingVC>(registry, "SettingVC");
    add<SystemVC>(registry, "SystemVC");
    add<OtherFunctionVC>(registry, "OtherFunctionVC");
    add<ContextualVC>(registry, "ContextualVC");
    add<EditContextualVC>(registry, "EditContextualVC");
    add<AlarmTwoVC>(registry, "AlarmTwoVC");
    add<AddAlarmVC>(registry, "AddAlarmVC");
    add<EditAlarmVC>(registry, "EditAlarmVC");
    add<jiantingVC>(registry, "jiantingVC");
    registerPhoneBookScreens(registry);
}

} // namespace settings
