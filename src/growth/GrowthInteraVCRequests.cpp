// GrowthInteraVC: the feed and praise requests and their replies.
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/UpdateScrollView.h"
#include "growth/GrowthInteraVC.h"
#include "growth/PostViews.h"
#include "kit/JsonNumber.h"

#include <algorithm>

namespace {

constexpr const char* kPostIdKey = "interactionid";
constexpr const char* kSavingKey = "saving";

} // namespace

void GrowthInteraVC::requestFeed() {
    kit::Json parameters{{"page", "1"}, {"rows", "100"}};
    // Without the user the server cannot say which posts the user praised.
    if (const std::string user = RecordStore::userField("userid"); !user.empty())
        parameters["userid"] = user;
    SGGateway::defaultGateway().gateway(*this, &GrowthInteraVC::ReturnInfo, kit::Json::object(),
                                        std::move(parameters), "InteractionAction_findInteractions.action",
                                        "POST");
}

void GrowthInteraVC::AgainDownload(int /*count*/) {
    requestFeed();
}

void GrowthInteraVC::ReturnInfo(kit::Json& obj) {
    // Taken, not copied: the feed may be thousands of posts.
    kit::Json reply = ApiReply::takeReturnData(obj);
    datasource = std::make_shared<kit::Json>(kit::Json::array());
    HeightY = 0;
    removePosts();
    const auto rows = reply.is_object() ? reply.find("rows") : reply.end();
    if (!reply.is_object() || rows == reply.end() || !rows->is_array() || rows->empty()) {
        FuncPublic::ShowHUD(kNoData, *this);
        return;
    }
    *datasource = std::move(*rows);
    _scrollViewItems->SetParam(self(), datasource, "info", {320, 120}, 5, 1, true, 10000, true);
    // The grid sizes its content by 120 a post; the first page can be scrolled through at once.
    const kit::Size sized = _scrollViewItems->contentSize();
    _scrollViewItems->setContentSize({sized.width, std::max(sized.height, HeightY)});
}

void GrowthInteraVC::PressAdd(kit::Control& sender) {
    const int index = sender.tag() - FeedPostView::kPraiseButtonTag;
    const std::string user = RecordStore::userField("userid");
    if (user.empty() || index < 0 || static_cast<std::size_t>(index) >= datasource->size())
        return;
    const kit::Json& post = (*datasource)[static_cast<std::size_t>(index)];
    const std::string postId = PostViews::text(post, kPostIdKey);
    // One praise request per post at a time (the gateway's rule: a second press would count twice),
    // however the first ends.
    const bool saving = kit::JsonNumber::integerValue(post, "orNotPraise") == 0;
    SGGateway::defaultGateway().gateway(
        *this, &GrowthInteraVC::ReturnPraise, {{kPostIdKey, postId}, {kSavingKey, saving}},
        {{"userid", user}, {kPostIdKey, postId}},
        saving ? "InteractionAction_savePraise.action" : "InteractionAction_delPraise.action", "POST");
}

void GrowthInteraVC::ReturnPraise(const kit::Json& obj) {
    const std::string postId = FuncPublic::IsNull(obj, kPostIdKey);
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isOne(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    const bool saving = obj.value(kSavingKey, false);
    for (std::size_t i = 0; i < datasource->size(); ++i) {
        kit::Json& post = (*datasource)[i];
        if (!post.is_object() || PostViews::text(post, kPostIdKey) != postId)
            continue;
        long long count = kit::JsonNumber::integerValue(post, "praise");
        // A count at the end of its range stays there.
        if (__builtin_add_overflow(count, saving ? 1 : -1, &count))
            count = kit::JsonNumber::integerValue(post, "praise");
        post["orNotPraise"] = saving ? "1" : "0";
        post["praise"] = std::to_string(count);
        if (FeedPostView* view = postView(i))
            view->showPraise(post);
        return;
    }
}
