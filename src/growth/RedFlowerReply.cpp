/*
 * Checks the shape of replies. objectsOf accepts only an array whose items are all objects and
 * copies them, so one bad item rejects the whole list. targets applies this to the reply itself,
 * and history applies it to the reply's "redflowerhistory".
 */
#include "growth/RedFlowerReply.h"

namespace {

std::optional<std::vector<kit::Json>> objectsOf(const kit::Json& list) {
    if (!list.is_array())
        return std::nullopt;
    std::vector<kit::Json> items;
    for (const auto& item : list) {
        if (!item.is_object())
            return std::nullopt;
        items.push_back(item);
    }
    return items;
}

} // namespace

std::optional<std::vector<kit::Json>> RedFlowerReply::targets(const kit::Json& reply) {
    return objectsOf(reply);
}

std::optional<std::vector<kit::Json>> RedFlowerReply::history(const kit::Json& reply) {
    if (!reply.is_object())
        return std::nullopt;
    const auto found = reply.find("redflowerhistory");
    if (found == reply.end() || found->is_null())
        return std::vector<kit::Json>{};
    return objectsOf(*found);
}
