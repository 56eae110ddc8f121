/*
 * Turns a server message dictionary into a MessageModel, or into nothing when the dictionary is
 * not an object.
 */
#include "growth/MessageModel.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"

#include <algorithm>
#include <limits>

std::optional<MessageModel> MessageModel::messageModelWithDict(const kit::Json& dict) {
    if (!dict.is_object())
        return std::nullopt;
    MessageModel model;
    model.text = FuncPublic::IsNull(dict, "content");
    model.time = FuncPublic::IsNull(dict, "createdatetime");
    // Clamped first: a saturated "type" must not overflow when 1 is taken off.
    const long long type =
        std::clamp<long long>(kit::JsonNumber::integerValue(dict, "type"),
                              std::numeric_limits<int>::min() + 1LL, std::numeric_limits<int>::max());
    // Shifts type down by one: 1 becomes 0, and any value at or below INT_MIN is clamped to
    // INT_MIN + 1 and so gives INT_MIN.
    model.type = static_cast<int>(type - 1);
    return model;
}
