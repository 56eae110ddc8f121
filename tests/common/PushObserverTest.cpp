#include "common/PushObserver.h"

#include "common/PushType.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records which of its own pushes reached it, as "type:field".
class PushScreen : public kit::ViewController {
public:
    void observeCodes(std::vector<std::pair<std::string_view, PushObserver::Method<PushScreen>>> methods) {
        push.observe(*this, std::move(methods));
    }
    void record(const PushPayload& payload) {
        const kit::Json& extras = payload.extras();
        received.push_back(*payload.type() + ":" + extras.value("step", extras.value("content", "")));
    }

    PushObserver push;
    std::vector<std::string> received;
};

class PushObserverTest : public support::ManualRuntimeTest {
protected:
    void post(kit::Json payload) {
        runtime.notificationCenter().post("pushMessageHandle", std::move(payload));
    }

    static kit::Json payload(kit::Json extras) {
        return {{"aps", {{"alert", "新消息"}}}, {"extras", extras}};
    }
};

TEST_F(PushObserverTest, PayloadsWithoutExtrasOrTextTypeAreIgnored) {
    auto settings = std::make_shared<PushScreen>();
    settings->observeCodes({{PushType::kStepCount, &PushScreen::record}});
    const kit::Json ignored[] = {
        nullptr,
        "15",
        {{"type", "15"}},
        {{"alert", "新消息"}},
        payload(nullptr),
        payload("15"),
        payload({{"step", "1234"}}),
        payload({{"type", nullptr}, {"step", "1234"}}),
        payload({{"type", 15}, {"step", "1234"}}),
    };
    for (const auto& p : ignored)
        post(p);
    EXPECT_TRUE(settings->received.empty());
    post(payload({{"type", "15"}, {"step", "1234"}}));
    EXPECT_EQ(settings->received, std::vector<std::string>{"15:1234"});
}

TEST_F(PushObserverTest, TypesCompareAsExactText) {
    auto position = std::make_shared<PushScreen>();
    position->observeCodes(
        {{PushType::kWatchUnreachable, &PushScreen::record}, {PushType::kPosition, &PushScreen::record}});
    for (const char* type : {"1", "0", "001", " 01", "01 ", "1.0", "00"})
        post(payload({{"type", type}}));
    EXPECT_EQ(position->received, std::vector<std::string>{"00:"});
}

TEST_F(PushObserverTest, EveryObserverGetsEveryPushAndTakesOnlyItsOwnTypes) {
    auto home = std::make_shared<PushScreen>();
    auto position = std::make_shared<PushScreen>();
    auto settings = std::make_shared<PushScreen>();
    home->observeCodes(
        {{PushType::kServiceReply, &PushScreen::record}, {PushType::kTextMessage, &PushScreen::record}});
    position->observeCodes({{PushType::kPosition, &PushScreen::record}});
    settings->observeCodes({{PushType::kStepCount, &PushScreen::record}});

    post(payload({{"type", "07"}, {"content", "您好"}}));
    post(payload({{"type", "15"}, {"step", "88"}}));
    post(payload({{"type", "99"}}));
    post(payload({{"type", "14"}, {"content", "到家了"}}));
    post(payload({{"type", "14"}, {"content", "到家了"}})); // delivered twice, handled twice

    EXPECT_EQ(home->received, (std::vector<std::string>{"07:您好", "14:到家了", "14:到家了"}));
    EXPECT_TRUE(position->received.empty());
    EXPECT_EQ(settings->received, std::vector<std::string>{"15:88"});
}

TEST_F(PushObserverTest, ObservingStartsWithObserveAndEndsWithTheScreen) {
    auto settings = std::make_shared<PushScreen>();
    post(payload({{"type", "15"}, {"step", "1"}})); // before observing: lost
    settings->observeCodes({{PushType::kStepCount, &PushScreen::record}});
    EXPECT_TRUE(settings->push.isObserving());
    post(payload({{"type", "15"}, {"step", "2"}}));
    EXPECT_EQ(settings->received, std::vector<std::string>{"15:2"});

    settings.reset();
    EXPECT_EQ(runtime.notificationCenter().observerCount("pushMessageHandle"), 0u);
    post(payload({{"type", "15"}, {"step", "3"}}));
}

TEST_F(PushObserverTest, RefusesAScreenThatNoSharedPointerHolds) {
    PushScreen unowned;
    EXPECT_THROW(unowned.observeCodes({{PushType::kStepCount, &PushScreen::record}}), std::logic_error);
}

} // namespace
