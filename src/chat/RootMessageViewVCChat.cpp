// RootMessageViewVC: sending, receiving and paging the chat.
#include "chat/MJDIYHeader.h"
#include "chat/MessageDao.h"
#include "chat/MessageTimeText.h"
#include "chat/RootMessageViewVC.h"
#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/MBBase64.h"
#include "common/RecordStore.h"
#include "common/WQBaiscApi.h"
#include "kit/Log.h"
#include "kit/ReadWholeFile.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "platform/ToastQueue.h"

#include <charconv>

namespace {

// The toast that showSendFailure shows at the top of the chat, for kSendFailedDuration.
constexpr const char* kSendFailed = "您发送的消息失败";
constexpr kit::Seconds kSendFailedDuration{3.0};
// Said when a message could neither be stored nor kept aside: it will not be in the chat after a restart.
constexpr const char* kNotKept = "消息未能保存到手机，重新打开后将不再显示";
// Said when a page of the history cannot be read; a pull tries again.
constexpr const char* kHistoryUnreadable = "暂时无法读取聊天记录，请稍后下拉重试";
// showStoreNotice uses this duration for both notices, kNotKept and kHistoryUnreadable.
constexpr kit::Seconds kStoreNoticeDuration{3.0};
// The avatar of the user's own messages.
const std::string kOwnAvatarCode = "0";

// "timelength" of a push as whole seconds: anything but a number, or a negative one, is 0; a huge one is
// capped, so that no stored row can make the chat measure an endless bubble.
unsigned voiceLength(const std::string& text) {
    // Starts at 0, so every path that does not reach the last return gives 0 or the cap.
    long long seconds = 0;
    // from_chars reads only leading digits and does not check `end`: "12" and "12s" both give 12.
    // "abc", " 12" and "+12" fail with invalid_argument and give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? 0 : Message::kMaxVoiceLength;
    if (error != std::errc() || seconds < 0)
        return 0;
    return seconds > Message::kMaxVoiceLength ? Message::kMaxVoiceLength : static_cast<unsigned>(seconds);
}

} // namespace

// The keyboard always goes away. Only non-empty text is sent, and true is returned either way.
bool RootMessageViewVC::textFieldShouldReturn(kit::TextField& textField) {
    textField.resignFirstResponder();
    if (!textField.text().empty())
        sendTxt(textField.text());
    return true;
}

// The input field is emptied only after the message has been stored, shown and handed to the
// upload.
void RootMessageViewVC::sendTxt(const std::string& text) {
    auto message = newSentMessage(Message::kSentText);
    message->messageTxt = text;
    storeAndSend(message);
    m_wordTxt->setText("");
}

// Own messages take their sender from the stored user record and their watch from the current
// serial. sendTime is in whole seconds, the unit assignTimeLabels compares.
std::shared_ptr<Message> RootMessageViewVC::newSentMessage(unsigned direct) const {
    auto message = std::make_shared<Message>();
    message->direct = direct;
    message->from = RecordStore::userField("nickname");
    message->userid = RecordStore::userField("userid");
    message->iconUrl = kOwnAvatarCode;
    message->sendTime = MessageTimeText::nowInWholeSeconds();
    message->equipmentId = CurrentWatch::sn();
    return message;
}

// The message is stored and shown before the upload starts. A failed upload never takes the row
// away; the only sign is the failure toast.
void RootMessageViewVC::storeAndSend(const std::shared_ptr<Message>& message) {
    store(*message);
    appendAndShow(message);
    _uploadMessage(*message);
}

// m_nums is the place in the history that loadMoreMessage passes to getMessagePageBySn, so each
// appended row must count in it.
void RootMessageViewVC::appendAndShow(const std::shared_ptr<Message>& message) {
    m_nums += 1;
    _messageDatas.push_back(message);
    reloadChat();
    _scrollViewToBottom(true);
}

// Sending has no effect on the stored or shown message; every failure ends in the same toast.
void RootMessageViewVC::_uploadMessage(const Message& message) {
    const std::string serial = CurrentWatch::sn();
    // With no current watch there is nobody to send to: a toast is shown and no request is made.
    if (serial.empty()) {
        kit::log("RootMessageViewVC: no current watch to send the message to");
        showSendFailure();
        return;
    }
    // The callbacks keep only a weak reference, so a reply that arrives after the controller is
    // gone does nothing.
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    auto success = [weakSelf](const kit::Json& reply) {
        // A reply that arrives but that ApiReply::isTrue rejects counts as a failure too.
        if (ApiReply::isTrue(reply))
            return;
        if (auto self = weakSelf.lock())
            static_cast<RootMessageViewVC&>(*self).showSendFailure();
    };
    auto failure = [weakSelf](const ApiError&) {
        kit::log("发送失败");
        if (auto self = weakSelf.lock())
            static_cast<RootMessageViewVC&>(*self).showSendFailure();
    };
    auto& api = WQBaiscApi::sharedInstance();
    // Only kSentText goes out as text; any other direct is sent as voice.
    if (message.direct == Message::kSentText) {
        api.uploadTxtMessageBySn(serial, message.userid, message.messageTxt, success, failure);
        return;
    }
    // The whole recording is read and sent base64-encoded. If it cannot be read, the message stays
    // in the chat but is never sent.
    const auto voice = kit::readWholeFile(message.voiceUrl);
    if (!voice) {
        kit::log("RootMessageViewVC: cannot read the voice file " + message.voiceUrl + "; nothing sent");
        showSendFailure();
        return;
    }
    api.uploadVoiceMessageBySn(serial, message.userid, MBBase64::base64Encoding(*voice), message.length,
                               message.messageTxt, success, failure);
}

