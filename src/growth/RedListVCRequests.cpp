// RedListVC: the requests to the server and their replies.
#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "growth/RedFlowerReply.h"
#include "growth/RedListVC.h"
#include "kit/JsonNumber.h"

namespace {

constexpr const char* kTargetIdKey = "redflowerid";

} // namespace

// The id of the active target, read from it under kTargetIdKey; an empty string when no target is
// active, so requests built before a list reply carry an empty id.
std::string RedListVC::activeTargetId() const {
    return info ? FuncPublic::IsNull(*info, kTargetIdKey) : std::string();
}

// Every request here is a POST through the default gateway, and the reply comes back to the given
// member of this screen; the context defaults to an empty object.
void RedListVC::send(void (RedListVC::*reply)(const kit::Json&), kit::Json parameters,
                     const std::string& action, kit::Json context) {
    SGGateway::defaultGateway().gateway(*this, reply, std::move(context), std::move(parameters), action,
                                        "POST");
}

// Asks for all targets of the current watch, named by its "sn"; ReturnInfo gets the answer.
void RedListVC::requestList() {
    send(&RedListVC::ReturnInfo, {{"equipmentId", CurrentWatch::value("sn")}},
         "RedflowerAction_getRedflowerList.action");
}

void RedListVC::requestHistory() {
    // The context names the target asked about, so that a late reply for another one is recognised.
    send(&RedListVC::ReturnInfotwo, {{kTargetIdKey, activeTargetId()}},
         "RedflowerAction_getRedflowerDetail.action", {{kTargetIdKey, activeTargetId()}});
}

// A reply that holds no readable targets only shows a notice, and the board stays as it was.
void RedListVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    const auto targets = RedFlowerReply::targets(reply);
    if (!targets) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // The arrival is marked even for an empty list, and an empty list then leaves the earlier
    // targets, active target and board untouched.
    m_listArrived = true;
    if (targets->empty())
        return;
    datasource = *targets;
    std::optional<kit::Json> active;
    // The last record whose "state" is 0 wins: with states 1, 0, 0 the third record becomes the
    // active target.
    for (const auto& target : datasource) {
        if (kit::JsonNumber::integerValue(target, "state") == 0)
            active = target;
    }
    setActiveTarget(active);
    if (!info) {
        showNoTarget();
        return;
    }
    // The history is asked for only after the board shows the target, because requestHistory reads
    // the id from info.
    showTarget(*info);
    requestHistory();
}

// The reply carries the context sent with it, so one for a target that is no longer active is
// dropped here. An empty history keeps the rows already in the table.
void RedListVC::ReturnInfotwo(const kit::Json& obj) {
    if (!info || FuncPublic::IsNull(obj, kTargetIdKey) != activeTargetId())
        return;
    const kit::Json& reply = ApiReply::returnData(obj);
    const auto entries = RedFlowerReply::history(reply);
    if (!entries) {
        ReplyNotice::show(reply, *this);
        return;
    }
    if (entries->empty())
        return;
    datasourcetwo = *entries;
    table->reloadData();
}

// The pop-up closes even when no target runs, and then nothing is sent.
void RedListVC::PressConfirm(int count, const std::string& reword_) {
    closePopup();
    if (!info)
        return;
    send(&RedListVC::ReturnInfofour,
         {{kTargetIdKey, activeTargetId()},
          {"count", std::to_string(count)},
          {"reason", reword_},
          {"operator", CurrentWatch::value("relationship")},
          {"state", "0"}},
         "RedflowerAction_addRedflowerCount.action");
}

// The new target starts at count 0 and state 0, the state ReturnInfo reads as running.
void RedListVC::PressConfirmtwo(int targetCount, const std::string& reword_) {
    closePopup();
    send(&RedListVC::ReturnInfothree,
         {{"equipmentId", CurrentWatch::value("sn")},
          {"targetcount", std::to_string(targetCount)},
          {"reward", reword_},
          {"currentcount", "0"},
          {"state", "0"}},
         "RedflowerAction_save.action");
}

void RedListVC::ReturnInfothree(const kit::Json& obj) {
    answerAction(obj);
}

void RedListVC::ReturnInfofour(const kit::Json& obj) {
    answerAction(obj);
}

// On success the whole list is asked for again, which redraws the ring, the centre panel and the
// history; on failure only the server's message shows.
void RedListVC::answerAction(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (ApiReply::isOne(reply))
        requestList();
    else
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
}
