/*
 * Checks FuncPublic's brief notices, ShowHUD and Validate's messages, which add NoticeView
 * subviews to a screen's view and remove each on the ManualRuntime clock after its own time, and
 * ShowAlert, which puts an AlertView on AlertPresenter. The helpers collect the NoticeViews among
 * the screen view's subviews in order.
 */
#include "common/FuncPublic.h"
#include "kit/ViewController.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "platform/NoticeView.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class FuncPublicNoticesTest : public support::ManualRuntimeTest {
protected:
    FuncPublicNoticesTest() {
        // A screen below a navigation bar: its view's centre is not the middle of its bounds.
        screen->view()->setFrame({0, 64, 320, 504});
    }

    std::vector<std::shared_ptr<platform::NoticeView>> notices() const {
        std::vector<std::shared_ptr<platform::NoticeView>> found;
        // Only NoticeView subviews are kept; other subviews are skipped.
        for (const auto& subview : screen->view()->subviews()) {
            if (auto notice = std::dynamic_pointer_cast<platform::NoticeView>(subview))
                found.push_back(notice);
        }
        return found;
    }
    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> texts;
        for (const auto& notice : notices())
            texts.push_back(notice->text());
        return texts;
    }

    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
};

TEST_F(FuncPublicNoticesTest, BriefNoticeStandsOnTheScreenViewsCentreForItsOwnTwoPointNineSeconds) {
    FuncPublic::ShowHUD("保存成功", *screen);
    ASSERT_EQ(notices().size(), 1u);
    const auto first = notices().front();
    EXPECT_EQ(first->text(), "保存成功");
    EXPECT_EQ(first->image(), nullptr);
    EXPECT_EQ(first->tag(), 80001);
    EXPECT_EQ(first->center(), (kit::Point{160, 252})) << "the middle of the visible view, not 64 points low";

    // The first notice is shown at t = 0 and the second at t = 1. At 2.85 both are present, at
    // 2.95 the first has gone, and the second goes between 3.85 and 3.95.
    advance(1.0);
    FuncPublic::ShowHUD("第二条", *screen);
    EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"保存成功", "第二条"})) << "notices overlap";

    advance(1.85);
    EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"保存成功", "第二条"}));
    advance(0.1);
    EXPECT_EQ(noticeTexts(), std::vector<std::string>{"第二条"}) << "the first leaves after its own 2.9 s";
    advance(0.9);
    EXPECT_EQ(noticeTexts(), std::vector<std::string>{"第二条"});
    advance(0.1);
    EXPECT_TRUE(notices().empty());
}

// A pop-up card lies away from its superview's origin: a notice centred on its centre() fell outside it
// and was clipped away.
TEST_F(FuncPublicNoticesTest, NoticesInsideAPopUpLieWithinIt) {
    // The card's bounds are 260×200; notices must lie inside them in its own coordinates, not
    // around its frame origin 30, 180.
    screen->view()->setFrame({30, 180, 260, 200});
    screen->view()->setClipsToBounds(true);
    FuncPublic::ShowHUD("愿望不能为空", *screen);
    // Empty text fails validation and also adds a notice.
    FuncPublic::Validate("", 3, "安全区域", *screen);
    ASSERT_EQ(notices().size(), 2u);
    const kit::Rect card = screen->view()->bounds();
    for (const auto& notice : notices()) {
        const kit::Rect frame = notice->frame();
        EXPECT_TRUE(frame.minX() >= 0 && frame.minY() >= 0 && frame.maxX() <= card.maxX() &&
                    frame.maxY() <= card.maxY())
            << notice->text() << " at " << kit::describe(frame);
    }
}

TEST_F(FuncPublicNoticesTest, PlainAlertHasNoTitleAndOneOkButton) {
    FuncPublic::ShowAlert("分享成功!");
    const auto alert =
        std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "分享成功!");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
    // Pressing the only button returns true and dismisses the alert.
    EXPECT_TRUE(alert->pressButtonWithTitle("确定"));
    EXPECT_EQ(platform::AlertPresenter::shared().topmost(), nullptr);
}

TEST_F(FuncPublicNoticesTest, ValidationFailsEmptyTextsWhateverTheTypeAndChecksFormatsOnlyForTypesOneAndTwo) {
    struct Case {
        std::string text;
        int type;
        std::string label;
        bool valid;
        std::string notice; // "" when none
    };
    // Empty text fails for every type, with the label followed by "不能为空"; type 0 with an empty
    // label gives the suffix alone. Only types 1 and 2 check the format, so 3 and 7 accept any
    // non-empty text.
    const Case cases[] = {
        {"", 3, "呢称", false, "呢称不能为空"},
        {"", 1, "手机号", false, "手机号不能为空"},
        {"", 2, "邮箱", false, "邮箱不能为空"},
        {"", 0, "", false, "不能为空"},
        {"13912345678", 1, "手机号", true, ""},
        {"1391234567", 1, "手机号", false, "手机格式不对"},
        {"12912345678", 1, "手机号", false, "手机格式不对"},
        {"parent@example.com", 2, "邮箱", true, ""},
        {"parent@example", 2, "邮箱", false, "邮件格式不对"},
        {"not a number", 3, "呢称", true, ""},
        {"not a number", 7, "呢称", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " type " + std::to_string(c.type));
        EXPECT_EQ(FuncPublic::Validate(c.text, c.type, c.label, *screen), c.valid);
        if (c.notice.empty()) {
            EXPECT_TRUE(notices().empty());
            continue;
        }
        ASSERT_EQ(noticeTexts(), std::vector<std::string>{c.notice});
        EXPECT_EQ(notices().front()->center(), (kit::Point{160, 252}));
        // The clock is advanced past each notice, so every case starts with none: present at 0.95
        // s, gone by 1.05 s.
        advance(0.95);
        EXPECT_EQ(notices().size(), 1u);
        advance(0.1);
        EXPECT_TRUE(notices().empty()) << "a validation notice stays one second";
    }
}

} // namespace
