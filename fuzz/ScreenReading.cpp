/*
 * Runs a decoded reply through the envelope readers, flattens the records of a top-level list and
 * of "obj", and, when the verdict is true and the sign-in reply is stored, flattens the stored
 * watches. Every result is discarded: only the reading itself is exercised.
 */
#include "ScreenReading.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"

#include <array>

namespace fuzzing {

namespace {

// Record keys that the screens read from replies and stored records.
constexpr std::array kRecordKeys{"userid",  "mobilenumber", "nickname", "iconurl",  "sn",
                                 "watchid", "badynick",     "badyicon", "usertype", "relationship"};

// Anything that is not an array is ignored, so an "obj" holding a single object is never
// flattened.
void flattenRecords(const kit::Json& list) {
    if (!list.is_array())
        return;
    for (const kit::Json& item : list) {
        for (const char* key : kRecordKeys)
            FuncPublic::IsNull(item, key);
    }
}

} // namespace

void readReplyAsTheScreensDo(const kit::Json& reply) {
    ApiReply::isOne(reply);
    ApiReply::message(reply);
    flattenRecords(reply);
    if (reply.is_object()) {
        if (auto obj = reply.find("obj"); obj != reply.end())
            flattenRecords(*obj);
    }
    // The && short-circuits, so a reply whose verdict is false never reaches the sign-in store.
    if (ApiReply::isTrue(reply) && RecordStore::storeSignInReply(reply, "password"))
        flattenRecords(kit::Json(RecordStore::storedWatches()));
}

} // namespace fuzzing
