#include "app/Shell.h"
#include "common/CustomWindow.h"
#include "common/ScreenRegistry.h"
#include "kit/Application.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/ScrollView.h"
#include "support/ManualRuntime.h"
#include "support/ShellScript.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A paged strip of three pages, each with a list that scrolls down; the page labels sit in the lists.
class SampleStripVC : public kit::ViewController {
public:
    void viewDidLoad() override {
        strip->setTag(1);
        strip->setPagingEnabled(true);
        strip->setContentSize({960, 400});
        view()->addSubview(strip);
        for (int i = 0; i < 3; ++i) {
            auto list = std::make_shared<kit::ScrollView>(kit::Rect{i * 320.0, 0, 320, 400});
            list->setTag(10 + i);
            list->setContentSize({320, 1000});
            auto label = std::make_shared<kit::Label>(kit::Rect{20, 20, 200, 30});
            label->setText("第" + std::to_string(i + 1) + "页");
            list->addSubview(label);
            strip->addSubview(list);
        }
    }
    std::shared_ptr<kit::ScrollView> strip = std::make_shared<kit::ScrollView>(kit::Rect{0, 64, 320, 400});
};

class DragCommandTest : public support::ManualRuntimeTest {
protected:
    DragCommandTest() {
        ScreenRegistry::shared().add("SampleStripVC", [this] {
            screen = std::make_shared<SampleStripVC>();
            return screen;
        });
        window->setRootViewController(
            std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>()));
        window->makeKeyAndVisible();
        run("open SampleStripVC\n");
    }
    std::string run(const std::string& script) { return support::runShell(script); }
    double listOffset(int tag) const {
        return std::static_pointer_cast<kit::ScrollView>(screen->strip->viewWithTag(tag))->contentOffset().y;
    }

    std::shared_ptr<SampleStripVC> screen;
    std::shared_ptr<CustomWindow> window =
        std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
};

// Upwards the inner list follows; sideways it cannot, so the strip does and snaps to the next page.
TEST_F(DragCommandTest, TheNearestScrollViewThatCanMoveThatWayFollows) {
    EXPECT_THAT(run("drag #10 0 -150\n"), HasSubstr("dragged ScrollView #10"));
    EXPECT_EQ(listOffset(10), 150);
    EXPECT_THAT(run("drag 260,264 -200 0\n"), HasSubstr("dragged ScrollView #1"));
    advance(1);
    EXPECT_EQ(screen->strip->contentOffset().x, 320);
    EXPECT_EQ(listOffset(10), 150);
}

// At its first page the strip still keeps a finger dragging towards its start, and bounces back; a strip of
// one page scrolls nowhere sideways: the drag is done and moves nothing, which is no error. A target no
// finger reaches is, and so is a point past the window's edge.
TEST_F(DragCommandTest, ADragWhereNothingCanMoveThatWayMovesNothing) {
    EXPECT_THAT(run("drag \"第1页\" 50 0\n"), HasSubstr("dragged ScrollView #1"));
    advance(1);
    EXPECT_EQ(screen->strip->contentOffset().x, 0);
    screen->strip->setContentSize({320, 400});
    const std::string output = run("drag \"第1页\" 50 0\n");
    EXPECT_THAT(output, HasSubstr("lifted at "));
    EXPECT_THAT(output, HasSubstr("nothing moved: nothing under \"第1页\" moves that way\n"));
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_EQ(screen->strip->contentOffset().x, 0);
    EXPECT_THAT(run("drag \"第9页\" 50 0\n"), HasSubstr("error: nothing on screen shows \"第9页\""));
    const std::string outside = run("drag 400,900 0 50\n");
    EXPECT_THAT(outside, HasSubstr("error: no finger reaches 400,900"));
    EXPECT_THAT(outside, Not(HasSubstr("nothing moved")));
}

// A finger stays on the glass: a drag whose path would leave the window is an error, and touches nothing.
TEST_F(DragCommandTest, ADragThatWouldLeaveTheWindowIsAnError) {
    const std::pair<std::string, std::string> cases[] = {
        {"drag \"第1页\" 0 -150", "reaches (120,-51), off the window (0,0,320,568)"},
        {"drag #10 -200 0", "reaches (-40,264), off the window"},
        {"drag #10 0 1e308 fast", "off the window"},
        {"drag 160,560 0 5", "reaches (160,571), off the window"},
    };
    for (const auto& [line, error] : cases) {
        const std::string output = run(line + "\n");
        EXPECT_THAT(output, HasSubstr("error: a drag from ")) << line;
        EXPECT_THAT(output, HasSubstr(error)) << line;
        EXPECT_THAT(output, Not(HasSubstr("lifted"))) << line;
    }
    EXPECT_EQ(listOffset(10), 0);
    EXPECT_EQ(screen->strip->contentOffset().x, 0);
}

// A list with a top inset (a refresh header's room) may be drawn down into it from its top.
TEST_F(DragCommandTest, AListCanMoveIntoItsContentInset) {
    auto list = std::static_pointer_cast<kit::ScrollView>(screen->strip->viewWithTag(10));
    list->setContentInset({60, 0, 0, 0});
    EXPECT_THAT(run("drag \"第1页\" 0 40\n"), HasSubstr("dragged ScrollView #10"));
    EXPECT_EQ(listOffset(10), -40);
}

} // namespace
