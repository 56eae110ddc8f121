// PersonVC: the requests to the server and their replies.
#include "account/HeadImagePayload.h"
#include "account/PersonVC.h"
#include "account/StoredWatchList.h"
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "platform/WebImageCache.h"

namespace {

// The text of a row value up to its unit, without blanks: "120 厘米" → "120".
std::string numberBeforeUnit(const std::string& text, const std::string& unit) {
    // When the unit is absent, find gives npos and the whole text is kept: "120" stays "120".
    std::string number = text.substr(0, text.find(unit));
    // Blanks are removed anywhere in the number: "1 20 厘米" gives "120".
    std::erase(number, ' ');
    return number;
}

// A measure as the row shows it: the number and its unit, or nothing when the details have none.
std::string measure(const kit::Json& details, const char* key, const std::string& unit) {
    const std::string number = FuncPublic::IsNull(details, key);
    // The unit is joined without a space: 120 and "厘米" give "120厘米". numberBeforeUnit strips the
    // unit again before saving.
    return number.empty() ? std::string() : number + unit;
}

} // namespace

kit::Json PersonVC::currentWatch() const {
    return FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
}

void PersonVC::sendDetailsRequest() {
    kit::Json parameters = {{"watchid", FuncPublic::IsNull(currentWatch(), "watchid")}};
    SGGateway::defaultGateway().gateway(*this, &PersonVC::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "UserAction_getBadyInfoByWatchid.action",
                                        "POST");
}

void PersonVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // Only the child's details build the table: a refusal must not become details that a save would
    // then send over the real ones.
    const bool isDetails = reply.is_object() && (!reply.contains("success") || ApiReply::isTrue(reply));
    if (!isDetails) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // A second details reply, after the table is built, is ignored, so edits made in the meantime
    // survive.
    if (table)
        return;
    personinfo = reply;
    // All values are replaced at once. Height and weight carry their unit for display.
    m_rowValues = {
        {kNicknameTag, FuncPublic::IsNull(personinfo, "badynick")},
        {kBirthdayTag, FuncPublic::IsNull(personinfo, "badybirthday")},
        {kSexTag, FuncPublic::IsNull(personinfo, "badysex")},
        {kHeightTag, measure(personinfo, "badyheight", "厘米")},
        {kWeightTag, measure(personinfo, "badyweight", "公斤")},
    };
    buildTable();
}

void PersonVC::PressKeep(kit::Control& /*sender*/) {
    // Sends the local texts, with height and weight as bare numbers. The head image is not part of
    // this save; it uploads by itself.
    kit::Json parameters = {
        {"badynick", rowValue(kNicknameTag)},
        {"badybirthday", rowValue(kBirthdayTag)},
        {"badysex", rowValue(kSexTag)},
        {"badyheight", numberBeforeUnit(rowValue(kHeightTag), "厘米")},
        {"badyweight", numberBeforeUnit(rowValue(kWeightTag), "公斤")},
        {"watchid", FuncPublic::IsNull(currentWatch(), "watchid")},
    };
    SGGateway::defaultGateway().gateway(*this, &PersonVC::ReturnInfofour, kit::Json::object(),
                                        std::move(parameters), "UserAction_updateBadyInfo.action", "POST");
}

void PersonVC::ReturnInfofour(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // Only the nickname is written into the stored records. The other values are sent but not kept
    // locally.
    if (ApiReply::isOne(reply)) {
        const std::string nickname = rowValue(kNicknameTag);
        const kit::Json watch = currentWatch();
        FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, "badynick", nickname);
        // The watch's copy in the stored list is updated too, when copyKeyOf finds one.
        if (const auto copyKey = StoredWatchList::copyKeyOf(watch))
            FuncPublic::ChangeLoaclDic(*copyKey, "badynick", nickname);
    }
    // The server's message shows whether or not the save was accepted.
    FuncPublic::ShowHUD(ApiReply::message(reply), *this);
}

void PersonVC::sendHeadImage(const kit::ImagePtr& image) {
    kit::Json parameters = {
        {"watchid", FuncPublic::IsNull(currentWatch(), "watchid")},
        {"badyicon", HeadImagePayload::text(*image)},
    };
    // context() runs before the request is sent, so it carries the count of the picture just
    // shown. follow then watches this request for an ending without a reply.
    m_headImageUpload.follow(SGGateway::defaultGateway().gateway(
        *this, &PersonVC::ReturnInfoTwo, m_headImageUpload.context(), std::move(parameters),
        "UserAction_updateBadyIcon.action", "POST"));
}

void PersonVC::ReturnInfoTwo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    FuncPublic::ShowHUD(ApiReply::message(reply), *this);
    // A reply that is not an object gives an empty path, which counts as a failure below.
    const std::string path = reply.is_object() ? FuncPublic::IsNull(reply, "obj") : std::string();
    // A refusal and an accepted reply without a path both restore the stored picture, but only
    // when the reply answers the picture still shown.
    if (!ApiReply::isOne(reply) || path.empty()) {
        m_headImageUpload.putStoredBack(obj);
        return;
    }
    const kit::Json watch = currentWatch();
    if (const auto copyKey = StoredWatchList::copyKeyOf(watch))
        FuncPublic::ChangeLoaclDic(*copyKey, "badyicon", path);
    // The old picture is dropped from the image cache using the path read before the current-watch
    // record changes below; afterwards that path would be gone.
    platform::WebImageCache::shared().removeImage(
        FuncPublic::GetNewPhotoUrl(FuncPublic::IsNull(watch, "badyicon")));
    FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, "badyicon", path);
    // Posted only after the record holds the new path, so listeners that read it get the new
    // picture.
    kit::Runtime::current().notificationCenter().post("refreshHeadImage");
}

void PersonVC::PressCancel(kit::Control& /*sender*/) {
    // Removes the signed-in user from this watch.
    kit::Json parameters = {
        {"userid", RecordStore::userField("userid")},
        {"watchid", FuncPublic::IsNull(currentWatch(), "watchid")},
    };
    SGGateway::defaultGateway().gateway(*this, &PersonVC::ReturnInfoThree, kit::Json::object(),
                                        std::move(parameters), "UserAction_removeCommUser.action", "POST");
}

void PersonVC::ReturnInfoThree(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // On success, StoredWatchList::leave takes over for the current watch; only a failure shows
    // the server's message.
    if (ApiReply::isOne(reply))
        StoredWatchList::leave(currentWatch());
    else
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
}
