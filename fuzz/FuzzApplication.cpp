/*
 * Builds, drives and resets the whole application for fuzzing. The constructor holds replies,
 * registers the screens, stores a signed-in user and watch, then launches and settles. run feeds
 * shell commands and then settles. reset returns to the home screen and calls renew, which empties
 * the store through the environment and stores the sign-in again. settle is where held replies are
 * delivered, so every step of a script happens before the replies it asks for.
 */
#include "FuzzApplication.h"

#include "app/Settling.h"
#include "app/Shell.h"
#include "app/WatchApp.h"
#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace fuzzing {

namespace {

// Longer than the delays a reply starts on the screens that stay (notices, a delayed pop), shorter than
// the gateway's time-out.
constexpr double kAfterReplySeconds = 3;

// Built once, on the first call. The same watch is saved as copy 0 and as the current watch, which
// matches the stored watch count of "1".
const kit::Json& signedInWatch() {
    static const kit::Json watch{{"sn", "SN-1"},
                                 {"watchid", "3"},
                                 {"badynick", "小明"},
                                 {"badyicon", "upload/head/1.png"},
                                 {"usertype", "1"},
                                 {"relationship", "妈妈"},
                                 {"watchphonenumber", "13900000000"},
                                 {"mobilename", "13900000000"},
                                 {"equipmentId", "SN-1"},
                                 {"phone", "13800000000"}};
    return watch;
}

} // namespace

// Replies are held and the sign-in is stored before launch, so the home screen is launched with a
// signed-in user. A failed launch throws, since no input can run without it.
FuzzApplication::FuzzApplication() {
    Settling::holdReplies();
    WatchApp::registerScreens();
    storeSignedIn();
    kit::Application::shared().setDelegate(m_delegate);
    if (!kit::Application::shared().launch())
        throw std::runtime_error("fuzzing: the application did not launch");
    settle();
}

void FuzzApplication::run(const std::string& script) {
    std::istringstream commands(script);
    std::ostringstream output;
    // A new Shell is made for each script. Any "error: " in its output aborts the run, with the
    // script and the output printed.
    Shell().run(commands, output);
    if (output.str().find("error: ") != std::string::npos) {
        std::fprintf(stderr, "fuzzing: a step of the script could not be done:\n%s\n%s\n", script.c_str(),
                     output.str().c_str());
        std::abort();
    }
    settle();
}

void FuzzApplication::settle() {
    kit::RunLoop& loop = m_environment.runtime().loop();
    // Two passes. Each delivers held replies and aborts unless Settling::settle returns 0, then
    // advances the clock 3 s so that delayed steps fire. The second pass delivers what those
    // delayed steps asked for.
    for (int pass = 0; pass < 2; ++pass) {
        if (Settling::settle() != 0) {
            std::fprintf(stderr, "fuzzing: the screens still ask after %g s\n",
                         Settling::kLongestSettleSeconds);
            std::abort();
        }
        loop.advance(kit::Seconds(kAfterReplySeconds));
    }
}

void FuzzApplication::reset() {
    FuncPublic& shared = FuncPublic::SharedFuncPublic();
    // The shown navigation goes back to its root first. Then any presented screen is dismissed and
    // the home's own stack is popped, all without animation.
    if (shared.CurrentShowNavigationIndex_ >= 1)
        FuncPublic::GotoRoot();
    // A reference into the delegate's root, which outlives this call.
    const kit::ViewControllerPtr& home = m_delegate->root;
    if (home->presentedViewController())
        home->dismissViewController(false);
    if (const auto navigation = home->navigationController())
        navigation->popToRootViewController(false);
    shared.currentVC = home;
    renew();
}

void FuzzApplication::renew() {
    // The environment's reset empties the preferences, so the signed-in state must be stored again
    // before pending loop work runs.
    m_environment.reset();
    storeSignedIn();
    m_environment.runtime().loop().runPending();
}

void FuzzApplication::storeSignedIn() {
    FuncPublic::SaveDictionary({{"userid", "7"}, {"mobilenumber", "13800000000"}, {"nickname", "妈妈"}},
                               StoreKey::kUser);
    FuncPublic::SaveDefaultInfo("secret", StoreKey::kPassword);
    FuncPublic::SaveDictionary(signedInWatch(), StoreKey::copyUserWatchs(0));
    FuncPublic::SaveDictionary(signedInWatch(), StoreKey::kCurrentWatch);
    FuncPublic::SaveDefaultInfo("1", StoreKey::kWatchCount);
}

} // namespace fuzzing
