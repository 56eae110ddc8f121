#include "app/LayoutAudit.h"

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Toolbar.h"
#include "platform/NoticeView.h"
#include "platform/PopupPresenter.h"
#include "support/ManualRuntime.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using kit::Rect;

std::shared_ptr<kit::Label> label(Rect frame, const std::string& text) {
    auto view = std::make_shared<kit::Label>(frame, text);
    view->setFont(kit::Font::systemFont(15));
    return view;
}

class LayoutAuditTest : public support::ManualRuntimeTest {
protected:
    std::shared_ptr<kit::View> window = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
    std::shared_ptr<kit::View> screen = std::make_shared<kit::View>(Rect{0, 64, 320, 504});

    LayoutAuditTest() {
        screen->setBackgroundColor(kit::Color::white());
        window->addSubview(screen);
    }
};

// Each fault the audit names, made on a plain screen under the bar; what sits right stays silent.
TEST_F(LayoutAuditTest, EachFaultGivesOneLineAndAScreenDrawnRightGivesNone) {
    struct Case {
        const char* fault;
        std::function<void(kit::View& screen)> make;
        const char* line; // the beginning of the expected line, "" for none
    };
    const Case cases[] = {
        {"fitting texts side by side",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 150, 30}, "周一到周五"));
             s.addSubview(label({170, 10, 140, 30}, "07:30"));
         },
         ""},
        {"a text cut to one character",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 24, 30}, "小声音量"));
         },
         "text cut off: Label"},
        {"a long text truncated by design",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 120, 30}, "一个非常非常非常非常长的宝贝名字"));
         },
         ""},
        {"a text wrapped below its label",
         [](kit::View& s) {
             auto text = label({10, 10, 60, 20}, "一行放不下的很多文字要换好几行");
             text->setNumberOfLines(0);
             s.addSubview(text);
         },
         "text cut off: Label"},
        {"a label over another",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "闹钟标签文字"));
             s.addSubview(label({40, 10, 200, 30}, "07:30"));
         },
         "texts drawn over each other"},
        {"a white card over a text",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "闹钟标签文字"));
             auto card = std::make_shared<kit::View>(Rect{0, 0, 320, 100});
             card->setBackgroundColor(kit::Color::white());
             card->addSubview(label({40, 10, 200, 30}, "07:30"));
             s.addSubview(card);
         },
         ""},
        {"a button below the screen",
         [](kit::View& s) {
             s.addSubview(std::make_shared<kit::Button>(Rect{10, 480, 100, 44}));
         },
         "control off the screen"},
        {"a button under a table",
         [](kit::View& s) {
             s.addSubview(std::make_shared<kit::Button>(Rect{10, 300, 100, 44}));
             s.addSubview(std::make_shared<kit::ScrollView>(Rect{0, 200, 320, 300}));
         },
         "control covered"},
        {"a list reaching below the screen",
         [](kit::View& s) {
             s.addSubview(std::make_shared<kit::ScrollView>(Rect{0, 258, 320, 310}));
         },
         "list reaches below the screen"},
        {"a wheel 64 points low",
         [](kit::View& s) {
             s.addSubview(std::make_shared<kit::PickerView>(Rect{0, 352, 320, 216}));
         },
         "picker or toolbar off the screen"},
        {"a toolbar at the bottom",
         [](kit::View& s) {
             s.addSubview(std::make_shared<kit::Toolbar>(Rect{0, 460, 320, 44}));
         },
         ""},
        {"a notice outside its pop-up",
         [](kit::View& s) {
             auto card = std::make_shared<kit::View>(Rect{30, 100, 260, 150});
             s.addSubview(card);
             std::make_shared<platform::NoticeView>(nullptr, "愿望不能为空")
                 ->showIn(*card, {160, 284}, kit::Seconds(2.9));
         },
         "notice outside its host"},
        {"content outside a clipping card",
         [](kit::View& s) {
             auto card = std::make_shared<kit::View>(Rect{30, 100, 260, 150});
             card->setClipsToBounds(true);
             card->addSubview(std::make_shared<kit::View>(Rect{0, 120, 260, 60}));
             s.addSubview(card);
         },
         "outside its clipping ancestor"},
    };
    for (const Case& c : cases) {
        for (const auto& old : std::vector<kit::ViewPtr>(screen->subviews()))
            old->removeFromSuperview();
        c.make(*screen);
        const auto problems = LayoutAudit::problems({window});
        if (std::string(c.line).empty()) {
            EXPECT_THAT(problems, ::testing::IsEmpty()) << c.fault;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.fault << ": " << ::testing::PrintToString(problems);
        EXPECT_THAT(problems.front(), ::testing::StartsWith(c.line)) << c.fault;
    }
}

// A pop-up's dimmed overlay covers the screen's controls on purpose.
TEST_F(LayoutAuditTest, WhatAPopUpCoversIsNotAProblem) {
    screen->addSubview(std::make_shared<kit::Button>(Rect{10, 300, 100, 44}));
    auto card = std::make_shared<kit::View>(Rect{0, 0, 260, 150});
    card->setBackgroundColor(kit::Color::white());
    platform::PopupPresenter::shared().present(screen, card, 4);
    EXPECT_THAT(LayoutAudit::problems({window}), ::testing::IsEmpty());
}

} // namespace
