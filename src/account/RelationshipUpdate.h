#pragma once

#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/SGGateway.h"
#include "kit/Json.h"

#include <string>

// The user's relationship to the child of a watch, sent to the server and, once accepted, stored for
// that watch. The request's context dictionary carries the watch and the relationship sent, so that the
// reply stores what the server took, whatever the screen shows by then.
class RelationshipUpdate {
public:
    static constexpr const char* kAction = "UserAction_updateRelationship.action";

    // "userid" of the user, "watchid" of the watch and "relationship".
    template <class Screen>
    static void send(Screen& screen, void (Screen::*reply)(const kit::Json& obj), const kit::Json& watch,
                     const std::string& relationship) {
        kit::Json parameters = {
            {"userid", RecordStore::userField("userid")},
            {"watchid", FuncPublic::IsNull(watch, "watchid")},
            {"relationship", relationship},
        };
        SGGateway::defaultGateway().gateway(screen, reply, {{"watch", watch}, {"relationship", relationship}},
                                            std::move(parameters), kAction, "POST");
    }

    // A reply of a request made by send: when "success" is 1 the relationship sent is stored in the
    // watch's records. True when it was accepted.
    static bool store(const kit::Json& reply, const kit::Json& context);
};
