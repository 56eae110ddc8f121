/*
 * Tests two pop-up cards: AddFlowerVC, for giving or taking red flowers, and SetTargetVC, for
 * setting a flower target with a wish. Both are driven through their own sliders, text fields and
 * buttons. Answers records each delegate call as a string, so every case compares the whole list
 * of calls. Helpers walk the view tree to find controls by type and buttons by title. SetTargetVC
 * has two pages: the first takes the target and the wish, and the second shows a last look whose
 * confirm button the tests find at x ≥ 270.
 */
#include "growth/AddFlowerVC.h"
#include "growth/SetTargetVC.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/MeasuringContext.h"
#include "kit/ScrollView.h"
#include "kit/Slider.h"
#include "kit/TextField.h"
#include "kit/TextLayout.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "platform/NoticeView.h"
#include "support/DrawnGlyphs.h"
#include "support/ManualRuntime.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The board's side of both pop-ups: what it was told.
class Answers : public AddFlowerDelegate, public SetTargetDelegate {
public:
    // Both cancel callbacks record the same word, so the tests check only that a cancel arrived.
    void PressCacel() override { said.push_back("cancel"); }
    // The count and the text are joined by one space, so a blank reason shows up as trailing
    // spaces.
    void PressConfirm(int count, const std::string& reason) override {
        said.push_back(std::to_string(count) + " " + reason);
    }
    void PressCacelone() override { said.push_back("cancel"); }
    void PressConfirmtwo(int target, const std::string& wish) override {
        said.push_back(std::to_string(target) + " " + wish);
    }
    std::vector<std::string> said;
};

// Every view of a kind in the tree, in order.
template <class Kind> std::vector<std::shared_ptr<Kind>> all(const kit::View& view) {
    // Pre-order: each subview comes before its own subviews, and siblings keep their subview
    // order, which fixes the indexes the tests use.
    std::vector<std::shared_ptr<Kind>> found;
    for (const auto& subview : view.subviews()) {
        if (auto match = std::dynamic_pointer_cast<Kind>(subview))
            found.push_back(match);
        for (auto& inner : all<Kind>(*subview))
            found.push_back(std::move(inner));
    }
    return found;
}

// Returns the first button with this title whose frame x is at least minX; the tests pass 270 to
// reach the last look's confirm button instead of the first page's.
std::shared_ptr<kit::Button> button(const kit::View& view, const std::string& title, double minX = 0) {
    for (const auto& candidate : all<kit::Button>(view))
        if (candidate->title() == title && candidate->frame().x >= minX)
            return candidate;
    return nullptr;
}

// Labels inside buttons are skipped, so the list holds only the card's own texts.
std::vector<std::string> labelTexts(const kit::View& view) {
    std::vector<std::string> texts;
    for (const auto& label : all<kit::Label>(view))
        if (!dynamic_cast<kit::Button*>(label->superview()))
            texts.push_back(label->text());
    return texts;
}

class RedFlowerPopupsTest : public support::ManualRuntimeTest {
protected:
    std::shared_ptr<AddFlowerVC> flowerPopup(const std::string& title) {
        auto popup = std::make_shared<AddFlowerVC>();
        // The delegate is set before the view is first asked for; targetPopup then loads its view
        // at once by calling view().
        popup->setDelegate_(answers);
        popup->setTitle_(title);
        return popup;
    }

    std::shared_ptr<SetTargetVC> targetPopup() {
        auto popup = std::make_shared<SetTargetVC>();
        popup->setDelegate_(answers);
        popup->view();
        return popup;
    }

    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
};

TEST_F(RedFlowerPopupsTest, FlowerPopupSendsASignedCountAndAReason) {
    struct Case {
        std::string title;
        double slider; // < 0: untouched
        std::string reason;
        std::string said;
    };
    // An untouched slider sends 2 with the default reason. 4.7 is sent as 4, so the value is
    // truncated. The deduction title, and any title other than the reward one, negates the count.
    // A blank reason is sent as typed.
    const Case cases[] = {
        {AddFlowerVC::kRewardTitle, -1, "", "2 宝贝真棒"},
        {AddFlowerVC::kDeductionTitle, -1, "", "-2 宝贝犯错了"},
        {AddFlowerVC::kRewardTitle, 4.7, "扫地", "4 扫地"},
        {AddFlowerVC::kDeductionTitle, 5, "  ", "-5   "},
        {AddFlowerVC::kRewardTitle, 1, "", "1 宝贝真棒"},
        {"别的标题", -1, "", "-2 宝贝犯错了"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + c.said);
        answers->said.clear();
        const auto popup = flowerPopup(c.title);
        // The card is 270 × 230 whatever its title.
        EXPECT_EQ(popup->view()->frame().size(), (kit::Size{270, 230}));
        if (c.slider >= 0)
            all<kit::Slider>(*popup->view()).front()->slide(c.slider);
        all<kit::TextField>(*popup->view()).front()->setText(c.reason);
        button(*popup->view(), "确 定")->tap();
        EXPECT_EQ(answers->said, std::vector<std::string>{c.said});
    }
}

