#pragma once

#include "kit/Json.h"

#include <string>

// How far a red-flower target has come, as the board shows it: the count, the percentage and the ring.
struct RedFlowerProgress {
    // "currentcount" ÷ "targetcount" in single precision: NaN for 0 ÷ 0, infinite for n ÷ 0.
    float ratio = 0;
    // The target is reached (ratio ≥ 1).
    bool reached = false;
    // "达到目标…朵小红花后将奖励孩子:", the reward, "…朵" and "…%".
    std::string targetLine;
    std::string rewardLine;
    std::string countText;
    std::string percentText;
    // What the ring draws: the ratio, 0 when it is undefined, 1 when it is infinite.
    double ringProgress = 0;

    static RedFlowerProgress of(const kit::Json& target);
};
