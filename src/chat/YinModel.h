#pragma once

#include "kit/Json.h"

#include <string>

// A voice record as a server list delivers it.
class YinModel {
public:
    static constexpr int kSent = 0;
    static constexpr int kReceived = 1;

    std::string nickname;
    std::string iconurl;
    std::string voiceurl;
    std::string time;
    std::string voicelogid;
    // Seconds.
    long long timelength = 0;
    // kSent when the signed-in user sent it, else kReceived.
    int type = kReceived;
    bool showTime = false;

    // Texts through the flattening rule; "timelength" as a number or the leading integer of a text.
    static YinModel messageModelWithDict(const kit::Json& dict);
};
