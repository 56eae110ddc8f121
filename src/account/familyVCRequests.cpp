// familyVC: the requests to the server and their replies.
#include "account/familyVC.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "kit/JsonNumber.h"
#include "kit/Runtime.h"

namespace {

// Returns the watch id stored under "watchid" in the current-watch entry, as FuncPublic::IsNull
// reads it; every request in this file that names a watch takes it from here.
std::string currentWatchId() {
    return FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "watchid");
}

} // namespace

// Asks the server for the current watch's family members; the answer arrives in ReturnInfo.
void familyVC::requestMembers() {
    SGGateway::defaultGateway().gateway(*this, &familyVC::ReturnInfo, kit::Json::object(),
                                        {{"watchid", currentWatchId()}}, "UserAction_getFamilyMembers.action",
                                        "POST");
}

void familyVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A reply that is not an array is shown to the person as a notice, and the member list stays
    // as it was.
    if (!reply.is_array()) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // An empty list returns before the clear, so the members shown before stay, and the table is
    // not reloaded.
    if (reply.empty())
        return;
    datasource.clear();
    // Only object entries are kept, so later code can read named fields from each member.
    for (const auto& member : reply)
        if (member.is_object())
            datasource.push_back(member);
    // Only the first member that isOwn accepts is checked: if its usertype differs from the one
    // held here (held 1, server says 2), the user signs in again.
    for (const auto& member : datasource) {
        if (!isOwn(member))
            continue;
        if (kit::JsonNumber::integerValue(member, "usertype") != usertype)
            signInAgain();
        break;
    }
    table->reloadData();
}

void familyVC::signInAgain() {
    // An administrator becomes usertype 2 and anyone else 1, and the bar is built again after the
    // type changes.
    usertype = isAdministrator() ? 2 : 1;
    buildBar();
    // A stored password that is not a string is sent as an empty string.
    const kit::Json password = FuncPublic::GetDefaultInfo(StoreKey::kPassword);
    kit::Json parameters = {
        {"mobilenumber", RecordStore::userField("mobilenumber")},
        {"password", password.is_string() ? password.get<std::string>() : std::string()},
    };
    SGGateway::defaultGateway().gateway(*this, &familyVC::ReturnInfour, kit::Json::object(),
                                        std::move(parameters), "UserAction_userLogin.action", "POST");
    // The stored user and watches are removed right after the sign-in request goes out, before its
    // reply, and "CancelService" is posted; ReturnInfour stores what the reply brings.
    RecordStore::removeUserAndWatches();
    kit::Runtime::current().notificationCenter().post("CancelService");
}

void familyVC::ReturnInfour(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A reply that is not a success, or one that storeSignInReply refuses, is shown as a notice;
    // the table reloads in both cases.
    if (!ApiReply::isOne(reply) || !RecordStore::storeSignInReply(reply))
        ReplyNotice::show(reply, *this);
    table->reloadData();
}

// Adds the tapped member's userid and the current watch id to PARAMETERS, replacing any values
// already under those keys, sends ACTION, and routes the answer to REPLY.
void familyVC::sendForMember(void (familyVC::*reply)(const kit::Json&), kit::Json parameters,
                             const char* action) {
    parameters["userid"] = FuncPublic::IsNull(m_tapped, "userid");
    parameters["watchid"] = currentWatchId();
    SGGateway::defaultGateway().gateway(*this, reply, kit::Json::object(), std::move(parameters), action,
                                        "POST");
}

void familyVC::ReturnInfoThree(const kit::Json& obj) {
    membersChanged(ApiReply::returnData(obj));
}

void familyVC::ReturnInfotwo(const kit::Json& obj) {
    membersChanged(ApiReply::returnData(obj));
}

// Both member-change replies end here: the notice is shown whatever the result, and only a success
// fetches the member list again.
void familyVC::membersChanged(const kit::Json& reply) {
    ReplyNotice::show(reply, *this);
    if (ApiReply::isOne(reply))
        requestMembers();
}
