#pragma once

#include "kit/Image.h"
#include "kit/Json.h"

#include <string>

// One entry of the watch's phone book. A new entry has the values given here.
struct Contact {
    // Authority: calls only, or position and calls.
    static constexpr unsigned kCallsOnly = 1;
    static constexpr unsigned kPositionAndCalls = 2;
    // Type: a contact or a watch friend.
    static constexpr unsigned kContactType = 1;
    static constexpr unsigned kFriendType = 2;
    // Avatar presets run from 0 to kLastIconpath.
    static constexpr unsigned kLastIconpath = 6;

    // The server's identifier; empty for an entry not yet saved.
    std::string maillistid;
    unsigned authority = kCallsOnly;
    std::string createdatetime;
    std::string name;
    std::string phone;
    unsigned iconpath = 0;
    unsigned type = kContactType;
    // The watch the entry belongs to (given by the screen, not by the server).
    std::string watchid;
    // 1 when this member is the watch's administrator.
    unsigned userType = 0;

    // An entry from a reply dictionary: texts through the flattening rule, integers by their integer
    // value (a negative one counts as 0). Keys that are missing keep the values of a new entry.
    static Contact initWithDic(const kit::Json& dic, const std::string& watchid);

    bool isAdministrator() const { return userType == 1; }
    bool isSaved() const { return !maillistid.empty(); }
    // The bundle image "relationship_type_<iconpath>@2x.png"; preset 0 stands in for one that does not
    // exist.
    kit::ImagePtr avatar() const;
};
