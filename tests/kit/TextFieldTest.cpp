/*
 * Tests TextField and TextView editing by having two recording delegates and three notification
 * observers append to one shared log, then comparing that log with the expected sequence. The
 * fixture puts a phone field and a password field on a screen, and each field gets its own
 * delegate. The tests cover the order of calls when focus moves between fields, delegate refusals,
 * a length limit counted in UTF-16 units, silent setText, the return key, the clear button,
 * left-view layout, and the UTF-16 range helpers.
 */
#include "kit/TextField.h"

#include "kit/TextView.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kit::TextField;
using kit::TextRange;

// Records every callback as "<name>:<callback>" and refuses what it is told to refuse.
class RecordingFieldDelegate : public kit::TextFieldDelegate {
public:
    // m_log holds a reference, so the vector must outlive the delegate; the fixture declares log
    // before both delegates for this reason.
    RecordingFieldDelegate(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}

    bool refuseBegin = false;
    bool refuseEnd = false;
    bool refuseReturn = false;
    // The limit is in UTF-16 units, the same units utf16Length returns.
    std::size_t maxLength = 1000;

    bool textFieldShouldBeginEditing(TextField&) override { return note("shouldBegin", !refuseBegin); }
    void textFieldDidBeginEditing(TextField&) override { note("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override { return note("shouldEnd", !refuseEnd); }
    void textFieldDidEndEditing(TextField&) override { note("didEnd"); }
    bool textFieldShouldChangeCharacters(TextField& field, TextRange range,
                                         const std::string& text) override {
        note("shouldChange " + std::to_string(range.location) + "+" + std::to_string(range.length) + " " +
             kit::quoted(text));
        // Deletions are always allowed. An insertion is judged by the length before the change, so
        // a single insertion made while under the limit can go past it: at a limit of 3 with two
        // units present, two emoji (four units) pass and the length becomes 6.
        return text.empty() || kit::utf16Length(field.text()) < maxLength;
    }
    bool textFieldShouldClear(TextField&) override { return note("shouldClear", true); }
    bool textFieldShouldReturn(TextField&) override { return note("shouldReturn", !refuseReturn); }

private:
    // Returning the answer lets each should-callback log itself and give its decision in a single
    // expression.
    bool note(const std::string& what, bool answer = true) {
        m_log.push_back(m_name + ":" + what);
        return answer;
    }
    std::string m_name;
    std::vector<std::string>& m_log;
};

class TextFieldTest : public support::ManualRuntimeTest {
protected:
    TextFieldTest() {
        screen->addSubview(phone);
        screen->addSubview(password);
        phone->setDelegate(&phoneDelegate);
        password->setDelegate(&passwordDelegate);
        // Every posted notification of these three kinds is logged as "posted <name>", interleaved
        // with the delegate calls, so the test can check where the notifications fall relative to
        // them.
        for (const char* name :
             {kit::TextInput::kDidBeginEditingNotification, kit::TextInput::kDidEndEditingNotification,
              kit::TextInput::kDidChangeNotification})
            tokens.push_back(runtime.notificationCenter().addObserver(
                name, [this](const kit::Notification& n) { log.push_back("posted " + n.name); }));
        phone->setTag(1);
    }

    // Members are built in declaration order, so log must come before the two delegates that bind
    // references to it.
    std::vector<std::string> log;
    RecordingFieldDelegate phoneDelegate{"phone", log};
    RecordingFieldDelegate passwordDelegate{"password", log};
    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    std::shared_ptr<TextField> phone = std::make_shared<TextField>(kit::Rect{20, 20, 280, 40});
    std::shared_ptr<TextField> password = std::make_shared<TextField>(kit::Rect{20, 80, 280, 40});
    std::vector<kit::ObserverToken> tokens;
};

// Moving focus asks the new field's delegate whether it may begin before the old field's delegate
// is asked to end. The old field then finishes completely, with didEnd and its notification,
// before the new field's didBegin.
TEST_F(TextFieldTest, EditingOneFieldAfterAnotherCallsTheDelegatesInOrder) {
    ASSERT_TRUE(phone->becomeFirstResponder());
    EXPECT_TRUE(phone->insertText("13"));
    ASSERT_TRUE(password->becomeFirstResponder());
    EXPECT_TRUE(screen->endEditing(false));

    EXPECT_EQ(log, (std::vector<std::string>{
                       "phone:shouldBegin", "phone:didBegin", "posted TextInputDidBeginEditing",
                       "phone:shouldChange 0+0 \"13\"", "posted TextInputDidChange", "password:shouldBegin",
                       "phone:shouldEnd", "phone:didEnd", "posted TextInputDidEndEditing",
                       "password:didBegin", "posted TextInputDidBeginEditing", "password:shouldEnd",
                       "password:didEnd", "posted TextInputDidEndEditing"}));
    EXPECT_EQ(phone->text(), "13");
    // endEditing on the screen ended the password field, so no view is left as first responder.
    EXPECT_EQ(screen->findFirstResponder(), nullptr);
}

// A refused begin leaves the field not editing, so insertText fails and the text stays empty. A
// refused end blocks another field from taking focus and blocks an unforced endEditing, but a
// forced one still ends editing.
TEST_F(TextFieldTest, DelegateRefusalsKeepTheStateAsItWas) {
    phoneDelegate.refuseBegin = true;
    EXPECT_FALSE(phone->becomeFirstResponder());
    EXPECT_FALSE(phone->isEditing());
    EXPECT_FALSE(phone->insertText("1"));
    EXPECT_EQ(phone->text(), "");

    phoneDelegate.refuseBegin = false;
    ASSERT_TRUE(phone->becomeFirstResponder());
    phoneDelegate.refuseEnd = true;
    EXPECT_FALSE(password->becomeFirstResponder()) << "the editing field refused to give up";
    EXPECT_TRUE(phone->isEditing());
    EXPECT_FALSE(password->isEditing());
    EXPECT_FALSE(screen->endEditing(false));
    EXPECT_TRUE(phone->isEditing());
    EXPECT_TRUE(screen->endEditing(true)) << "forcing ends editing whatever the delegate says";
    EXPECT_FALSE(phone->isEditing());
}

// A limit counted in UTF-16 units, as "140 characters" limits are: Chinese characters count one, an
// emoji two; deleting is always allowed.
TEST_F(TextFieldTest, ShouldChangeVetoesTypingBeyondALimit) {
    // type asks about each character in turn: the fourth one is refused because the text already
    // holds 3 units, so type returns false and keeps "宝贝真".
    phoneDelegate.maxLength = 3;
    ASSERT_TRUE(phone->becomeFirstResponder());
    EXPECT_FALSE(phone->type("宝贝真棒"));
    EXPECT_EQ(phone->text(), "宝贝真");
    EXPECT_TRUE(phone->deleteBackward());
    EXPECT_EQ(phone->text(), "宝贝");
    // "宝贝" is 2 units, which is below the limit of 3, so both emoji (4 units) go in together and
    // the length becomes 6.
    EXPECT_TRUE(phone->insertText("\U0001F600\U0001F600")) << "one change below the limit is not cut";
    EXPECT_EQ(kit::utf16Length(phone->text()), 6u);
    log.clear();
    EXPECT_TRUE(phone->deleteBackward());
    // The last emoji occupies units 4 and 5, so deleting backward asks about range 4+2 with empty
    // replacement text.
    EXPECT_EQ(log.front(), "phone:shouldChange 4+2 \"\"");
    EXPECT_EQ(phone->text(), "宝贝\U0001F600");
}

// setText reaches neither the delegate, the notifications nor the EditingChanged targets;
// insertText runs the EditingChanged target exactly once.
TEST_F(TextFieldTest, SetTextFillsFromDataWithoutCallbacks) {
    int changed = 0;
    phone->addTarget(kit::ControlEvent::EditingChanged, [&](kit::Control&) { ++changed; });
    phone->setText("13900000000");
    ASSERT_TRUE(phone->becomeFirstResponder());
    log.clear();
    phone->setText("");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(changed, 0);
    phone->insertText("1");
    EXPECT_EQ(changed, 1);
}

// With the return key enabled automatically, an empty field returns false without asking the
// delegate. Without an EditingDidEndOnExit target, shouldReturn is asked but the field keeps
// editing. With such a target, a refusal stops the action, and an allowed return runs it once and
// ends editing.
TEST_F(TextFieldTest, ReturnKeyAsksTheDelegateAndEndsOnExitWhenWired) {
    phone->setEnablesReturnKeyAutomatically(true);
    EXPECT_FALSE(phone->pressReturn()) << "not editing";
    ASSERT_TRUE(phone->becomeFirstResponder());
    log.clear();
    EXPECT_FALSE(phone->pressReturn()) << "the return key is off while the field is empty";
    EXPECT_TRUE(log.empty());

    phone->insertText("hi");
    log.clear();
    EXPECT_TRUE(phone->pressReturn());
    EXPECT_EQ(log, std::vector<std::string>{"phone:shouldReturn"});
    EXPECT_TRUE(phone->isEditing()) << "without an end-on-exit action the delegate decides";

    int exits = 0;
    phone->addTarget(kit::ControlEvent::EditingDidEndOnExit, [&](kit::Control&) { ++exits; });
    phoneDelegate.refuseReturn = true;
    phone->pressReturn();
    EXPECT_EQ(exits, 0);
    phoneDelegate.refuseReturn = false;
    phone->pressReturn();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(phone->isEditing());
}

// In WhileEditing mode, clear fails while the field is not editing. While it is editing, clear
// asks shouldClear and posts only a DidChange notification.
TEST_F(TextFieldTest, ClearButtonWorksOnlyWhileItShows) {
    phone->setClearButtonMode(TextField::ViewMode::WhileEditing);
    phone->setText("abc");
    EXPECT_FALSE(phone->clear()) << "not editing: no clear button";
    ASSERT_TRUE(phone->becomeFirstResponder());
    log.clear();
    EXPECT_TRUE(phone->clear());
    EXPECT_EQ(phone->text(), "");
    EXPECT_EQ(log, (std::vector<std::string>{"phone:shouldClear", "posted TextInputDidChange"}));
}

// The empty log shows the disabled phone field never asked its delegate shouldBegin and nothing
// was posted; notes has no delegate at all.
TEST_F(TextFieldTest, AFieldThatCannotEditNeverBecomesFirstResponder) {
    phone->setEnabled(false);
    EXPECT_FALSE(phone->becomeFirstResponder());
    auto notes = std::make_shared<kit::TextView>(kit::Rect{0, 0, 100, 100});
    notes->setEditable(false);
    EXPECT_FALSE(notes->becomeFirstResponder());
    EXPECT_TRUE(log.empty());
}

// The 8 × 1 left view is centred vertically in the 40-point field at (40 − 1) / 2 = 19.5. The text
// rect then starts at x = 8 and is 280 − 8 = 272 wide. In WhileEditing mode, a field that is not
// editing hides the view.
TEST_F(TextFieldTest, LeftViewShowsByItsMode) {
    auto inset = std::make_shared<kit::View>(kit::Rect{0, 0, 8, 1});
    phone->setLeftView(inset);
    phone->setLeftViewMode(TextField::ViewMode::Always);
    phone->layoutIfNeeded();
    EXPECT_EQ(inset->frame(), (kit::Rect{0, 19.5, 8, 1}));
    EXPECT_FALSE(inset->isHidden());
    EXPECT_EQ(phone->textRect(), (kit::Rect{8, 0, 272, 40}));
    phone->setLeftViewMode(TextField::ViewMode::WhileEditing);
    phone->layoutIfNeeded();
    EXPECT_TRUE(inset->isHidden());
}

// Records text view callbacks; refuses a lone delete (the face board deletes a face code instead).
class FaceAwareDelegate : public kit::TextViewDelegate {
public:
    std::vector<std::string> log;
    bool textViewShouldChangeText(kit::TextView&, TextRange range, const std::string& text) override {
        log.push_back("shouldChange " + kit::quoted(text));
        // This refuses an empty replacement over at most one unit, which covers a plain backspace;
        // deleting a longer range is allowed.
        return !(text.empty() && range.length <= 1);
    }
    void textViewDidChange(kit::TextView& view) override {
        log.push_back("didChange " + kit::quoted(view.text()));
    }
};

// In a TextView, return inserts "\n" through shouldChange and didChange. The refused delete leaves
// the text as "a\n" and produces no didChange.
TEST_F(TextFieldTest, TextViewReturnTypesALineBreakAndReportsChanges) {
    auto view = std::make_shared<kit::TextView>(kit::Rect{45, 5, 195, 35});
    FaceAwareDelegate delegate;
    view->setDelegate(&delegate);
    screen->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("a");
    view->pressReturn();
    EXPECT_FALSE(view->deleteBackward());
    EXPECT_EQ(view->text(), "a\n");
    EXPECT_EQ(delegate.log,
              (std::vector<std::string>{"shouldChange \"a\"", "didChange \"a\"", "shouldChange \"\\n\"",
                                        "didChange \"a\\n\"", "shouldChange \"\""}));
}

// Lengths are counted in UTF-16 units: an emoji counts two, each Chinese character one, and an
// invalid byte one. lastCharacterRange spans the last character's units.
TEST(TextRangeTest, CountsAndReplacesInUtf16Units) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        TextRange last;
    };
    const Case cases[] = {
        {"empty", "", 0, {0, 0}},
        {"ascii", "abc", 3, {2, 1}},
        {"chinese", "宝贝", 2, {1, 1}},
        {"emoji last", "a\U0001F600", 3, {1, 2}},
        {"bad byte counts one", "a\xff", 2, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::utf16Length(c.text), c.length);
        EXPECT_EQ(kit::lastCharacterRange(c.text), c.last);
    }
    EXPECT_EQ(kit::replaceUtf16Range("宝\U0001F600贝", {1, 2}, "x"), "宝x贝");
    // The range {2, 1} starts at the second unit of the emoji's surrogate pair (units 1 and 2),
    // and {1, 5} runs past the end of a two-unit text; both throw instead of producing a partial
    // result.
    EXPECT_THROW(kit::replaceUtf16Range("宝\U0001F600贝", {2, 1}, "x"), std::out_of_range);
    EXPECT_THROW(kit::replaceUtf16Range("ab", {1, 5}, ""), std::out_of_range);
}

} // namespace
