/*
 * Exercises alerts and action sheets through the shared presenter, which keeps each shown dialog
 * alive and in the key window until a button is pressed, then drops it. A recorder acts as
 * delegate and logs each press as a tag and an index, so every test can check which index a title
 * maps to. Presses come by title through the presenter, by a button's touch-up action, or by a
 * simulated finger sliding across the window.
 */
#include "platform/AlertView.h"

#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "platform/ActionSheet.h"
#include "platform/AlertPresenter.h"
#include "support/ManualRuntime.h"
#include "support/WindowFinger.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::ActionSheet;
using platform::AlertPresenter;
using platform::AlertView;

struct Recorder : platform::AlertViewDelegate, platform::ActionSheetDelegate {
    // Alerts report their own tag; sheets are logged with tag 0.
    void alertView(AlertView& alert, int index) override { pressed.push_back({alert.tag(), index}); }
    void actionSheet(ActionSheet&, int index) override { pressed.push_back({0, index}); }
    std::vector<std::pair<int, int>> pressed; // (tag, index)
};

class AlertViewTest : public support::ManualRuntimeTest {
protected:
    // The window is made key and visible so a shown alert has a window to join.
    AlertViewTest() { window->makeKeyAndVisible(); }

    std::shared_ptr<AlertView> alert(std::optional<std::string> cancel, std::vector<std::string> others,
                                     int tag = 0) {
        auto made = std::make_shared<AlertView>("提示", "是否解除关系?", recorder, std::move(cancel),
                                                std::move(others));
        made->setTag(tag);
        return made;
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AlertViewTest, TheDelegateGetsThePressedButtonsIndexCancelFirst) {
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        std::string pressed;
        int expectedIndex;
    };
    // Cancel takes index 0 and the others follow from 1; without a cancel button the others start
    // at 0. The index goes by position, not wording, so a cancel titled 确认 still takes 0 and
    // another titled 取消 takes 1.
    const Case cases[] = {
        {"取消", {"确定"}, "确定", 1},
        {"取消", {"确定"}, "取消", 0},
        {"确定", {}, "确定", 0},
        {"确认", {"取消"}, "取消", 1},
        {std::nullopt, {"拍照", "从手机相册选择"}, "从手机相册选择", 1},
    };
    for (const auto& c : cases) {
        recorder->pressed.clear();
        auto shown = alert(c.cancel, c.others, 50000);
        shown->show();
        EXPECT_TRUE(AlertPresenter::shared().pressButton(c.pressed)) << c.pressed;
        ASSERT_EQ(recorder->pressed.size(), 1u) << c.pressed;
        EXPECT_EQ(recorder->pressed[0], (std::pair{50000, c.expectedIndex})) << c.pressed;
        // A press also dismisses the alert and removes it from its superview.
        EXPECT_FALSE(shown->isOnScreen());
        EXPECT_EQ(shown->superview(), nullptr);
    }
}

TEST_F(AlertViewTest, AShownAlertIsInTheKeyWindowAndListedUntilPressed) {
    std::weak_ptr<AlertView> weak;
    {
        auto shown = alert("取消", {"确定"});
        shown->show();
        weak = shown;
    }
    // The screen dropped its alert; the presenter keeps it while it shows.
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->superview(), window.get());
    const std::string outline = window->outline();
    EXPECT_NE(outline.find("AlertView"), std::string::npos);
    EXPECT_NE(outline.find("是否解除关系?"), std::string::npos);
    EXPECT_NE(outline.find("\"确定\""), std::string::npos);
    EXPECT_EQ(AlertPresenter::shared().topmost(), weak.lock());
    // A title not on the dialog presses nothing and reports false.
    EXPECT_FALSE(AlertPresenter::shared().pressButton("保存"));
    EXPECT_TRUE(AlertPresenter::shared().pressButton("确定"));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(AlertPresenter::shared().visible().empty());
}

