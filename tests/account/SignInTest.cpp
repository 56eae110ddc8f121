/*
 * Tests the account flow around signing in: the welcome screen's number check, the sign-in screen,
 * and what a sign-in leaves in the preferences and the credential store. The AccountScreenTest
 * base supplies the navigation stack, the scripted server and the helpers that open screens,
 * submit forms, read notices and wait. Each test scripts a reply for an action, drives the
 * controls, then waits until the stack or the request count settles. A SetService observer counts
 * posts, so a completed sign-in can be told from a refused one. Relaunch checks build a second
 * UserDefaults over the same file to see what the next launch would read.
 */
#include "AccountScreenTest.h"
#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "kit/TextBound.h"
#include "kit/UserDefaults.h"
#include "support/CapturedStderr.h"
#include "support/FileContents.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using account_test::AccountScreenTest;
using support::ScriptedReply;

// Action names by which the scripted server answers and counts requests: the number check sent
// from the welcome screen, and the sign-in itself.
constexpr const char* kCheckAction = "UserAction_findPhonenumberIsExist.action";
constexpr const char* kSignInAction = "UserAction_userLoginFor2.action";

class SignInTest : public AccountScreenTest {
protected:
    SignInTest() {
        m_setService = runtime.notificationCenter().addObserver(
            "SetService", [this](const kit::Notification&) { ++setServicePosts; });
    }

    // Reads the raw preferences file from disk, so tests can search it for secrets or compare it
    // byte for byte.
    std::string preferencesFile() { return support::fileContents(runtime.userDefaults().path()); }

    int setServicePosts = 0;

private:
    kit::ObserverToken m_setService;
};

TEST_F(SignInTest, TheTruthOfSuccessSendsTheCheckedNumberToRegistrationOrSignIn) {
    struct Case {
        const char* reply;
        bool registration;
    };
    // Only true, 1 or the text "true" open registration. false, 0, an object or a missing success
    // field open sign-in.
    const Case cases[] = {
        {R"({"success":true})", true},   {R"({"success":1})", true},
        {R"({"success":"true"})", true}, {R"({"success":false,"msg":"已注册"})", false},
        {R"({"success":0})", false},     {R"({"success":{}})", false},
        {R"({"msg":"x"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server.reply(kCheckAction, ScriptedReply::json(c.reply));
        const auto welcome = submitWelcome("13800138000");
        // Edited while the check is under way: the checked number goes on.
        welcome->phoneTextField->setText("13900000000");
        // Three screens means the root, the welcome screen and the chosen screen. advance(1) lets
        // the push settle before the top screen is inspected.
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != welcome; }));
        advance(1);
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        if (c.registration) {
            const auto registration = topAs<RegisterVC>();
            ASSERT_NE(registration, nullptr);
            // The label shows the number that was checked, not the one typed into the field
            // afterwards.
            EXPECT_EQ(registration->phoneLabel->text(), "13800138000");
        } else {
            const auto signIn = topAs<Login2VC>();
            ASSERT_NE(signIn, nullptr);
            EXPECT_EQ(signIn->phoneTextField->text(), "13800138000");
        }
        EXPECT_TRUE(notices(*welcome).empty());
        // Returns to the root so the next case starts from the same stack.
        nav->popToRootViewController(false);
    }
}

TEST_F(SignInTest, ASecondTapWhileTheCheckIsUnderWaySendsNothing) {
    const auto welcome = submitWelcome("13800138000");
    // This tap comes while the first check is still unanswered, so exactly one check request is
    // recorded.
    welcome->btnSubmit->tap();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != welcome; }));
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(server.requestsFor(kCheckAction).size(), 1u);
    // Once answered, the control works again.
    nav->popViewController(false);
    // After returning to the welcome screen, a tap sends a second check, which waitForRequests(2)
    // counts.
    welcome->btnSubmit->tap();
    EXPECT_TRUE(server.waitForRequests(2));
}

