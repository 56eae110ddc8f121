#pragma once

#include "kit/Json.h"
#include "kit/TableViewCell.h"

#include <memory>
#include <string>

// One reward or deduction of a red-flower target as a history row: the flower icon, "家人奖励了n朵红花"
// or "家人扣掉了n朵红花", the reason and the time; deductions in red.
class RedFlowerEntryCell {
public:
    static constexpr double kRowHeight = 60;

    static std::shared_ptr<kit::TableViewCell> make(const kit::Json& entry);
    // The row's line for a signed count.
    static std::string lineFor(long long count);
};
