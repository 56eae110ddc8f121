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
    EXPECT_NE(ScreenRegistry::shared().create("SettingVC"), first);
    const auto standIn = ScreenRegistry::shared().create("Location2VC");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Screen>(standIn), nullptr);
    EXPECT_THROW(ScreenRegistry::shared().add("X", nullptr), std::invalid_argument);
    ScreenRegistry::shared().add("Broken", [] { return kit::ViewControllerPtr(); });
    EXPECT_THROW(ScreenRegistry::shared().create("Broken"), std::logic_error);
}

} // namespace
