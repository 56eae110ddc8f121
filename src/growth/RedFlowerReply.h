#pragma once

#include "kit/Json.h"

#include <optional>
#include <vector>

// The shapes of the red-flower replies. A reply of another shape (a refusal envelope where a list is
// expected, an item that is not an object, a history that is not a list) gives nothing, so that the
// screens change nothing.
class RedFlowerReply {
public:
    // The targets of a list reply: a bare array of objects.
    static std::optional<std::vector<kit::Json>> targets(const kit::Json& reply);
    // The entries of a detail reply: an object whose "redflowerhistory" is an array of objects; a
    // missing or null history is an empty one.
    static std::optional<std::vector<kit::Json>> history(const kit::Json& reply);
};
