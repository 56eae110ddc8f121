#include "common/UIViewCategory.h"

#include "kit/Application.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kit::Rect;
using kit::Transform;

namespace {

constexpr Rect kCard{98, 140, 125, 130};

class UIViewCategoryTest : public support::ManualRuntimeTest {
protected:
    UIViewCategoryTest() { window->makeKeyAndVisible(); }

    kit::ViewPtr card(int tag) {
        auto view = std::make_shared<kit::View>();
        view->setTag(tag);
        return view;
    }
    bool onScreen(const kit::ViewPtr& view) const { return view->superview() == window.get(); }
    // The mask right behind a pop-up's view.
    std::shared_ptr<kit::Control> maskOf(const kit::ViewPtr& view) const {
        const auto& all = window->subviews();
        const auto at = std::find(all.begin(), all.end(), view);
        if (at == all.begin() || at == all.end())
            return nullptr;
        return std::dynamic_pointer_cast<kit::Control>(*(at - 1));
    }
    ViewInfo::Block note(const std::string& name) {
        return
            [this, name](bool finished) { events.push_back(name + (finished ? " finished" : " cut short")); };
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(Rect{0, 0, 320, 568});
    std::vector<std::string> events;
};

struct Frame {
    double at;
    double maskAlpha;
    Transform transform;
};

TEST_F(UIViewCategoryTest, EachTypeShowsAndHidesInItsSteps) {
    struct Case {
        int type;
        std::vector<Frame> showing;
        double shown;
        std::vector<Frame> hiding;
        double hidden;
    };
    const Case cases[] = {
        {UIViewCategory::kPopping,
         {{0, 0.2, Transform::scaled(1.05, 1.05)}, {0.3, 0.2, Transform::scaled(0.95, 0.95)}, {0.5, 0.2, {}}},
         0.7,
         {{0, 0, Transform::scaled(0.007, 0.007)}},
         0.3},
        {UIViewCategory::kTV,
         {{0, 0.1, Transform::scaled(1, 0.007)}, {0.2, 0.2, {}}},
         0.5,
         {{0, 0.2, Transform::scaled(1, 0.007)}, {0.2, 0, Transform::scaled(0.007, 0.007)}},
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        events.clear();
        const auto view = card(1);
        UIViewCategory::showView(view, c.type, kCard, note("shown"));
        ASSERT_TRUE(onScreen(view));
        const auto mask = maskOf(view);
        ASSERT_TRUE(mask);
        EXPECT_EQ(mask->frame(), window->bounds());
        EXPECT_EQ(view->frame(), kCard);
        double now = 0;
        for (const Frame& frame : c.showing) {
            advance(frame.at - now);
            now = frame.at;
            EXPECT_DOUBLE_EQ(mask->alpha(), frame.maskAlpha) << "showing, at " << now;
            EXPECT_EQ(view->transform(), frame.transform) << "showing, at " << now;
        }
        advance(c.shown - now - 0.01);
        EXPECT_TRUE(events.empty());
        advance(0.02);
        EXPECT_EQ(events, std::vector<std::string>{"shown finished"});

        UIViewCategory::hideViewByCompletion(note("hidden"));
        now = 0;
        for (const Frame& frame : c.hiding) {
            advance(frame.at - now);
            now = frame.at;
            EXPECT_DOUBLE_EQ(mask->alpha(), frame.maskAlpha) << "hiding, at " << now;
            EXPECT_EQ(view->transform(), frame.transform) << "hiding, at " << now;
        }
        advance(c.hidden - now - 0.01);
        EXPECT_TRUE(onScreen(view));
        advance(0.02);
        EXPECT_FALSE(onScreen(view));
        EXPECT_FALSE(mask->superview());
        EXPECT_TRUE(view->transform().isIdentity());
        EXPECT_EQ(events.back(), "hidden finished");
    }
}

TEST_F(UIViewCategoryTest, TheHideBlockRunsAfterTheAnimationWhileTheViewIsStillInTheWindow) {
    const auto view = card(1);
    UIViewCategory::showView(view, UIViewCategory::kPopping, kCard);
    advance(1);
    bool wasOnScreen = false;
    UIViewCategory::hideViewByCompletion([&](bool) { wasOnScreen = onScreen(view); });
    advance(0.29);
    EXPECT_FALSE(wasOnScreen);
    advance(0.02);
    EXPECT_TRUE(wasOnScreen);
    EXPECT_FALSE(onScreen(view));
}

TEST_F(UIViewCategoryTest, HidesTakeTheNewestFirstAndAHidingPopUpIsNotTakenTwice) {
    const auto first = card(1);
    const auto second = card(2);
    UIViewCategory::showView(first, UIViewCategory::kPopping, kCard);
    UIViewCategory::showView(second, UIViewCategory::kTV, kCard);
    advance(1);

    UIViewCategory::hideView(); // the second, 0.5 s
    UIViewCategory::hideView(); // already hiding: the first, 0.3 s
    advance(0.3);
    EXPECT_FALSE(onScreen(first));
    EXPECT_TRUE(onScreen(second)) << "the first one's clean-up leaves the second's record alone";
    advance(0.2);
    EXPECT_FALSE(onScreen(second));

    // Both records are gone: a third pop-up is the only one a hide finds.
    const auto third = card(3);
    UIViewCategory::showView(third, UIViewCategory::kPopping, kCard);
    advance(1);
    UIViewCategory::hideView();
    advance(0.3);
    EXPECT_FALSE(onScreen(third));
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(UIViewCategoryTest, AHideDuringTheShowingStepsWins) {
    const auto view = card(1);
    UIViewCategory::showView(view, UIViewCategory::kPopping, kCard, note("shown"));
    advance(0.1);
    UIViewCategory::hideViewByCompletion(note("hidden"));
    advance(0.2); // the first showing step ends
    EXPECT_EQ(events, std::vector<std::string>{"shown cut short"});
    EXPECT_EQ(view->transform(), Transform::scaled(0.007, 0.007));
    advance(0.1);
    EXPECT_EQ(events.back(), "hidden finished");
    EXPECT_FALSE(onScreen(view));
    advance(1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UIViewCategoryTest, ATapOnTheMaskHidesUnlessTouchesAreTurnedOff) {
    const auto view = card(1);
    UIViewCategory::showView(view, UIViewCategory::kTV, kCard);
    advance(1);
    const auto mask = maskOf(view);

    UIViewCategory::setTopMaskViewCanTouch(false);
    mask->tap();
    advance(1);
    EXPECT_TRUE(onScreen(view));

    UIViewCategory::setTopMaskViewCanTouch(true);
    mask->tap();
    advance(0.5);
    EXPECT_FALSE(onScreen(view));

    // Turned off again, code still hides it.
    const auto again = card(2);
    UIViewCategory::showView(again, UIViewCategory::kPopping, kCard);
    UIViewCategory::setTopMaskViewCanTouch(false);
    advance(1);
    UIViewCategory::hideView();
    advance(0.3);
    EXPECT_FALSE(onScreen(again));
}

TEST_F(UIViewCategoryTest, HidingByAnotherTypeUsesThatTypesSteps) {
    const auto view = card(1);
    UIViewCategory::showView(view, UIViewCategory::kPopping, kCard);
    advance(1);
    UIViewCategory::hideViewByType(UIViewCategory::kTV);
    EXPECT_EQ(view->transform(), Transform::scaled(1, 0.007));
    advance(0.3);
    EXPECT_TRUE(onScreen(view));
    advance(0.2);
    EXPECT_FALSE(onScreen(view));
}

TEST_F(UIViewCategoryTest, OtherTypesShowNothingAndCannotStrandAShownPopUp) {
    const auto stray = card(1);
    UIViewCategory::showView(stray, 2, kCard, note("shown"));
    UIViewCategory::showView(card(3), -1, kCard);
    advance(1);
    EXPECT_TRUE(window->subviews().empty()) << "no mask over a dead window";
    EXPECT_TRUE(events.empty());

    const auto view = card(2);
    UIViewCategory::showView(view, UIViewCategory::kPopping, kCard);
    advance(1);
    UIViewCategory::hideViewByType(5, note("hidden"));
    advance(1);
    EXPECT_TRUE(onScreen(view));
    maskOf(view)->tap();
    advance(0.3);
    EXPECT_FALSE(onScreen(view));
    EXPECT_TRUE(events.empty()) << "the refused hide's block was not kept";
}

TEST_F(UIViewCategoryTest, WithNothingShownHidesDoNothing) {
    UIViewCategory::hideView();
    UIViewCategory::hideViewByType(UIViewCategory::kTV, note("hidden"));
    UIViewCategory::hideViewByCompletion(note("hidden"));
    UIViewCategory::maskViewTouch();
    UIViewCategory::setTopMaskViewCanTouch(false);
    advance(1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(window->subviews().empty());
    EXPECT_EQ(UIViewCategory::getTopView(), window);
}

} // namespace