TEST_F(RedFlowerPopupsTest, FlowerPopupTexts) {
    const auto popup = flowerPopup(AddFlowerVC::kRewardTitle);
    EXPECT_EQ(labelTexts(*popup->view()), (std::vector<std::string>{"宝贝真棒，奖励宝贝", "2朵"}));
    // 3.99 is shown as 3朵, so the label truncates the same way the sent count does.
    all<kit::Slider>(*popup->view()).front()->slide(3.99);
    EXPECT_EQ(labelTexts(*popup->view())[1], "3朵");
    EXPECT_EQ(all<kit::TextField>(*popup->view()).front()->placeholder(), "宝贝做了什么");
    button(*popup->view(), "取 消")->tap();
    EXPECT_EQ(answers->said, std::vector<std::string>{"cancel"});
}

TEST_F(RedFlowerPopupsTest, TargetPopupChecksTheWishAndShowsALastLook) {
    const auto popup = targetPopup();
    kit::View& card = *popup->view();
    EXPECT_EQ(card.frame().size(), (kit::Size{270, 230}));
    EXPECT_EQ(labelTexts(card),
              (std::vector<std::string>{"设定红花目标", "目标50朵", "目标50朵", "完成后奖励"}));
    // Confirming with an empty wish stays on page 0 and puts a notice on the card.
    button(card, "确 定")->tap();
    EXPECT_EQ(popup->page(), 0);
    std::vector<std::string> notices;
    for (const auto& notice : all<platform::NoticeView>(card))
        notices.push_back(notice->text());
    EXPECT_EQ(notices, std::vector<std::string>{"愿望不能为空"});

    all<kit::TextField>(card).front()->setText("去动物园");
    button(card, "确 定")->tap();
    advance(1);
    EXPECT_EQ(popup->page(), 1);
    // The last look repeats the target and appends the wish after the colon.
    EXPECT_EQ(labelTexts(card)[2], "目标50朵");
    EXPECT_EQ(labelTexts(card)[3], "完成后奖励:去动物园");

    // This button goes back to page 0. The new slider value 80.6 is shown and later sent as 80.
    button(card, "修 改")->tap();
    advance(1);
    EXPECT_EQ(popup->page(), 0);
    all<kit::Slider>(card).front()->slide(80.6);
    EXPECT_EQ(labelTexts(card)[1], "目标80朵");
    button(card, "确 定")->tap();
    // The first confirm only moves to the last look; the second, beyond x = 270, is the one that
    // calls the delegate.
    button(card, "确 定", 270)->tap();
    EXPECT_EQ(answers->said, std::vector<std::string>{"80 去动物园"});
}

