// RootMessageViewVC: the pushes of its types other than messages (those are in RootMessageViewVCChat.cpp).
#include "chat/RootMessageViewVC.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/PhoneDialer.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "kit/NotificationCenter.h"
#include "kit/Runtime.h"
#include "platform/StatusBarBanner.h"

namespace {

// The customer-service chat stores "Yes" here while it is on screen.
constexpr const char* kServiceChatFlag = "FlagRecordtwo";
// When this flag is stored as "NO", interaction pushes show no banner.
constexpr const char* kInteractionFlag = "FlagRecordfour";

// True only for a stored value equal to the JSON string "NO"; a missing or other value is false.
bool storedIsNo(const char* key) {
    return FuncPublic::GetDefaultInfo(key) == kit::Json("NO");
}

} // namespace

void RootMessageViewVC::pushInteraction(const PushPayload& payload) {
    if (storedIsNo(kInteractionFlag))
        return;
    platform::StatusBarBanner::shared().showSuccess(FuncPublic::IsNull(payload.json(), "alert"));
}

// The sense is the reverse of pushInteraction: a banner appears only when the flag is exactly
// "NO". An unset flag shows nothing.
void RootMessageViewVC::pushServiceReply(const PushPayload& payload) {
    if (!storedIsNo(kServiceChatFlag))
        return;
    platform::StatusBarBanner::shared().showSuccess("客服提醒：" +
                                                    FuncPublic::IsNull(payload.extras(), "content"));
}

// The event is forwarded as "AddServiceTwo" only when the sender is not the user's mobile number
// and the watch is not the current one.
void RootMessageViewVC::pushServiceEvent(const PushPayload& payload) {
    const kit::Json& extras = payload.extras();
    if (FuncPublic::IsNull(extras, "senderid") != RecordStore::userField("mobilenumber") &&
        FuncPublic::IsNull(extras, "equipmentId") != CurrentWatch::sn())
        kit::Runtime::current().notificationCenter().post("AddServiceTwo", extras);
}

// Dials only while a current watch is stored; the push's own contents are not read.
void RootMessageViewVC::pushCallWatch(const PushPayload&) {
    if (FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch).is_null())
        return;
    PhoneDialer::dial(CurrentWatch::value("watchphonenumber"));
}
