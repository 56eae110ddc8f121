#include "kit/Button.h"

#include "kit/Image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kit::Button;
using kit::ControlEvent;
using kit::ControlState;

kit::ImagePtr imageOfSize(int width, int height) {
    return std::make_shared<kit::Image>(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4)));
}

struct StateCase {
    const char* name;
    bool highlighted;
    bool selected;
    bool enabled;
    const char* title;
};

// Titles for Normal, Highlighted and Selected only: every other state shows the Normal one.
TEST(ButtonState, TitleOfAStateWithoutItsOwnFallsBackToNormal) {
    const StateCase cases[] = {
        {"normal", false, false, true, "normal"},    {"highlighted", true, false, true, "pressed"},
        {"selected", false, true, true, "chosen"},   {"selected and highlighted", true, true, true, "normal"},
        {"disabled", false, false, false, "normal"}, {"disabled and selected", false, true, false, "normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = std::make_shared<Button>();
        button->setTitle("normal");
        button->setTitle("pressed", ControlState::Highlighted);
        button->setTitle("chosen", ControlState::Selected);
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleLabel().text(), c.title);
    }
}

TEST(ButtonState, ImagesFollowTheStateAndARemovedImageFallsBack) {
    auto normal = imageOfSize(4, 4);
    auto pressed = imageOfSize(6, 6);
    auto background = imageOfSize(8, 8);
    Button button;
    button.setImage(normal);
    button.setImage(pressed, ControlState::Highlighted);
    button.setBackgroundImage(background, ControlState::Selected);

    EXPECT_EQ(button.currentImage(), normal);
    EXPECT_EQ(button.currentBackgroundImage(), nullptr);
    button.setHighlighted(true);
    EXPECT_EQ(button.currentImage(), pressed);
    EXPECT_EQ(button.imageView().image(), pressed);
    button.setImage(nullptr, ControlState::Highlighted);
    EXPECT_EQ(button.currentImage(), normal);
    button.setHighlighted(false);
    button.setSelected(true);
    EXPECT_EQ(button.currentBackgroundImage(), background);
}

TEST(ButtonState, TitleColourDefaultsByTypeUntilSet) {
    Button custom;
    Button system(Button::Type::System);
    EXPECT_EQ(custom.currentTitleColor(), kit::Color::white());
    EXPECT_EQ(system.currentTitleColor(), kit::Color::rgb(0, 122, 255));
    custom.setTitleColor(kit::Color::rgb(255, 1, 1));
    custom.setTitleColor(kit::Color::white(), ControlState::Selected);
    EXPECT_EQ(custom.titleLabel().textColor(), kit::Color::rgb(255, 1, 1));
    custom.setSelected(true);
    EXPECT_EQ(custom.titleLabel().textColor(), kit::Color::white());
}

