/*
 * Checks, for three base paths of the API address, that the block-based client, the gateway and
 * the photo address builder all keep the whole base path. Each request path must be the parameter
 * followed by the action name, and a photo URL is the base followed by the relative path.
 */
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/WQBaiscApi.h"
#include "support/ApiServerTest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Counts ReturnInfo calls so the test can wait for the gateway's answer, whatever it holds.
class AnsweredScreen : public kit::ViewController {
public:
    void ReturnInfo(const kit::Json&) { ++answers; }
    int answers = 0;
};

// Both clients and the image addresses keep the whole base path of the API address.
class ApiAddressTest : public support::ApiServerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ApiAddressTest, BlockClientGatewayAndImagesShareTheBasePath) {
    const std::string base = server.root() + GetParam();
    runtime.singleton<AppSettings>().apiBaseUrl = base;
    const std::string path = std::string(GetParam());

    bool blockAnswered = false;
    // Success and failure both set the flag, because only the request path matters here.
    WQBaiscApi::sharedInstance().findWatchBySn(
        "SN", [&](const kit::Json&) { blockAnswered = true; },
        [&](const ApiError&) { blockAnswered = true; });
    ASSERT_TRUE(waitUntil([&] { return blockAnswered; }));
    EXPECT_EQ(server.lastRequest().path, path + "OrderAction_findWatch.action");

    auto screen = std::make_shared<AnsweredScreen>();
    SGGateway::defaultGateway().gateway(*screen, &AnsweredScreen::ReturnInfo, kit::Json::object(),
                                        kit::Json::object(), "SettingAction_getClockList.action", "POST");
    ASSERT_TRUE(waitUntil([&] { return screen->answers == 1; }));
    EXPECT_EQ(server.lastRequest().path, path + "SettingAction_getClockList.action");

    EXPECT_EQ(FuncPublic::GetNewPhotoUrl("upload/head/7.png"), base + "upload/head/7.png");
}

// Bases with one, two and three leading segments.
INSTANTIATE_TEST_SUITE_P(BasePaths, ApiAddressTest, ::testing::Values("/vlo2/", "/app/vlo2/", "/a/b/vlo2/"));

} // namespace
