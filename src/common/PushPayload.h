#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>

// The dictionary that "pushMessageHandle" carries: "extras" holds the push's "type" and the type's fields;
// type "11" also has a top-level "alert".
class PushPayload {
public:
    static constexpr const char* kNotificationName = "pushMessageHandle";

    explicit PushPayload(kit::Json payload) : m_payload(std::move(payload)) {}

    // The "extras" dictionary; null when absent or not a dictionary.
    const kit::Json& extras() const;
    // "extras" → "type" exactly as sent; none when either is absent or the type is not text.
    std::optional<std::string> type() const;
    const kit::Json& json() const { return m_payload; }

private:
    kit::Json m_payload;
};
