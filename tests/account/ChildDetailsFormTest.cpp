/*
 * Tests the two child-details forms and the relationship-only form against a scripted server. The
 * fixture stores two signed-in watches, with the second as the current one. Each test fills fields
 * directly or through the date and relationship pickers, then taps the done button. It then checks
 * the request fields in order, the stored watch records, the notices shown and the timed return
 * home. The kForms table runs the same checks on both child forms, which differ only in the
 * birthday key they store and whether they post GotoRoot.
 */
#include "BindingScreenTest.h"
#include "account/AddBabyInfoTwoVC.h"
#include "account/AddBabyInfoVC.h"
#include "account/AddshipVC.h"
#include "common/MBBase64.h"
#include "common/PickerDelegate.h"
#include "kit/DatePicker.h"
#include "support/ScopedTimeZone.h"
#include "support/WheelFinger.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using account_test::watchRecord;
using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The two forms: how each stores the birthday and returns home.
struct FormKind {
    // Used in SCOPED_TRACE so a failure names the form under test.
    const char* name;
    // Builds a fresh form each time, so no state carries over between cases.
    std::function<std::shared_ptr<ChildDetailsForm>()> make;
    // The key that the stored watch record receives the birthday under; the two forms use
    // different spellings.
    const char* birthdayKey;
    // Whether the form posts GotoRoot 0.8 s after a success. Both forms still return to the root
    // on their own.
    bool postsGotoRoot;
};

// Tests pick forms by index: [0] is AddBabyInfoTwoVC and [1] is AddBabyInfoVC.
const FormKind kForms[] = {
    {"AddBabyInfoTwoVC", [] { return std::make_shared<AddBabyInfoTwoVC>(); }, "babybirthday", true},
    {"AddBabyInfoVC", [] { return std::make_shared<AddBabyInfoVC>(); }, "badybirthday", false},
};

kit::TimePoint localNoon(int year, int month, int day) {
    // std::tm counts years from 1900 and months from 0, so (2015, 6, 1) becomes tm_year 115,
    // tm_mon 5, tm_mday 1.
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = 12;
    // -1 lets mktime decide whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    // Narrows the system_clock point to kit::TimePoint's precision so it compares exactly with
    // picker dates.
    return std::chrono::time_point_cast<kit::TimePoint::duration>(
        std::chrono::system_clock::from_time_t(std::mktime(&parts)));
}

// The pixel width of the JPEG whose plain Base64 text was sent.
int sentJpegWidth(const std::string& base64) {
    // Returns -1 when the text is not Base64 or does not start with the two JPEG start bytes, so a
    // width comparison with a real picture fails.
    const auto jpeg = MBBase64::dataWithBase64EncodedString(base64);
    if (!jpeg || jpeg->substr(0, 2) != "\xFF\xD8")
        return -1;
    const auto image =
        kit::Image::decode(std::span(reinterpret_cast<const std::uint8_t*>(jpeg->data()), jpeg->size()));
    return image ? image->pixelWidth() : -1;
}

// Adds the fixed time zone, the two-watch sign-in and direct access to the form's fields and date
// picker.
class ChildDetailsFormTest : public account_test::BindingScreenTest {
protected:
    // Position matters: copy_userWatchs0 holds watch "7" and copy_userWatchs1 holds watch "8".
    // userWatchs0 holds the current watch, and a save must update both it and the copy at the
    // current watch's position.
    ChildDetailsFormTest() {
        // Two watches; the second is current.
        storeSignedIn({watchRecord("7", "甲"), watchRecord("8", "乙")});
        FuncPublic::SaveDictionary(watchRecord("8", "乙"), "userWatchs0");
    }

    // Sets the texts directly, bypassing the pickers, so validation and sending can be tested
    // alone.
    static void fill(ChildDetailsForm& form, const std::string& nick, const std::string& birthday,
                     const std::string& relationship) {
        form.nicknameField()->setText(nick);
        form.birthdayField()->setText(birthday);
        form.relationshipField()->setText(relationship);
    }

    // Searches only direct subviews of the screen's view and returns nullptr until the birthday
    // button has built the picker.
    static kit::DatePicker* datePicker(kit::ViewController& screen) {
        for (const auto& subview : screen.view()->subviews())
            if (auto* picker = dynamic_cast<kit::DatePicker*>(subview.get()))
                return picker;
        return nullptr;
    }