TEST_F(SignInTest, ASignInStoresTheRecordsAndTheSentPasswordAndReturnsHome) {
    // A flag stored before signing in must come through the sign-in unchanged.
    FuncPublic::SaveDefaultInfo("NO", "FlagRecordtwo");
    server.reply(kSignInAction, ScriptedReply::json(account_test::kSignedIn));
    const auto signIn = submitSignIn("13800138000", "pass word");
    // A second tap while the sign-in is under way sends nothing.
    signIn->loginBtn->tap();
    // Typed while the sign-in is under way: the server checked the password that was sent.
    signIn->passTextField->setText("typed later");
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));

    EXPECT_EQ(server.requestsFor(kSignInAction).size(), 1u);
    // Home appears once, which shows the stack went straight back to it.
    EXPECT_EQ(log->take(), (std::vector<std::string>{"Home.willAppear", "Home.didAppear"}));
    EXPECT_EQ(
        FuncPublic::GetDefaultInfo(StoreKey::kUser),
        kit::Json::parse(R"({"userid":"7","mobilenumber":"13800138000","nickname":"妈妈","iconurl":""})"));
    const kit::Json first =
        kit::Json::parse(R"({"sn":"SN1","watchid":"11","badynick":"小明","usertype":"1"})");
    const kit::Json second =
        kit::Json::parse(R"({"sn":"SN2","watchid":"12","badynick":"小红","usertype":"2"})");
    // The first watch is stored both as the current watch and as copy 0, and the watch count is
    // stored as text.
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), first);
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(0)), first);
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(1)), second);
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kWatchCount), "2");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordtwo"), "NO");
    // Exactly one SetService post marks the completed sign-in.
    EXPECT_EQ(setServicePosts, 1);
    // The password lives in the credential store only.
    EXPECT_EQ(runtime.credentials().get(StoreKey::kPassword), "pass word");
    // The raw file is searched, so the password would be found under any key.
    EXPECT_EQ(preferencesFile().find("pass word"), std::string::npos);
}

// A watch's name of megabytes, kept in both the current watch and its copy, made the preferences longer
// than their file may be: the next launch set the file aside and the parent was signed out.
TEST_F(SignInTest, AWatchNameOfMegabytesLeavesTheParentSignedInAtTheNextLaunch) {
    // Puts a 4,300,000-character name into the first watch of an otherwise normal reply.
    kit::Json reply = kit::Json::parse(account_test::kSignedIn);
    const std::string hugeName(4'300'000, 'x');
    reply["obj"]["userWatchs"][0]["badynick"] = hugeName;
    server.reply(kSignInAction, ScriptedReply::json(reply.dump()));
    submitSignIn("13800138000", "pass word");
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));

    // What the next launch reads from the same home.
    const kit::UserDefaults relaunched(runtime.userDefaults().path());
    EXPECT_EQ(relaunched.value(StoreKey::kUser)["userid"], "7");
    EXPECT_EQ(relaunched.value(StoreKey::kCurrentWatch)["sn"], "SN1");
    // The next launch still reads the record, with the name cut to what TextBound::bounded keeps
    // rather than dropped.
    EXPECT_EQ(relaunched.value(StoreKey::kCurrentWatch)["badynick"], kit::TextBound::bounded(hugeName));
    EXPECT_EQ(relaunched.value(StoreKey::copyUserWatchs(1))["badynick"], "小红");
    EXPECT_EQ(relaunched.value(StoreKey::kWatchCount), "2");
}

