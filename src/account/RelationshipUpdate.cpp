/*
 * Stores an accepted relationship update: only a reply whose "success" is one changes the watch's
 * stored entry, using the watch and relationship carried in the context.
 */
#include "account/RelationshipUpdate.h"

#include "account/StoredWatchList.h"
#include "common/ApiReply.h"

bool RelationshipUpdate::store(const kit::Json& reply, const kit::Json& context) {
    if (!ApiReply::isOne(reply))
        return false;
    StoredWatchList::changeEntries(context.value("watch", kit::Json()),
                                   {{"relationship", FuncPublic::IsNull(context, "relationship")}});
    return true;
}