    // Fixes the zone for the fixture's lifetime, so localNoon and the "yyyy-MM-dd" text agree on
    // any host.
    support::ScopedTimeZone zone{"CST-8"};
};

// Only the first empty field, in nickname, birthday, relationship order, is named. The first case
// has all three empty, yet it expects the nickname notice alone.
TEST_F(ChildDetailsFormTest, EmptyFieldsAreNamedInOrderAndNothingIsSent) {
    struct Case {
        const char* nick;
        const char* birthday;
        const char* relationship;
        std::string notice;
    };
    for (const auto& kind : kForms) {
        for (const auto& [nick, birthday, relationship, notice] :
             {Case{"", "", "", "宝贝昵称不能为空"}, Case{"小明", "", "爸爸", "宝贝生日不能为空"},
              Case{"小明", "2015-06-01", "", "宝贝关系不能为空"}}) {
            SCOPED_TRACE(std::string(kind.name) + " " + notice);
            auto form = show(kind.make());
            fill(*form, nick, birthday, relationship);
            // The title must match exactly, including the two spaces.
            button(*form->view(), "完  成")->tap();
            // Runs queued work so the notice is on screen before it is read.
            runPending();
            EXPECT_EQ(noticeTexts(*form->view()), std::vector<std::string>{notice});
            // Pops back so the next case shows its form on a clean stack.
            nav->popToRootViewController(false);
        }
    }
    // Counted after all six cases: no validation failure may reach the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

// Runs on AddBabyInfoVC only.
TEST_F(ChildDetailsFormTest, ThePickersFillTheBirthdayAndTheRelationship) {
    auto form = show(kForms[1].make());
    tagged(*form, ChildDetailsForm::kBirthdayButtonTag)->tap();
    kit::DatePicker* dates = datePicker(*form);
    ASSERT_TRUE(dates && dates->isVisible());
    EXPECT_EQ(dates->datePickerMode(), kit::DatePickerMode::Date);
    // A maximum date must be set, so future days cannot be picked.
    EXPECT_TRUE(dates->maximumDate()) << "no birthday after today";
    support::turnToDate(*dates, localNoon(2015, 6, 1));
    // done() commits the turned date into the field and hides the picker.
    form->done();
    EXPECT_EQ(form->birthdayField()->text(), "2015-06-01");
    EXPECT_FALSE(dates->isVisible());

    tagged(*form, ChildDetailsForm::kBirthdayButtonTag)->tap();
    support::turnToDate(*dates, localNoon(2016, 1, 1));
    form->action();
    tagged(*form, ChildDetailsForm::kBirthdayButtonTag)->tap();
    // Reopening starts at the chosen day's midnight: noon of 2015-06-01 minus 12 h.
    EXPECT_EQ(dates->date(), localNoon(2015, 6, 1) - std::chrono::hours(12)) << "opens at the day chosen";

    tagged(*form, ChildDetailsForm::kRelationshipButtonTag)->tap();
    kit::PickerView* relationships = wheel(*form);
    ASSERT_TRUE(relationships && relationships->isVisible());
    // Seven relationships. Row 4 is "外公" here, and row 6 is "家人" in the relationship-only form.
    EXPECT_EQ(relationships->numberOfRows(0), 7);
    support::turnToRow(*relationships, 4, 0);
    form->done();
    EXPECT_EQ(form->relationshipField()->text(), "外公");
    EXPECT_FALSE(relationships->isVisible());
    // Picking a relationship must leave the birthday already chosen untouched.
    EXPECT_EQ(form->birthdayField()->text(), "2015-06-01");
}

// Runs both forms in turn, restoring the signed-in records each time because the previous
// iteration changed them.
TEST_F(ChildDetailsFormTest, TheDetailsSentAreStoredForTheCurrentWatch) {
    const int defaultWidth = kit::Image::named("icon_avatar_boy")->pixelWidth();
    for (const auto& kind : kForms) {
        SCOPED_TRACE(kind.name);
        posted.clear();
        storeSignedIn({watchRecord("7", "甲"), watchRecord("8", "乙")});
        FuncPublic::SaveDictionary(watchRecord("8", "乙"), "userWatchs0");
        server.reply("UserAction_updateUserInfo.action",
                     ScriptedReply::json(R"({"success":1,"msg":"保存成功","obj":"/icons/8.jpg"})"));
        const std::size_t before = server.requestCount();
        auto form = show(kind.make());
        // The ampersand checks that the nickname travels whole as one field value.
        fill(*form, "小&明", "2015-06-01", "爸爸");
        button(*form->view(), "完  成")->tap();
        // Edits made after the tap must not change what was sent, which is read at tap time.
        fill(*form, "改了", "2016-01-01", "妈妈");
        ASSERT_TRUE(waitForReplies(before + 1));

        const auto sent = server.lastRequest().formInOrder();
        ASSERT_EQ(sent.size(), 6u);
        // The first five fields come in a fixed order. The sixth, iconurl, is checked separately
        // because it is a Base64 JPEG.
        EXPECT_EQ(Pairs(sent.begin(), sent.begin() + 5), (Pairs{{"userid", "u1"},
                                                                {"watchid", "8"},
                                                                {"relationship", "爸爸"},
                                                                {"badynick", "小&明"},
                                                                {"babybirthday", "2015-06-01"}}));
        EXPECT_EQ(sent[5].first, "iconurl");
        // With no picture chosen, the default avatar is sent, compared by pixel width.
        EXPECT_EQ(sentJpegWidth(sent[5].second), defaultWidth) << "the default picture";

        // The expected record is the current watch's stored record plus the four fields the server
        // accepted.
        kit::Json expected = watchRecord("8", "乙");
        expected["relationship"] = "爸爸";
        expected["badyicon"] = "/icons/8.jpg";
        expected["badynick"] = "小&明";
        expected[kind.birthdayKey] = "2015-06-01";
        EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs1"), expected);
        EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0"), expected);
        // The copy of the other watch must stay unchanged.
        EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs0"), watchRecord("7", "甲"));
        EXPECT_EQ(noticeTexts(*form->view()), std::vector<std::string>{"保存成功"});

        // Timing: nothing at 0.6 s; at 0.8 s, only AddBabyInfoTwoVC posts GotoRoot. By 1.8 s, both
        // forms have left only the home screen on the stack.
        advance(0.6);
        EXPECT_TRUE(posted.empty());
        EXPECT_EQ(nav->topViewController(), form);
        advance(0.2);
        if (kind.postsGotoRoot)
            EXPECT_EQ(posted, std::vector<std::string>{"GotoRoot"});
        else
            EXPECT_TRUE(posted.empty());
        advance(1);
        EXPECT_EQ(nav->viewControllers(), std::vector<kit::ViewControllerPtr>{homeScreen})
            << "the form returns to the root itself";
    }
}

// The head button raises a sheet. "拍照" presents the shared PickerDelegate's camera picker one
// second later.
TEST_F(ChildDetailsFormTest, APickedHeadImageIsShownAndSent) {
    auto form = show(kForms[0].make());
    tagged(*form, ChildDetailsForm::kHeadImageButtonTag)->tap();
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("拍照"));
    advance(1);
    const auto& picker = PickerDelegate::SharedInstance().m_picker;
    ASSERT_EQ(form->presentedViewController(), picker);
    EXPECT_EQ(picker->sourceType(), platform::ImagePickerController::SourceType::Camera);
    const auto picked = kit::Image::filled(kit::Color::rgb(200, 40, 40), {30, 30});
    // Delivers a 30×30 picture. The form must show it, then send it at the same width rather than
    // the default avatar.
    ASSERT_TRUE(picker->pickImage(picked));
    EXPECT_EQ(form->headImage()->image(), picked);

    fill(*form, "小明", "2015-06-01", "爸爸");
    button(*form->view(), "完  成")->tap();
    ASSERT_TRUE(waitForReplies(1));
    const auto sent = server.lastRequest().form();
    EXPECT_EQ(sentJpegWidth(sent.find("iconurl")->second), 30);
}

