#pragma once

#include "FuzzEnvironment.h"
#include "common/AppDelegate.h"

#include <cstddef>
#include <memory>
#include <string>

namespace fuzzing {

// The whole application on a FuzzEnvironment, every area's screens registered, launched signed in with
// one current watch, so that the home screen is set up and shows the chat. Replies wait for settle(), as
// in the shell on the virtual clock, so that a script's steps all happen before the replies they ask for.
class FuzzApplication {
public:
    FuzzApplication();

    FuzzEnvironment& environment() { return m_environment; }
    ReplyServer& server() { return m_environment.server(); }
    AppDelegate& delegate() { return *m_delegate; }

    // Runs the shell's commands on what the window shows (`open CLASS JSON`, `tap "TEXT"`, ...) and then
    // settles. A command that cannot be done is a fault of the script: the run ends with its output.
    void run(const std::string& script);
    // Delivers the replies held and those of the requests they send, until none is in flight, then lets
    // the short delays of the screens pass (notices, delayed pops).
    void settle();
    // Back to the home screen with its tab showing, then renew().
    void reset();
    // The environment's reset, then the signed-in user and watch stored again; the screens stay.
    void renew();

private:
    void storeSignedIn();

    FuzzEnvironment m_environment;
    std::shared_ptr<AppDelegate> m_delegate = std::make_shared<AppDelegate>();
};

} // namespace fuzzing