// The last look shows the whole wish in the room between the target and the buttons, smaller when it is
// long but legible; only a wish longer than that room holds ends in "…". No line is cut through its glyphs.
TEST_F(RedFlowerPopupsTest, TheLastLookShowsTheWishWholeAndLegible) {
    struct Case {
        std::string wish;
        bool whole;
    };
    // Short and long Chinese text, emoji and 40 wide Latin letters must all fit whole. Only 30
    // repeats of a seven-character phrase, 210 characters, must end ellipsized.
    const Case cases[] = {
        {"去动物园", true},
        {"周末全家一起去海边的动物园看海豚表演然后吃一顿大餐再去游乐场坐摩天轮和旋转木马", true},
        {"去游乐场🎢坐过山车🎠旋转木马🎡摩天轮，再吃冰淇淋🍦和棉花糖🍭", true},
        {std::string(40, 'W'), true},
        {[] {
             std::string wish;
             for (int i = 0; i < 30; ++i)
                 wish += "一个很长的愿望";
             return wish;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wish);
        const auto popup = targetPopup();
        kit::View& card = *popup->view();
        all<kit::TextField>(card).front()->setText(c.wish);
        button(card, "确 定")->tap();
        advance(1);
        std::vector<std::shared_ptr<kit::Label>> labels;
        for (const auto& label : all<kit::Label>(card))
            if (!dynamic_cast<kit::Button*>(label->superview()))
                labels.push_back(label);
        // Indexes 2 and 3 are the last look's target and reward labels, in the same order
        // labelTexts returns them.
        kit::Label& target = *labels.at(2);
        kit::Label& reward = *labels.at(3);
        ASSERT_EQ(reward.text(), "完成后奖励:" + c.wish);

        const kit::MeasuringContext context;
        // The reward text is laid out again with the label's own style and bounds, so the checks
        // see what the label draws.
        const kit::TextLayout layout(context.get(), reward.text(), support::style(reward),
                                     reward.bounds().size());
        EXPECT_LE(layout.size().height, reward.bounds().height) << "a line cut through its glyphs";
        // pango_layout_is_ellipsized returns nonzero only when the layout had to cut the text to
        // fit.
        EXPECT_EQ(pango_layout_is_ellipsized(layout.get()) == 0, c.whole);
        // Long wishes get a smaller font, but never below 13 points.
        EXPECT_GE(reward.font().pointSize(), 13);

        // The drawn glyphs must lie below the target's glyphs, above the confirm button and within
        // the card's width, all measured in root coordinates.
        const kit::Rect glyphs = support::drawnGlyphs(reward);
        EXPECT_GT(glyphs.minY(), support::drawnGlyphs(target).maxY());
        const auto confirm = button(card, "确 定", 270);
        EXPECT_LT(glyphs.maxY(), confirm->convertRect(confirm->bounds(), confirm->rootView()).minY());
        const kit::Rect page = card.convertRect(card.bounds(), card.rootView());
        EXPECT_GE(glyphs.minX(), page.minX());
        EXPECT_LE(glyphs.maxX(), page.maxX());
    }
}

// On screen, a finger drags the slider's thumb: the thumb follows and the target sent is the one shown. A
// sideways drag anywhere on the card leaves the pages where they are: only the buttons move them.
TEST_F(RedFlowerPopupsTest, AFingerSetsTheTargetAndTheCardStaysOnItsPage) {
    // The test builds its own 320 × 568 window so that a finger reaches the card through hit
    // testing.
    auto window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    auto root = std::make_shared<kit::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    const auto popup = targetPopup();
    kit::View& card = *popup->view();
    card.setFrame({25, 150, 270, 230});
    root->view()->addSubview(popup->view());
    support::WindowFinger finger(*window);
    const auto slider = all<kit::Slider>(card).front();
    // The finger starts on the thumb at value 50, converted into window coordinates.
    const kit::Point thumb = slider->convertPoint(slider->thumbCenter(50), nullptr);

    finger.down(thumb);
    // A 60-point drag to the left with a little vertical drift moves the thumb, not the card's
    // pages; the value it leaves, 15, is the one both shown and sent.
    finger.moveTo({thumb.x - 30, thumb.y + 3});
    finger.moveTo({thumb.x - 60, thumb.y + 5});
    finger.up();
    EXPECT_EQ(popup->page(), 0);
    const int shown = static_cast<int>(slider->value());
    EXPECT_EQ(shown, 15) << slider->describe();
    EXPECT_EQ(labelTexts(card)[1], "目标15朵");

    // Each start point is dragged 100 points to the left; the pages' scroll view keeps offset 0
    // and the card stays on page 0.
    for (const kit::Point from : {kit::Point{160, 172}, kit::Point{160, 250}, kit::Point{287, 350}}) {
        finger.down(from);
        finger.moveTo({from.x - 100, from.y});
        EXPECT_EQ(popup->page(), 0) << "dragged from " << kit::describe(from);
        EXPECT_EQ(all<kit::ScrollView>(card).front()->contentOffset().x, 0);
        finger.up();
    }

    all<kit::TextField>(card).front()->setText("去动物园");
    // These taps go through the window, so hit testing must reach the buttons on both pages.
    support::tapThroughWindow(*button(card, "确 定"));
    advance(1);
    EXPECT_EQ(labelTexts(card)[2], "目标15朵");
    support::tapThroughWindow(*button(card, "确 定", 270));
    EXPECT_EQ(answers->said, std::vector<std::string>{"15 去动物园"});
}

TEST_F(RedFlowerPopupsTest, TargetPopupEnds) {
    struct Case {
        double slider;
        std::string wish;
        std::string said;
    };
    // At the slider's ends, 0 and 100 are sent as they are. A blank wish passes the check, since
    // only an empty one is refused.
    for (const auto& c : {Case{0, " ", "0  "}, Case{100, "书", "100 书"}}) {
        answers->said.clear();
        const auto popup = targetPopup();
        all<kit::Slider>(*popup->view()).front()->slide(c.slider);
        all<kit::TextField>(*popup->view()).front()->setText(c.wish);
        button(*popup->view(), "确 定")->tap();
        button(*popup->view(), "确 定", 270)->tap();
        EXPECT_EQ(answers->said, std::vector<std::string>{c.said});
    }
    const auto popup = targetPopup();
    button(*popup->view(), "取 消")->tap();
    EXPECT_EQ(answers->said.back(), "cancel");
}

TEST_F(RedFlowerPopupsTest, PopupsDoNotKeepTheirDelegate) {
    // The popups hold their delegate weakly: resetting the test's pointer frees the Answers
    // object. The taps that follow then run with no delegate left.
    const auto flowers = flowerPopup(AddFlowerVC::kRewardTitle);
    const auto target = targetPopup();
    const std::weak_ptr<Answers> watcher = answers;
    answers.reset();
    EXPECT_TRUE(watcher.expired());
    button(*flowers->view(), "确 定")->tap();
    button(*target->view(), "取 消")->tap();
}

} // namespace