// With success 0, only the server's message is shown. No record changes, nothing is posted, and
// the form stays.
TEST_F(ChildDetailsFormTest, ARefusalStoresNothingAndStays) {
    server.reply("UserAction_updateUserInfo.action",
                 ScriptedReply::json(R"({"success":0,"msg":"保存失败"})"));
    auto form = show(kForms[0].make());
    fill(*form, "小明", "2015-06-01", "爸爸");
    button(*form->view(), "完  成")->tap();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(noticeTexts(*form->view()), std::vector<std::string>{"保存失败"});
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0"), watchRecord("8", "乙"));
    advance(1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(nav->topViewController(), form);
}

// No stored copies, so the current watch has no position among them. Only userWatchs0 may change,
// and no key with position -1 may be written.
TEST_F(ChildDetailsFormTest, WithoutStoredCopiesOnlyTheCurrentWatchChanges) {
    storeSignedIn({});
    FuncPublic::SaveDictionary(watchRecord("8", "乙"), "userWatchs0");
    server.reply("UserAction_updateUserInfo.action", ScriptedReply::json(R"({"success":1,"obj":"/i.jpg"})"));
    auto form = show(kForms[0].make());
    fill(*form, "小明", "2015-06-01", "爸爸");
    button(*form->view(), "完  成")->tap();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(stored("userWatchs0", "badynick"), "小明");
    for (const auto& [key, value] : kit::Runtime::current().userDefaults().all().items())
        EXPECT_NE(key, "copy_userWatchs-1");
}

// The placeholder "宝贝关系" counts as no choice. Tapping done raises an alert and sends nothing.
TEST_F(ChildDetailsFormTest, TheRelationshipFormSendsOnlyAChosenRelationship) {
    auto form = show(std::make_shared<AddshipVC>());
    EXPECT_EQ(form->relationshipField()->text(), "宝贝关系");
    button(*form->view(), "完成")->tap();
    EXPECT_EQ(alertMessage(), "请您选择和宝贝的关系!");
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));

    tagged(*form, AddshipVC::kRelationshipButtonTag)->tap();
    kit::PickerView* relationships = wheel(*form);
    ASSERT_TRUE(relationships && relationships->isVisible());
    // Row 6 is "家人". Choosing it and calling done() fills the field, but nothing is sent until the
    // done button.
    support::turnToRow(*relationships, 6, 0);
    form->done();
    EXPECT_FALSE(relationships->isVisible());
    EXPECT_EQ(form->relationshipField()->text(), "家人");
    runPending();
    EXPECT_EQ(server.requestCount(), 0u);

    server.reply("UserAction_updateRelationship.action",
                 ScriptedReply::json(R"({"success":1,"msg":"修改成功"})"));
    button(*form->view(), "完成")->tap();
    ASSERT_TRUE(waitForReplies(1));
    // Only three fields, in this order.
    EXPECT_EQ(server.lastRequest().formInOrder(),
              (Pairs{{"userid", "u1"}, {"watchid", "8"}, {"relationship", "家人"}}));
    EXPECT_EQ(stored("copy_userWatchs1", "relationship"), "家人");
    EXPECT_EQ(stored("userWatchs0", "relationship"), "家人");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs0"), watchRecord("7", "甲"));
    EXPECT_EQ(noticeTexts(*form->view()), std::vector<std::string>{"修改成功"});
    // Same timing as the child form: still shown at 0.6 s, back at the home screen by 1.8 s.
    advance(0.6);
    EXPECT_EQ(nav->topViewController(), form);
    advance(0.2);
    advance(1);
    EXPECT_EQ(nav->topViewController(), homeScreen);
}

// Opening the wheel and calling done() without turning it picks row 0, "爸爸", which is what gets
// sent.
TEST_F(ChildDetailsFormTest, ARefusedRelationshipShowsNothingAndStoresNothing) {
    server.reply("UserAction_updateRelationship.action",
                 ScriptedReply::json(R"({"success":0,"msg":"修改失败"})"));
    auto form = show(std::make_shared<AddshipVC>());
    tagged(*form, AddshipVC::kRelationshipButtonTag)->tap();
    form->done();
    button(*form->view(), "完成")->tap();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(server.lastRequest().form().find("relationship")->second, "爸爸");
    // Unlike the child form, a refusal here shows no notice, stores nothing and stays.
    EXPECT_TRUE(noticeTexts(*form->view()).empty());
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0"), watchRecord("8", "乙"));
    advance(1);
    EXPECT_EQ(nav->topViewController(), form);
}

} // namespace