// A watch record with thousands of entries the program never reads, before those it reads: the parent is
// signed in with every watch, and the preferences stay as small as a real sign-in leaves them.
TEST_F(SignInTest, AWatchRecordOfCountlessEntriesKeepsWhatIsReadAndLeavesThePreferencesSmall) {
    struct Case {
        const char* name;
        int entries;
        std::size_t textLength;
    };
    const Case cases[]{{"2,000 entries of 2,000 characters", 2000, 2000},
                       {"300,000 empty entries", 300'000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string extra;
        // Each entry is a JSON member followed by a comma, ready to be spliced into the first
        // watch object.
        for (int i = 0; i < c.entries; ++i)
            extra += "\"extra" + std::to_string(i) + "\":\"" + std::string(c.textLength, 'x') + "\",";
        std::string reply = account_test::kSignedIn;
        const std::string firstWatch = R"([{"sn":"SN1")";
        // The +2 skips the opening bracket and brace, so the entries land before "sn". Their
        // trailing commas keep the object valid JSON.
        reply.insert(reply.find(firstWatch) + 2, extra);
        server.reply(kSignInAction, ScriptedReply::json(reply));
        const auto started = std::chrono::steady_clock::now();
        submitSignIn("13800138000", "pass word");
        // Capture starts after submitting, so the log line written while the watch record is
        // stored is caught.
        support::captureStderr();
        // The wait allows 60 seconds while the elapsed-time check demands under 20, so a slow
        // sign-in fails without hanging the test.
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }, std::chrono::seconds(60)));
        EXPECT_NE(support::capturedStderr().find("more would pass"), std::string::npos);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

        // What the next launch reads from the same home.
        const kit::UserDefaults relaunched(runtime.userDefaults().path());
        EXPECT_EQ(relaunched.value(StoreKey::kUser)["userid"], "7");
        for (const std::string& key : {std::string(StoreKey::kCurrentWatch), StoreKey::copyUserWatchs(0)}) {
            const kit::Json watch = relaunched.value(key);
            EXPECT_EQ(watch["sn"], "SN1");
            EXPECT_EQ(watch["watchid"], "11");
            EXPECT_EQ(watch["badynick"], "小明");
            EXPECT_EQ(watch["usertype"], "1");
        }
        EXPECT_EQ(relaunched.value(StoreKey::copyUserWatchs(1)),
                  kit::Json::parse(R"({"sn":"SN2","watchid":"12","badynick":"小红","usertype":"2"})"));
        EXPECT_EQ(relaunched.value(StoreKey::kWatchCount), "2");
        // The first case adds 2000 * 2000 = 4,000,000 characters of entries. The file must still
        // stay within three times kMaxRecordBytes.
        EXPECT_LE(std::filesystem::file_size(runtime.userDefaults().path()), 3 * FuncPublic::kMaxRecordBytes);
        nav->popToRootViewController(false);
    }
}

TEST_F(SignInTest, BytesThatAreNoUtf8TypedIntoThePasswordAreSentAndStoredAsReplacementCharacters) {
    server.reply(kSignInAction, ScriptedReply::json(account_test::kSignedIn));
    auto screen = open<Login2VC>();
    screen->phoneTextField->setText("13800138000");
    ASSERT_TRUE(screen->passTextField->becomeFirstResponder());
    // The bytes 0xFF and 0xFE are not valid UTF-8. Each becomes U+FFFD in the field, and that
    // replaced text is what is sent and stored.
    ASSERT_TRUE(screen->passTextField->type("pa\xff\xfess"));
    EXPECT_EQ(screen->passTextField->text(), "pa\uFFFD\uFFFDss");
    screen->loginBtn->tap();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    EXPECT_EQ(server.requestsFor(kSignInAction).at(0).form().find("Password")->second, "pa\uFFFD\uFFFDss");
    EXPECT_EQ(runtime.credentials().get(StoreKey::kPassword), "pa\uFFFD\uFFFDss");
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kWatchCount), "2");
}

