#pragma once

#include "ReplyServer.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

namespace fuzzing {

// What the fuzzers of server replies and pushes run in: a temporary home (under TMPDIR, best a memory
// file system, since every store write is flushed), a runtime on the manual clock whose API address is a
// local ReplyServer, and a reset between inputs so that each input starts from the same state.
class FuzzEnvironment {
public:
    FuzzEnvironment();

    kit::Runtime& runtime() { return m_runtime; }
    ReplyServer& server() { return m_server; }

    // Runs the loop until no HTTP exchange is under way (waiting in real time, at most 10 seconds).
    void awaitReplies();
    // Lets due timers fire (notices leave, the network-alert throttle re-arms), dismisses every alert and
    // sheet and empties the preferences.
    void reset();

private:
    support::TemporaryHome m_home;
    ReplyServer m_server;
    kit::Runtime m_runtime;
};

} // namespace fuzzing
