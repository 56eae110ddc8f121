// GrowthDetailVC: the requests to the server and their replies.
#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "growth/GrowthDetailVC.h"
#include "growth/PostViews.h"
#include "kit/Runtime.h"

namespace {

// After a successful delete, the screen is popped once this many seconds have passed.
constexpr double kCloseDelay = 0.7;

} // namespace

namespace {

// The context key under which a comment or reply request keeps the text it sent.
constexpr const char* kSentText = "sent";

} // namespace

// Every request is a POST through the default gateway. The reply member receives the server's
// answer, and the context goes along with the request so the reply can read it back, as
// ReturnInfotwo does with the sent text.
void GrowthDetailVC::send(void (GrowthDetailVC::*reply)(const kit::Json&), kit::Json parameters,
                          const std::string& action, kit::Json context) {
    SGGateway::defaultGateway().gateway(*this, reply, std::move(context), std::move(parameters), action,
                                        "POST");
}

void GrowthDetailVC::requestDetail() {
    send(&GrowthDetailVC::ReturnInfo, {{"interactionid", PostViews::text(Date_, "interactionid")}},
         "CommentAction_getInteractonDetail.action");
}

void GrowthDetailVC::reloadScr() {
    requestDetail();
}

// A reply that is not an object is shown as a notice and leaves the current comments in place.
// Otherwise every comment view is removed and rebuilt from interactionComments, with HeightY
// restarting at zero so the stack begins at the top.
void GrowthDetailVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!reply.is_object()) {
        ReplyNotice::show(reply, *this);
        return;
    }
    datasource.clear();
    // The subviews are copied first, because removing each one changes the list being walked.
    for (const auto& subview : std::vector(_scrollViewItems->subviews()))
        subview->removeFromSuperview();
    const auto comments = reply.find("interactionComments");
    if (comments != reply.end() && comments->is_array())
        datasource.assign(comments->begin(), comments->end());
    HeightY = 0;
    const std::string user = RecordStore::userField("userid");
    // Authorship needs a stored user id equal to the post's userid. With no stored user, the
    // screen never offers delete.
    ifself = !user.empty() && FuncPublic::IsNull(reply, "userid") == user;
    for (std::size_t i = 0; i < datasource.size(); ++i)
        addComment(i, datasource[i]);
    // The comment area and the scroll content are sized to the comments' total height, placed
    // below tall.
    _scrollViewItems->setFrame({0, tall, 320, HeightY});
    scl->setContentSize({320, HeightY + tall});
}

// Sends the field's text as a reply to the chosen comment if one is set, and otherwise as a
// comment on the post. An empty field only closes the keyboard. The keyboard flags are reset, so
// the next opening behaves like a first show.
void GrowthDetailVC::faceBoardHide() {
    const std::string text = textView->text();
    textViewDidChange(*textView);
    textView->resignFirstResponder();
    isFirstShowKeyboard = true;
    isButtonClicked = false;
    keyboardButton->setImage(kit::Image::named("board_emoji"));
    if (!text.empty()) {
        // The text stays in the field until the server takes it: a refusal asks the parent to change it.
        const kit::Json context = {{kSentText, text}};
        if (m_replyTarget)
            send(&GrowthDetailVC::ReturnInfotwo,
                 {{"content", text},
                  {"userid", RecordStore::userField("userid")},
                  {"commentid", m_replyTarget->commentid}},
                 "DialogAction_save.action", context);
        else
            send(&GrowthDetailVC::ReturnInfotwo,
                 {{"content", text},
                  {"userid", RecordStore::userField("userid")},
                  {"interactionid", PostViews::text(Date_, "interactionid")}},
                 "CommentAction_saveComment.action", context);
    }
    // The system keyboard is restored for the next time the field opens.
    textView->setInputView(nullptr);
}

void GrowthDetailVC::ReturnInfotwo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isOne(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // What the parent typed since the request left stays.
    if (textView->text() == FuncPublic::IsNull(obj, kSentText)) {
        textView->setText("");
        // The bar shrinks back with the emptied field.
        textViewDidChange(*textView);
    }
    // A successful send reloads the detail, and ReturnInfo rebuilds every comment from it.
    reloadScr();
}

void GrowthDetailVC::alertView(platform::AlertView& alert, int buttonIndex) {
    if (alert.tag() == kDeleteAlertTag && buttonIndex == 1)
        send(&GrowthDetailVC::ReturnInfodele, {{"interactionid", PostViews::text(Date_, "interactionid")}},
             "InteractionAction_delInteraction.action");
}

void GrowthDetailVC::ReturnInfodele(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    ReplyNotice::show(reply, *this);
    if (!ApiReply::isOne(reply))
        return;
    // The timer's task holds only a weak pointer, so a screen that is already gone is not popped.
    std::weak_ptr<GrowthDetailVC> weak = self();
    m_closeTimer = kit::Runtime::current().loop().schedule(kit::Seconds(kCloseDelay), [weak] {
        if (const auto screen = weak.lock())
            FuncPublic::PopAnimation(*screen);
    });
}