// The half-size image rule: insets that leave less room than the image shrink it to that room.
TEST(ButtonLayout, ImageIsShrunkToTheRoomItsInsetsLeaveAndCentred) {
    struct Case {
        const char* name;
        int imageHeight;
        kit::EdgeInsets insets;
        kit::Rect expected;
    };
    const Case cases[] = {
        {"quarter size", 88, {11, 11, 11, 11}, {11, 11, 22, 22}},
        {"half size", 80, {2, 2, 2, 2}, {2, 2, 40, 40}},
        {"smaller than its room stays its size", 10, {0, 0, 0, 0}, {17, 17, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button button({0, 0, 44, 44});
        button.setImage(imageOfSize(c.imageHeight, c.imageHeight));
        button.setImageEdgeInsets(c.insets);
        EXPECT_EQ(button.imageRect(), c.expected);
    }
}

TEST(ButtonLayout, TitleTakesTheRoomRightOfTheImage) {
    Button button({0, 0, 100, 40});
    button.setContentEdgeInsets({5, 5, 5, 5});
    button.setTitle("go");
    EXPECT_EQ(button.titleRect(), (kit::Rect{5, 5, 90, 30}));
    button.setImage(imageOfSize(20, 20));
    EXPECT_EQ(button.imageRect(), (kit::Rect{5, 10, 20, 20}));
    EXPECT_EQ(button.titleRect(), (kit::Rect{25, 5, 70, 30}));
}

class ButtonEvents : public ::testing::Test {
protected:
    ButtonEvents() {
        root->addSubview(button);
        const std::pair<ControlEvent, const char*> events[] = {
            {ControlEvent::TouchDown, "down"},
            {ControlEvent::TouchUpInside, "up-inside"},
            {ControlEvent::TouchUpOutside, "up-outside"},
            {ControlEvent::TouchDragExit, "exit"},
            {ControlEvent::TouchDragEnter, "enter"},
            {ControlEvent::TouchCancel, "cancel"},
            {ControlEvent::ValueChanged, "value"},
        };
        for (const auto& [event, name] : events)
            button->addTarget(event, [this, name = std::string(name)](kit::Control& sender) {
                EXPECT_EQ(&sender, button.get());
                sent.push_back(name);
            });
    }

    kit::ViewPtr root = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    std::shared_ptr<Button> button = std::make_shared<Button>(kit::Rect{10, 10, 100, 40});
    std::vector<std::string> sent;
};

TEST_F(ButtonEvents, AFingerSendsTheEventsOfItsPath) {
    button->tap();
    EXPECT_EQ(sent, (std::vector<std::string>{"down", "up-inside"}));

    sent.clear();
    button->touchDown();
    EXPECT_TRUE(button->isHighlighted());
    button->dragExit();
    EXPECT_FALSE(button->isHighlighted());
    button->dragEnter();
    button->dragExit();
    button->touchUp();
    EXPECT_EQ(sent, (std::vector<std::string>{"down", "exit", "enter", "exit", "up-outside"}));
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ButtonEvents, OneActionCanListenToSeveralEventsAndBeRemoved) {
    int count = 0;
    button->addTarget(ControlEvent::TouchDown | ControlEvent::TouchUpInside, [&](kit::Control&) { ++count; });
    button->tap();
    EXPECT_EQ(count, 2);
    button->removeActions(ControlEvent::TouchDown);
    button->tap();
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(button->hasActions(ControlEvent::TouchDown));
    EXPECT_TRUE(button->hasActions(ControlEvent::TouchUpInside));
}

TEST_F(ButtonEvents, NothingIsSentWhenTheButtonCannotBeTouched) {
    struct Case {
        const char* name;
        std::function<void()> disable;
    };
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }},
        {"no user interaction", [&] { button->setUserInteractionEnabled(false); }},
        {"ancestor without user interaction", [&] { root->setUserInteractionEnabled(false); }},
        {"hidden", [&] { button->setHidden(true); }},
        {"ancestor transparent", [&] { root->setAlpha(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
        root->addSubview(button);
        button->setEnabled(true);
        button->setHidden(false);
        button->setUserInteractionEnabled(true);
        sent.clear();
        c.disable();
        button->tap();
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(ButtonEvents, ADisabledButtonSendsNothingEvenFromCode) {
    button->setEnabled(false);
    button->sendActions(ControlEvent::TouchUpInside);
    EXPECT_TRUE(sent.empty());
    button->setEnabled(true);
    button->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(sent, std::vector<std::string>{"up-inside"});
}

TEST_F(ButtonEvents, DisablingWhileHeldEndsTheTouch) {
    button->touchDown();
    button->setEnabled(false);
    button->touchUp();
    EXPECT_EQ(sent, std::vector<std::string>{"down"});
    EXPECT_FALSE(button->isHighlighted());
}

// A back button pops its own screen: the action drops the last owner of the button, which must
// stay alive until its actions have run.
TEST(ButtonLifetime, AnActionThatReleasesItsButtonIsSafe) {
    auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    auto back = std::make_shared<Button>(kit::Rect{0, 0, 44, 44});
    Button* finger = back.get();
    std::weak_ptr<Button> watched = back;
    screen->addSubview(back);
    back.reset();
    std::vector<std::string> sent;
    finger->addTarget(ControlEvent::TouchUpInside, [&](kit::Control& sender) {
        sent.push_back("pop");
        screen.reset();
        EXPECT_FALSE(watched.expired());
        sender.setTag(7);
    });
    finger->addTarget(ControlEvent::TouchUpInside, [&](kit::Control&) { sent.push_back("second"); });

    finger->tap();
    EXPECT_EQ(sent, (std::vector<std::string>{"pop", "second"}));
    EXPECT_TRUE(watched.expired());
}

// The bottom bar switches tabs on touch-down and rebuilds itself, removing the pressed button: the
// lifting finger then cancels instead of sending touch-up-inside to a button no longer on screen.
TEST(ButtonLifetime, TouchDownThatRemovesTheButtonCancelsTheTouch) {
    auto window = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    auto button = std::make_shared<Button>(kit::Rect{0, 0, 100, 50});
    window->addSubview(button);
    std::vector<std::string> sent;
    std::weak_ptr<Button> watched = button;
    Button* finger = button.get();
    button->addTarget(ControlEvent::TouchDown, [&](kit::Control& sender) {
        sent.push_back("down");
        sender.removeFromSuperview();
    });
    button->addTarget(ControlEvent::TouchUpInside, [&](kit::Control&) { sent.push_back("up-inside"); });
    button->addTarget(ControlEvent::TouchCancel, [&](kit::Control&) { sent.push_back("cancel"); });
    button.reset();

    finger->tap();
    EXPECT_EQ(sent, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_TRUE(watched.expired());
}

} // namespace
