#pragma once

#include "chat/Message.h"
#include "common/PickerVC.h"
#include "common/PushObserver.h"
#include "common/PushType.h"
#include "kit/Json.h"
#include "kit/ObserverToken.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"
#include "kit/Timer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ChatCellFrameModel;
class MessageDao;
class MJDIYHeader;
namespace platform {
class RecordingIndicatorView;
}
namespace kit {
class Button;
class Control;
class TableView;
class TextField;
} // namespace kit

// The home screen and root of the navigation stack, the "联系" tab: it routes to the welcome or add-watch
// screen while nobody is signed in or no watch is current, and otherwise shows the chat with the current
// watch, the hold-to-talk button or the text field, and the call and remote-listening buttons. It is the
// main receiver of pushes. The chat (sending, receiving, paging) is in RootMessageViewVCChat.cpp, the
// table's rows in RootMessageViewVCTable.cpp, the push dispatch in RootMessageViewVCPush.cpp, hold to talk
// and the sound's route in RootMessageViewVCVoice.cpp.
class RootMessageViewVC : public PickerVC,
                          private kit::TableViewDataSource,
                          private kit::TableViewDelegate,
                          private kit::TextFieldDelegate {
public:
    // Tags of the interface file's controls.
    static constexpr int kChatViewTag = 3100;
    // Said when a hold to talk starts while the microphone is not allowed.
    static constexpr const char* kMicrophoneRefusedNotice = "麦克风未被允许使用，无法录音";
    static constexpr int kTalkBtnTag = 3101;
    static constexpr int kWordTxtTag = 3102;
    static constexpr int kCallBtnTag = 3103;
    static constexpr int kMoreBtnTag = 3104;
    // A row shows the time when it is more than this many seconds younger than the row above.
    static constexpr std::int64_t kTimeLabelGap = 6000;

    RootMessageViewVC();
    ~RootMessageViewVC() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void initUIAndData();
    void InstanceVC();
    void callWatch(kit::Control& sender);
    void doAction(kit::Control& sender);
    void switchBoard(kit::Control& sender);
    void callListen();
    void refreshUIAndData();

    // Chat.
    void sendTxt(const std::string& text);
    void _uploadMessage(const Message& message);
    // The stored received message, or nullptr for the user's own message coming back.
    std::shared_ptr<Message> createMessageByPushMessage(const kit::Json& extras, const std::string& type);
    void loadMoreMessage();
    void _scrollViewToBottom(bool animated);

    // Hold to talk (RootMessageViewVCVoice.cpp).
    void didStartRecordingVoiceAction(kit::Control& sender);
    void didCancelRecordingVoiceAction(kit::Control& sender);
    void didFinishRecoingVoiceAction(kit::Control& sender);
    void didDragOutsideAction(kit::Control& sender);
    void didDragInsideAction(kit::Control& sender);
    bool _canRecord();
    void sendVoice(const std::string& path, const std::string& fileName, unsigned length);
    // The phone near the face: the earpiece; away: the loudspeaker, and the sensor is switched off.
    void proximitySensorChanged(bool near);
    const std::shared_ptr<platform::RecordingIndicatorView>& recordView() const { return m_recordView; }

    const std::shared_ptr<kit::TableView>& chatView() const { return m_chatView; }
    const std::shared_ptr<kit::Button>& talkBtn() const { return m_talkBtn; }
    const std::shared_ptr<kit::TextField>& wordTxt() const { return m_wordTxt; }
    const std::vector<std::shared_ptr<Message>>& messageDatas() const { return _messageDatas; }
    std::uint64_t nums() const { return m_nums; }

private:
    // Interface file.
    void buildInputBar(kit::View& root);
    // Routing on appearance; false when another screen was pushed instead of showing the chat.
    bool routeOrShowChat();
    void buildNavigationBar();
    void observeNotifications();
    void wireTalkButton();
    // Takes the indicator off the screen.
    void hideRecordView();

    // Reloads the chat when the current watch is not the one the list was loaded for.
    void reloadIfWatchChanged();

    // Push dispatch.
    void pushInteraction(const PushPayload& payload);
    void pushMessage(const PushPayload& payload);
    void pushServiceReply(const PushPayload& payload);
    void pushServiceEvent(const PushPayload& payload);
    void pushCallWatch(const PushPayload& payload);

    // Chat helpers.
    std::shared_ptr<Message> newSentMessage(unsigned direct) const;
    // Stores, appends and shows a message the user sends, then uploads it.
    void storeAndSend(const std::shared_ptr<Message>& message);
    void appendAndShow(const std::shared_ptr<Message>& message);
    // Stores the message; tells the parent when it could not even be kept aside.
    void store(Message& message);
    void showStoreNotice(const char* text);
    void showSendFailure();
    bool textFieldShouldReturn(kit::TextField& textField) override;

    // Table: time labels decided afresh, then every row.
    void reloadChat();
    void assignTimeLabels();
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    // The row's layout, made again only when the message is new or its time label changed.
    std::shared_ptr<ChatCellFrameModel> rowModel(const std::shared_ptr<Message>& message);

    std::shared_ptr<kit::TableView> m_chatView;
    std::shared_ptr<kit::Button> m_talkBtn;
    std::shared_ptr<kit::TextField> m_wordTxt;
    std::shared_ptr<kit::Button> m_callBtn;
    std::shared_ptr<kit::Button> m_moreBtn;
    std::shared_ptr<MJDIYHeader> m_header;
    std::shared_ptr<platform::RecordingIndicatorView> m_recordView;
    std::vector<std::shared_ptr<Message>> _messageDatas;
    // The laid-out model of each row and the time label it was laid out with.
    struct RowModel {
        std::optional<std::string> showTime;
        std::shared_ptr<ChatCellFrameModel> model;
    };
    std::unordered_map<const Message*, RowModel> m_rowModels;
    std::uint64_t m_nums = 0;
    std::unique_ptr<MessageDao> m_msgDao;
    bool m_scrollToBottomWhenAppear = false;
    // Ends a recording held for the longest a voice message may last.
    kit::Timer m_recordingLimit;
    // The message database was found damaged and started anew; the chat says so when it first shows.
    bool m_tellHistoryReset = false;
    // The watch whose history the list holds.
    std::string m_loadedSerial;
    PushObserver m_pushObserver;
    std::vector<kit::ObserverToken> m_observers;
};