TEST_F(AlertViewTest, ATapOnAButtonPressesIt) {
    auto shown = alert("取消", {"确定"}, 10000);
    shown->show();
    // The box is the alert's first subview and holds its buttons.
    auto box = shown->subviews().at(0);
    std::shared_ptr<kit::Button> confirm;
    for (const auto& view : box->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view);
            button && button->currentTitle() == "确定")
            confirm = button;
    ASSERT_NE(confirm, nullptr);
    confirm->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder->pressed, (std::vector<std::pair<int, int>>{{10000, 1}}));
}

TEST_F(AlertViewTest, ThePlainTextFieldKeepsItsTextFromOneShowingToTheNext) {
    auto tagAlert =
        std::make_shared<AlertView>("标签", "", recorder, "确认", std::vector<std::string>{"取消"});
    tagAlert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    ASSERT_NE(tagAlert->textField(), nullptr);
    tagAlert->textField()->setText("上课");
    tagAlert->show();
    ASSERT_TRUE(tagAlert->textField()->becomeFirstResponder());
    // Typed text is added to the preset 上课, and the field keeps it after the alert is dismissed
    // and shown again.
    tagAlert->textField()->type("(上午)");
    AlertPresenter::shared().pressButton("取消");
    tagAlert->show();
    EXPECT_EQ(tagAlert->textField()->text(), "上课(上午)");
    EXPECT_TRUE(tagAlert->textField()->isDescendantOf(tagAlert.get()));
}

TEST_F(AlertViewTest, TheNewestDialogWithTheTitleIsPressedFirst) {
    auto older = alert("取消", {"确定"}, 1);
    auto newer = alert("取消", {"确定"}, 2);
    older->show();
    newer->show();
    // The press goes to the newer of two dialogs with the same titles; the older one stays shown.
    AlertPresenter::shared().pressButton("确定");
    EXPECT_EQ(recorder->pressed, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(older->isOnScreen());
}

TEST_F(AlertViewTest, AGoneDelegateHearsNothingAndThePressStillDismisses) {
    auto shown = alert("确定", {});
    // The fixture's handle to the recorder is dropped before showing; the press must still succeed
    // and close the alert.
    recorder.reset();
    shown->show();
    EXPECT_TRUE(AlertPresenter::shared().pressButton("确定"));
    EXPECT_FALSE(shown->isOnScreen());
}

TEST_F(AlertViewTest, ActionSheetIndicesRunDestructiveOthersThenCancel) {
    struct Case {
        std::optional<std::string> destructive;
        std::vector<std::string> others;
        std::string pressed;
        int expectedIndex;
    };
    const Case cases[] = {
        {"电话", {"定位＋电话"}, "电话", 0},
        {"电话", {"定位＋电话"}, "定位＋电话", 1},
        {"电话", {"定位＋电话"}, "关闭", 2},
        {std::nullopt, {"拍照", "从手机相册选择"}, "从手机相册选择", 1},
        {std::nullopt, {"拍照", "从手机相册选择"}, "关闭", 2},
    };
    auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 504});
    for (const auto& c : cases) {
        recorder->pressed.clear();
        auto sheet = std::make_shared<ActionSheet>("选择", recorder, "关闭", c.destructive, c.others);
        sheet->showInView(*screen);
        EXPECT_EQ(sheet->superview(), screen.get());
        // The cancel index comes after the others and any destructive button. One destructive plus
        // one other puts cancel at 2, and two others alone also put it at 2.
        EXPECT_EQ(sheet->cancelButtonIndex(), static_cast<int>(c.others.size()) + (c.destructive ? 1 : 0));
        EXPECT_TRUE(AlertPresenter::shared().pressButton(c.pressed));
        EXPECT_EQ(recorder->pressed, (std::vector<std::pair<int, int>>{{0, c.expectedIndex}})) << c.pressed;
        // A pressed sheet leaves the view it was shown in.
        EXPECT_TRUE(screen->subviews().empty());
    }
}

