/*
 * Tests the shell's sms command against a message composer presented over the root screen of a
 * navigation controller in the key window. The fixture acts as the composer's delegate: it records
 * each result it is told and dismisses the composer. Each test presents a composer and runs a
 * one-line script. It then checks the printed reply, the event line that describes the composer's
 * body and recipients, and the result the delegate received.
 */
#include "app/Shell.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "platform/MessageComposeViewController.h"
#include "support/ManualRuntime.h"
#include "support/ShellScript.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::MessageComposeResult;

// The fixture is also the composer's delegate, so the ending a shell command reports reaches
// messageComposeViewController below.
class SmsCommandsTest : public support::ManualRuntimeTest,
                        public platform::MessageComposeViewControllerDelegate {
protected:
    // The root must be set before the window becomes key. runPending lets the work this queues
    // settle before any test presents a composer.
    SmsCommandsTest() {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        runPending();
    }

    std::string run(const std::string& script) { return support::runShell(script); }

    // Presents a composer whose ending this fixture hears, and dismisses it then.
    void present(std::vector<std::string> recipients, std::string body) {
        auto composer = std::make_shared<platform::MessageComposeViewController>();
        composer->setRecipients(std::move(recipients));
        composer->setBody(std::move(body));
        composer->setMessageComposeDelegate(
            std::shared_ptr<MessageComposeViewControllerDelegate>(keepAlive, this));
        // Presented without animation, then runPending, so the composer is already on screen when
        // the script runs.
        screen->presentViewController(composer, false);
        runPending();
    }

    void messageComposeViewController(platform::MessageComposeViewController& controller,
                                      MessageComposeResult result) override {
        // Results are appended in order; tests read the last one and the count.
        results.push_back(result);
        // Dismissing clears screen's presented controller, which
        // TheComposerOnScreenLearnsHowItEnded checks after each ending.
        controller.dismissViewController(false);
    }

    // Only serves as the owner for the aliasing delegate pointer built in present.
    std::shared_ptr<int> keepAlive = std::make_shared<int>();
    std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
    // Members initialise in declaration order, so screen exists before nav is built around it.
    std::shared_ptr<kit::NavigationController> nav = std::make_shared<kit::NavigationController>(screen);
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::vector<MessageComposeResult> results;
};

TEST_F(SmsCommandsTest, ShowingTheComposerIsAnEventWithItsBodyAndRecipients) {
    EXPECT_TRUE(platform::MessageComposeViewController::canSendText());
    present({}, "邀请码: \"12\"");
    // Quotes inside the body come back backslash-escaped in the event line: "12" is printed as
    // \"12\". With no recipients, no "to" part follows the body.
    EXPECT_EQ(run("sms cancelled\n"),
              "message cancelled\nevent: sms composer shown: body \"邀请码: \\\"12\\\"\"\n");
    // Each recipient is printed quoted after "to", separated by ", ".
    present({"10086", "139 0000"}, "你好");
    EXPECT_EQ(run("sms sent\n"),
              "message sent\nevent: sms composer shown: body \"你好\" to \"10086\", \"139 0000\"\n");
}

TEST_F(SmsCommandsTest, TheComposerOnScreenLearnsHowItEnded) {
    // With nothing presented, the command prints only an error.
    EXPECT_EQ(run("sms sent\n"), "error: no message composer is on screen\n");
    for (const auto& [word, result] : {std::pair{"sent", MessageComposeResult::Sent},
                                       std::pair{"cancelled", MessageComposeResult::Cancelled},
                                       std::pair{"failed", MessageComposeResult::Failed}}) {
        present({}, "body");
        EXPECT_EQ(run(std::string("sms ") + word + "\n"),
                  "message " + std::string(word) + "\nevent: sms composer shown: body \"body\"\n");
        // Each word maps to its own result: sent to Sent, cancelled to Cancelled, failed to
        // Failed.
        EXPECT_EQ(results.back(), result);
        EXPECT_FALSE(screen->presentedViewController());
    }
    present({}, "body");
    // The composer presented just before stays up, but an unknown word is refused. Only the first
    // line of the output is compared.
    const std::string out = run("sms maybe\n");
    EXPECT_EQ(out.substr(0, out.find('\n')),
              "error: a message ends sent, cancelled or failed, not \"maybe\"");
    // The refused word never reached the delegate: the count stays at the three from the loop.
    EXPECT_EQ(results.size(), 3u);
}

} // namespace
