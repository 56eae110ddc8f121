#include "app/Shell.h"
#include "kit/Application.h"
#include "kit/ScrollView.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;

// A window showing a paged strip of three pages that does not bounce, on a screen that takes swipes right.
class SwipeCommandTest : public support::ManualRuntimeTest {
protected:
    SwipeCommandTest() {
        strip->setTag(20);
        strip->setPagingEnabled(true);
        strip->setBounces(false);
        strip->setContentSize({960, 200});
        root->view()->addSubview(strip);
        auto swipe = std::make_shared<kit::SwipeGestureRecognizer>(kit::SwipeDirection::Right);
        swipe->addTarget([this](kit::GestureRecognizer&) { ++rightSwipes; });
        root->view()->addGestureRecognizer(swipe);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        Shell().run(in, out);
        return out.str();
    }

    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<kit::ViewController> root = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::ScrollView> strip = std::make_shared<kit::ScrollView>(kit::Rect{0, 100, 320, 200});
    int rightSwipes = 0;
};

// A swipe is a flick: it turns a paged strip one page, and at the strip's end the strip keeps the finger
// and stays there, rather than the screen under it taking the swipe.
TEST_F(SwipeCommandTest, ASwipeTurnsAPagedStripOnePage) {
    const std::pair<const char*, double> swipes[] = {{"left", 320},  {"left", 640}, {"left", 640},
                                                     {"right", 320}, {"right", 0},  {"right", 0}};
    for (const auto& [direction, offset] : swipes) {
        const std::string output = run(std::string("swipe ") + direction + " #20\n");
        EXPECT_THAT(output, HasSubstr("dragged ScrollView")) << output;
        EXPECT_EQ(strip->contentOffset().x, offset) << "after a swipe " << direction;
    }
    EXPECT_EQ(rightSwipes, 0);
}

// A strip in the keyboard's place (as a board of faces) has come to rest, and told its delegate so, by the
// time the swipe is printed: what follows it (the board's dots) is up to date before the next command.
TEST_F(SwipeCommandTest, AStripInTheKeyboardsPlaceComesToRestBeforeTheCommandEnds) {
    auto board = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, 190});
    board->setTag(21);
    board->setPagingEnabled(true);
    board->setContentSize({1280, 190});
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 20, 280, 40});
    field->setInputView(board);
    root->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(1);

    const std::string output = run("swipe left #21\n");
    EXPECT_THAT(output, HasSubstr("dragged ScrollView")) << output;
    EXPECT_EQ(board->contentOffset().x, 320);
    EXPECT_FALSE(board->isDecelerating());
}

} // namespace