// A sheet rises where the keyboard lies: a field being edited gives the keyboard up, so every choice
// shows.
TEST_F(AlertViewTest, AnActionSheetEndsTheEditingOfAField) {
    auto field = std::make_shared<kit::TextField>(kit::Rect{10, 100, 200, 30});
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(kit::Keyboard::shared().isVisible());
    auto sheet = std::make_shared<ActionSheet>("权限", recorder, "取消", std::nullopt,
                                               std::vector<std::string>{"管理员", "普通成员"});
    sheet->showInView(*window);
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(kit::Keyboard::shared().isVisible());
}

// The middle of the dialog's button with the title, in window coordinates.
kit::Point buttonMiddle(kit::View& dialog, const std::string& title) {
    // Searches depth first and returns the first match; the zero point means no button with the
    // title was found in this branch.
    for (const auto& view : dialog.subviews()) {
        if (const auto* button = dynamic_cast<kit::Button*>(view.get()); button && button->title() == title)
            return button->convertPoint({button->bounds().midX(), button->bounds().midY()}, nullptr);
        if (const kit::Point found = buttonMiddle(*view, title); found != kit::Point{})
            return found;
    }
    return {};
}

// The titles of the dialog's highlighted buttons.
std::vector<std::string> highlighted(kit::View& dialog) {
    std::vector<std::string> titles;
    for (const auto& view : dialog.subviews()) {
        if (const auto* button = dynamic_cast<kit::Button*>(view.get()); button && button->isHighlighted())
            titles.push_back(button->title());
        // Nested views are searched too, since the buttons sit below the dialog's top level.
        for (auto& title : highlighted(*view))
            titles.push_back(std::move(title));
    }
    return titles;
}

// A finger passes from one button of a dialog to the next as it slides over them: the one under it is
// highlighted, and the one it lifts on is pressed. Lifting off every button well away presses none.
TEST_F(AlertViewTest, AFingerSlidesFromButtonToButtonAndPressesTheOneItLiftsOn) {
    struct Case {
        std::vector<std::string> path;
        int pressed;
    };
    // Each path lists the titles the finger crosses. The finger goes down on the first, and the
    // expected index is that of the last, where it lifts.
    const Case cases[] = {
        {{"取消", "确定"}, 1},
        {{"确定", "取消"}, 0},
        {{"取消", "确定", "取消"}, 0},
        {{"确定"}, 1},
    };
    support::WindowFinger finger(*window);
    for (const auto& c : cases) {
        recorder->pressed.clear();
        auto shown = alert("取消", {"确定"});
        shown->show();
        finger.down(buttonMiddle(*shown, c.path.front()));
        for (const auto& title : c.path) {
            finger.moveTo(buttonMiddle(*shown, title));
            // Exactly one button, the one under the finger, is highlighted at each step.
            EXPECT_EQ(highlighted(*shown), std::vector<std::string>{title});
        }
        finger.up();
        EXPECT_EQ(recorder->pressed, (std::vector<std::pair<int, int>>{{0, c.pressed}}));
    }

    auto sheet = std::make_shared<ActionSheet>("选择", recorder, "关闭", std::nullopt,
                                               std::vector<std::string>{"拍照", "从手机相册选择"});
    sheet->showInView(*window);
    recorder->pressed.clear();
    finger.down(buttonMiddle(*sheet, "拍照"));
    finger.moveTo(buttonMiddle(*sheet, "从手机相册选择"));
    // Sliding onto 关闭, the cancel button of a sheet with two others and no destructive one,
    // presses index 2.
    finger.moveTo(buttonMiddle(*sheet, "关闭"));
    finger.up();
    EXPECT_EQ(recorder->pressed, (std::vector<std::pair<int, int>>{{0, 2}}));

    // That press dismissed the sheet, so it is shown again.
    sheet->showInView(*window);
    recorder->pressed.clear();
    finger.down(buttonMiddle(*sheet, "拍照"));
    // The point (160, 40) lies away from every button of the sheet, so lifting there presses none
    // and the sheet stays.
    finger.moveTo({160, 40});
    finger.up();
    EXPECT_TRUE(recorder->pressed.empty()) << "lifted well away from every button";
    EXPECT_TRUE(sheet->isOnScreen());
}

} // namespace
