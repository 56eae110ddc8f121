/*
 * Reads the "extras" dictionary and its "type" text from a push's JSON, and answers one shared
 * null value when a level is missing or of the wrong kind.
 */
#include "common/PushPayload.h"

namespace {
const kit::Json kNull;
}

const kit::Json& PushPayload::extras() const {
    if (!m_payload.is_object())
        return kNull;
    auto found = m_payload.find("extras");
    return found != m_payload.end() && found->is_object() ? *found : kNull;
}

std::optional<std::string> PushPayload::type() const {
    const kit::Json& fields = extras();
    if (!fields.is_object())
        return std::nullopt;
    auto found = fields.find("type");
    if (found == fields.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}
