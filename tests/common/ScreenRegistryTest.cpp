/*
 * Checks the shared registry that turns a screen's class name into a new view controller, through
 * either a plain factory or one that takes Json values. It covers unknown names, empty factories,
 * factories that return nothing, and values handed to screens that cannot take them.
 */
#include "common/ScreenRegistry.h"

#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class ScreenRegistryTest : public support::ManualRuntimeTest {};

TEST_F(ScreenRegistryTest, MakesANewScreenPerCallAndAPlainOneForUnknownNames) {
    struct Screen : kit::ViewController {};
    ScreenRegistry::shared().add("SettingVC", [] { return std::make_shared<Screen>(); });
    const auto first = ScreenRegistry::shared().create("SettingVC");
    EXPECT_NE(std::dynamic_pointer_cast<Screen>(first), nullptr);
    // Each create calls the factory again, so two calls never share a controller.
    EXPECT_NE(ScreenRegistry::shared().create("SettingVC"), first);
    // An unregistered name without values still yields a non-null controller, only not a Screen.
    const auto standIn = ScreenRegistry::shared().create("Location2VC");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Screen>(standIn), nullptr);
    EXPECT_THROW(ScreenRegistry::shared().add("X", ScreenRegistry::Factory()), std::invalid_argument);
    EXPECT_THROW(ScreenRegistry::shared().add("X", ScreenRegistry::ValuesFactory()), std::invalid_argument);
    ScreenRegistry::shared().add("Broken", [] { return kit::ViewControllerPtr(); });
    // A factory returning null makes create throw rather than hand on an empty pointer.
    EXPECT_THROW(ScreenRegistry::shared().create("Broken"), std::logic_error);
}

TEST_F(ScreenRegistryTest, HandsValuesOnlyToRegisteredScreensThatTakeThem) {
    struct Screen : kit::ViewController {
        explicit Screen(std::string sn) : sn(std::move(sn)) {}
        std::string sn;
    };
    auto& registry = ScreenRegistry::shared();
    registry.add("PersonVC",
                 [](const kit::Json& values) { return std::make_shared<Screen>(values.value("sn", "")); });
    registry.add("SettingVC", [] { return std::make_shared<Screen>("plain"); });

    const auto person = std::dynamic_pointer_cast<Screen>(registry.create("PersonVC", {{"sn", "A1"}}));
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->sn, "A1");
    // Started by the core without values, the screen gets an empty object.
    EXPECT_EQ(std::dynamic_pointer_cast<Screen>(registry.create("PersonVC"))->sn, "");
    // An empty object counts as no values, so a plain factory accepts it.
    EXPECT_NE(registry.create("SettingVC", kit::Json::object()), nullptr);

    const std::pair<std::string, kit::Json> refused[] = {
        {"Location2VC", kit::Json::object()},
        {"SettingVC", {{"sn", "A1"}}},
        {"PersonVC", kit::Json::array()},
    };
    // Values are refused for an unregistered name, for a non-empty object sent to a plain factory
    // and for a non-object sent to a values factory.
    for (const auto& [className, values] : refused)
        EXPECT_THROW(registry.create(className, values), std::invalid_argument) << className;
}

} // namespace
