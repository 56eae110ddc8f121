#pragma once

#include "kit/Clock.h"

#include <cstddef>
#include <string>

// Lets the HTTP exchanges on the wire finish and delivers their completions. On the virtual clock the
// HTTP client holds back what comes off the wire (kit::HttpReplyGate) until the shell settles, so that a
// script sees every reply at the same point on every run. Waiting is in real time, bounded.
class Settling {
public:
    static constexpr double kLongestSettleSeconds = 10;

    // Whether time moves only through the shell (--virtual-clock).
    static bool onVirtualClock();
    // From now on replies wait for the next settling (the shell on the virtual clock).
    static void holdReplies();
    // Runs the loop, delivering held replies, until no exchange is in flight (completions may send more)
    // or `realLimit` has passed on the wall clock; returns how many exchanges are still in flight.
    static std::size_t settle(kit::Seconds realLimit = kit::Seconds(kLongestSettleSeconds));
    // On the virtual clock: settles, moves time on (firing the timers that fall due), settles again; on
    // the real clock: runs the loop for that long. Throws std::out_of_range for a duration the clock
    // cannot take. Returns how many exchanges are still in flight after the last settling (0 on the real
    // clock).
    static std::size_t pass(kit::Seconds duration);
    // "" when everything settled, else a note saying how many exchanges are still on the wire.
    static std::string unsettledNote(std::size_t inFlight, kit::Seconds realLimit);
};
