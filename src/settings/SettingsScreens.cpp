/*
 * Registers each settings-area screen type under a name string. Code elsewhere, such as
 * SettingVC's grid, SystemVC's rows and openScreen, can then create a screen from ScreenRegistry
 * by that name. A screen is found only if the string looked up matches the name passed here
 * exactly.
 */
#include "settings/SettingsScreens.h"

#include "common/RegisterScreen.h"
#include "settings/AddAlarmVC.h"
#include "settings/AlarmTwoVC.h"
#include "settings/AlarmVC.h"
#include "settings/ContextualVC.h"
#include "settings/EditAlarmVC.h"
#include "settings/EditContextualVC.h"
#include "settings/EditSceneVC.h"
#include "settings/FamliyNumberVC.h"
#include "settings/OtherFunctionVC.h"
#include "settings/PhoneBookScreens.h"
#include "settings/SettingVC.h"
#include "settings/SystemVC.h"
#include "settings/jiantingVC.h"

namespace settings {

void registerSettingsScreens(ScreenRegistry& registry) {
    registerScreen<SettingVC>(registry, "SettingVC");
    registerScreen<SystemVC>(registry, "SystemVC");
    registerScreen<OtherFunctionVC>(registry, "OtherFunctionVC");
    registerScreen<ContextualVC>(registry, "ContextualVC");
    registerScreen<EditContextualVC>(registry, "EditContextualVC");
    registerScreen<AlarmTwoVC>(registry, "AlarmTwoVC");
    registerScreen<AddAlarmVC>(registry, "AddAlarmVC");
    registerScreen<EditAlarmVC>(registry, "EditAlarmVC");
    registerScreen<jiantingVC>(registry, "jiantingVC");
    registerScreen<FamliyNumberVC>(registry, "FamliyNumberVC");
    registerScreen<AlarmVC>(registry, "AlarmVC");
    registerScreen<EditSceneVC>(registry, "EditSceneVC");
    // The phone-book screens register themselves through their own function into the same
    // registry.
    registerPhoneBookScreens(registry);
}

} // namespace settings
