/*
 * Checks that NavgationController keeps the type it was built with and maps types 1, 2 and 3 to
 * the orientation masks 6, 24 and 30. It never autorotates, and it starts with the given root as
 * its only controller.
 */
#include "common/NavgationController.h"

#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class NavgationControllerTest : public support::ManualRuntimeTest {};

TEST_F(NavgationControllerTest, TypesChooseTheOrientationsAndTheRootIsKept) {
    const std::pair<int, int> types[] = {{1, 6}, {2, 24}, {3, 30}};
    for (const auto& [type, mask] : types) {
        auto root = std::make_shared<kit::ViewController>();
        NavgationController controller(root, type);
        EXPECT_EQ(controller.navType(), type);
        EXPECT_EQ(controller.supportedInterfaceOrientations(), mask) << type;
        EXPECT_FALSE(controller.shouldAutorotate());
        EXPECT_EQ(controller.viewControllers(), std::vector<kit::ViewControllerPtr>{root});
    }
}

} // namespace
