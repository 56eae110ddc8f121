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
    registry.add(className, ScreenRegistry::Factory([] { return std::make_shared<Screen>(); }));
}

// A screen handed values before it is shown, through its setHandOver.
template <class Screen> void addTakingValues(ScreenRegistry& registry, const std::string& className) {
    registry.add(className, ScreenRegistry::ValuesFactory([](const kit::Json& values) {
                     auto screen = std::make_shared<Screen>();
                     screen->setHandOver(values);
                     return screen;
                 }));
}

} // namespace

void registerSettingsScreens(ScreenRegistry& registry) {
    add<SettingVC>(registry, "SettingVC");
    add<SystemVC>(registry, "SystemVC");
    add<OtherFunctionVC>(registry, "OtherFunctionVC");
    add<ContextualVC>(registry, "ContextualVC");
    addTakingValues<EditContextualVC>(registry, "EditContextualVC");
    add<AlarmTwoVC>(registry, "AlarmTwoVC");
    addTakingValues<AddAlarmVC>(registry, "AddAlarmVC");
    addTakingValues<EditAlarmVC>(registry, "EditAlarmVC");
    add<jiantingVC>(registry, "jiantingVC");
    registerPhoneBookScreens(registry);
}

} // namespace settings