TEST_F(SignInTest, ARefusedOrMalformedSignInStoresNothingAndStays) {
    struct Case {
        const char* reply;
        std::vector<std::string> notices;
    };
    // Each reply fails differently: success false or 0, obj given as a text, user as a list,
    // userWatchs as an object, or obj missing. When msg is present it is the only notice shown.
    const Case cases[] = {
        {R"({"success":false,"msg":"密码错误"})", {"密码错误"}},
        {R"({"success":0})", {}},
        {R"({"success":true,"msg":"数据异常","obj":"7"})", {"数据异常"}},
        {R"({"success":true,"obj":{"user":["7"],"userWatchs":[]}})", {}},
        {R"({"success":true,"obj":{"user":{"userid":"7"},"userWatchs":{"sn":"SN1"}}})", {}},
        {R"({"success":true,"msg":"登录成功"})", {"登录成功"}},
    };
    // Records saved first must match byte for byte after all six cases, and the password stays
    // "earlier".
    FuncPublic::SaveDictionary(kit::Json::parse(R"({"userid":"1"})"), StoreKey::kUser);
    FuncPublic::SaveDefaultInfo("earlier", StoreKey::kPassword);
    const std::string before = preferencesFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server.reply(kSignInAction, ScriptedReply::json(c.reply));
        const auto signIn = submitSignIn("13800138000", "secret");
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(nav->topViewController(), signIn);
        EXPECT_EQ(notices(*signIn), c.notices);
        // A refused sign-in leaves the typed password in its field.
        EXPECT_EQ(signIn->passTextField->text(), "secret");
        nav->popToRootViewController(false);
    }
    EXPECT_EQ(preferencesFile(), before);
    EXPECT_EQ(runtime.credentials().get(StoreKey::kPassword), "earlier");
    EXPECT_EQ(setServicePosts, 0);
}

TEST_F(SignInTest, TheForgottenPasswordControlOpensTheCodeRequest) {
    const auto signIn = open<Login2VC>();
    signIn->forgetBtn->tap();
    advance(1);
    EXPECT_NE(topAs<GetVerifyCodeVC>(), nullptr);
    // Opening the code request screen sends no request by itself.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(SignInTest, TheHandedOverNumberFillsTheFieldAndMayBeEdited) {
    auto signIn = std::make_shared<Login2VC>();
    // The number is handed over as a JSON number and must show as plain digits.
    signIn->setHandOver(kit::Json::parse(R"({"phone":13800138000})"));
    open(signIn);
    EXPECT_EQ(signIn->phoneTextField->text(), "13800138000");
    signIn->phoneTextField->setText("13900000000");
    signIn->passTextField->setText("secret");
    signIn->loginBtn->tap();
    ASSERT_TRUE(waitForRequests(1));
    // The request carries the edited number, not the handed-over one.
    EXPECT_EQ(server.lastRequest().form().find("mobilenumber")->second, "13900000000");
}

TEST_F(SignInTest, SecretsStayOutOfTheLogAndThePreferencesAndPasswordsOutOfTheOutline) {
    server.reply(kSignInAction, ScriptedReply::json(account_test::kSignedIn));
    support::captureStderr();
    submitSignIn("13800138000", "s3cr3t-pw");
    // Each outline is taken right after a submit, while the typed texts are still in their fields.
    std::string outline = window->outline(0);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    submitReset("13800138000", "code-5931", "n3w-pw", "n3w-pw");
    outline += window->outline(0);
    ASSERT_TRUE(waitForRequests(2));
    const std::string logged = support::capturedStderr();
    // The reset action does show in the log, so the log is being written; still, none of the three
    // secrets may appear in it or in the preferences.
    EXPECT_NE(logged.find("UserAction_resetPassword.action"), std::string::npos);
    for (const char* secret : {"s3cr3t-pw", "code-5931", "n3w-pw"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
        EXPECT_EQ(preferencesFile().find(secret), std::string::npos) << secret;
    }
    // Password fields describe as dots; the code field shows what the user types.
    for (const char* password : {"s3cr3t-pw", "n3w-pw"})
        EXPECT_EQ(outline.find(password), std::string::npos) << password;
    EXPECT_NE(outline.find("secure"), std::string::npos);
}

} // namespace