// createMessage takes the message by non-const reference. The user hears only about Keeping::Lost;
// every other outcome is silent.
void RootMessageViewVC::store(Message& message) {
    if (m_msgDao->createMessage(message) == MessageDao::Keeping::Lost)
        showStoreNotice(kNotKept);
}

void RootMessageViewVC::showStoreNotice(const char* text) {
    platform::ToastQueue::shared().show(*view(), text, kStoreNoticeDuration, platform::ToastPosition::Top);
}

void RootMessageViewVC::showSendFailure() {
    platform::ToastQueue::shared().show(*view(), kSendFailed, kSendFailedDuration,
                                        platform::ToastPosition::Top);
}

// reloadIfWatchChanged runs first, so m_loadedSerial matches the current watch before the pushed
// message is compared with it.
void RootMessageViewVC::pushMessage(const PushPayload& payload) {
    reloadIfWatchChanged();
    const auto message = createMessageByPushMessage(payload.extras(), payload.type().value_or(""));
    // The message is shown only when it belongs to the loaded watch. It has already been stored
    // either way, so a push for another watch appears when that watch's chat is loaded.
    if (message && !m_loadedSerial.empty() && message->equipmentId == m_loadedSerial)
        appendAndShow(message);
}

// Returns null, storing nothing, when the push is the user's own message coming back.
std::shared_ptr<Message> RootMessageViewVC::createMessageByPushMessage(const kit::Json& extras,
                                                                       const std::string& type) {
    const auto field = [&extras](const char* key) { return FuncPublic::IsNull(extras, key); };
    if (field("senderid") == RecordStore::userField("userid"))
        return nullptr;
    auto message = std::make_shared<Message>();
    // Type "13" is a voice message; every other type, the empty one included, is text.
    message->direct = type == "13" ? Message::kReceivedVoice : Message::kReceivedText;
    message->from = field("maillistname");
    message->userid = field("senderid");
    message->iconUrl = field("maillisticonpath");
    message->messageTxt = Message::clippedText(field("message"));
    message->voiceUrl = field("voiceurl");
    message->length = voiceLength(field("timelength"));
    message->voicelogid = field("messagesid");
    // The time of arrival, not a time from the push, is what orders and labels the row.
    message->sendTime = MessageTimeText::nowInWholeSeconds();
    message->equipmentId = field("equipmentId");
    store(*message);
    return message;
}

void RootMessageViewVC::loadMoreMessage() {
    // If the watch changed since the last load, the whole chat is rebuilt instead of adding a page
    // of the old watch.
    if (CurrentWatch::sn() != m_loadedSerial) {
        refreshUIAndData();
        return;
    }
    MessageDao::Page page = m_msgDao->getMessagePageBySn(m_loadedSerial, m_nums);
    if (page.unreadable) {
        // The place in the history stays, so that the next pull reads the same page.
        showStoreNotice(kHistoryUnreadable);
        m_header->setHidden(false);
        m_header->endRefreshing();
        return;
    }
    // Taken before m_nums grows: only the very first page scrolls to the newest row. A later page
    // keeps the reader's place.
    const bool firstPage = m_nums == 0;
    std::vector<std::shared_ptr<Message>> older;
    for (Message& message : page.messages)
        older.push_back(std::make_shared<Message>(std::move(message)));
    // Older rows go in front of those shown, in the order the page holds them.
    _messageDatas.insert(_messageDatas.begin(), older.begin(), older.end());
    m_nums += MessageDao::kPageSize;
    // The pull header stays only while the history has older rows.
    m_header->setHidden(!page.hasOlder);
    reloadChat();
    if (firstPage && !older.empty())
        _scrollViewToBottom(true);
    m_header->endRefreshing();
}

// Scrolls only when the content is taller than the table. For example, content 900 tall in a frame
// 600 tall gives offset 300, which shows the last 600 points.
void RootMessageViewVC::_scrollViewToBottom(bool animated) {
    const double contentHeight = m_chatView->contentSize().height;
    const double frameHeight = m_chatView->frame().height;
    if (contentHeight > frameHeight)
        m_chatView->setContentOffset({0, contentHeight - frameHeight}, animated);
}
