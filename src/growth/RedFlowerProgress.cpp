/*
 * Turns a target record into the board's texts and ring value. The labels use the record's raw
 * strings, the percentage is a whole number computed in 128 bits, and a float ratio decides
 * whether the target is reached. Once it is reached, the percentage is pinned to 100% and the
 * count to the target count.
 */
#include "growth/RedFlowerProgress.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"

#include <climits>
#include <cmath>

namespace {

// The compiler's 128-bit integer (an extension: -Wpedantic would warn of it).
__extension__ typedef __int128 Wide;

// current × 100 ÷ target, truncated toward zero, in 64 bits without overflow; 0 for a target of 0.
long long percentOf(long long current, long long target) {
    if (target == 0)
        return 0;
    // Widening before multiplying keeps current × 100 exact; current 3 and target 7 give 300 / 7 =
    // 42.
    const Wide percent = static_cast<Wide>(current) * 100 / target;
    // The quotient is clamped to the 64-bit range instead of wrapping.
    if (percent > LLONG_MAX)
        return LLONG_MAX;
    if (percent < LLONG_MIN)
        return LLONG_MIN;
    return static_cast<long long>(percent);
}

} // namespace

RedFlowerProgress RedFlowerProgress::of(const kit::Json& target) {
    RedFlowerProgress progress;
    const std::string targetCount = FuncPublic::IsNull(target, "targetcount");
    const std::string currentCount = FuncPublic::IsNull(target, "currentcount");
    progress.targetLine = "达到目标" + targetCount + "朵小红花后将奖励孩子:";
    progress.rewardLine = FuncPublic::IsNull(target, "reward");
    progress.countText = currentCount + "朵";
    progress.percentText = std::to_string(percentOf(kit::JsonNumber::integerValue(target, "currentcount"),
                                                    kit::JsonNumber::integerValue(target, "targetcount"))) +
                           "%";
    // Float division by zero gives infinity or NaN instead of trapping, and the ring step below
    // handles both.
    progress.ratio = static_cast<float>(kit::JsonNumber::floatValue(target, "currentcount")) /
                     static_cast<float>(kit::JsonNumber::floatValue(target, "targetcount"));
    // NaN compares false, so 0 ÷ 0 is not reached, while a positive count over a target of 0 is
    // infinite and counts as reached.
    progress.reached = progress.ratio >= 1;
    if (progress.reached) {
        progress.percentText = "100%";
        progress.countText = targetCount + "朵";
    }
    // NaN and negative infinity draw 0, positive infinity draws 1, and any finite ratio passes
    // through unchanged, so 12 of 10 gives 1.2.
    if (std::isnan(progress.ratio))
        progress.ringProgress = 0;
    else if (std::isinf(progress.ratio))
        progress.ringProgress = progress.ratio > 0 ? 1 : 0;
    else
        progress.ringProgress = progress.ratio;
    return progress;
}
