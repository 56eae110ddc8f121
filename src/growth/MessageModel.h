#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>

// One message of the customer-service chat.
struct MessageModel {
    static constexpr int kOwn = 0;
    static constexpr int kStaff = 1;

    std::string text;
    // The server's "createdatetime" as received, or "HH:mm" of the moment a message was added here.
    std::string time;
    // kOwn or kStaff: the server's "type" (1 the user's, 2 the staff's) minus 1.
    int type = kOwn;
    bool showTime = true;

    bool isStaff() const { return type == kStaff; }

    // A message from one item of the history reply; nothing when the item is not an object.
    static std::optional<MessageModel> messageModelWithDict(const kit::Json& dict);
};
