/*
 * Checks that MessageModel::messageModelWithDict reads the "type" entry, given as a number or as
 * numeric text, into the model's side, and that numbers out of int's range saturate at its limits.
 */
#include "growth/MessageModel.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(MessageModelTest, TheTypeOfAnyNumberOrTextBecomesASideWithoutOverflow) {
    const struct {
        kit::Json type;
        int side;
    } cases[]{
        {1, MessageModel::kOwn},
        {"2", MessageModel::kStaff},
        // Saturated readings of numbers out of range: taking 1 off must not overflow.
        {-1e300, std::numeric_limits<int>::min()},
        {kit::Json(std::numeric_limits<long long>::min()), std::numeric_limits<int>::min()},
        {1e300, std::numeric_limits<int>::max() - 1},
    };
    for (const auto& c : cases) {
        // Content is always present, so a missing model can only come from how the type is read;
        // the ASSERT stops the case before the model is dereferenced.
        const auto model = MessageModel::messageModelWithDict({{"content", "x"}, {"type", c.type}});
        ASSERT_TRUE(model) << c.type;
        EXPECT_EQ(model->type, c.side) << c.type;
    }
}

} // namespace
