// RootMessageViewVC: hold to talk, and where the sound of a playing message goes.
#include "chat/ChatVoiceFiles.h"
#include "chat/RootMessageViewVC.h"
#include "common/FuncPublic.h"
#include "kit/Button.h"
#include "kit/Log.h"
#include "kit/TableView.h"
#include "platform/AudioSession.h"
#include "platform/ProximitySensor.h"
#include "platform/RecordingIndicatorView.h"
#include "platform/RecordingManager.h"

using platform::RecordingManager;

// The indicator is made once here and only re-centred when recording starts. Each button event
// calls its method through a weak reference; `this` is used only while wiring.
void RootMessageViewVC::wireTalkButton() {
    m_recordView = std::make_shared<platform::RecordingIndicatorView>(kit::Rect{90, 200, 140, 140});
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    const auto on = [this, weakSelf](kit::ControlEvent event,
                                     void (RootMessageViewVC::*method)(kit::Control&)) {
        m_talkBtn->addTarget(event, [weakSelf, method](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                (static_cast<RootMessageViewVC&>(*self).*method)(sender);
        });
    };
    // Pressing starts a recording; lifting inside sends it; lifting outside cancels it.
    on(kit::ControlEvent::TouchDown, &RootMessageViewVC::didStartRecordingVoiceAction);
    on(kit::ControlEvent::TouchUpOutside, &RootMessageViewVC::didCancelRecordingVoiceAction);
    // A call or a tab switch takes the finger away: the recording must not keep running.
    on(kit::ControlEvent::TouchCancel, &RootMessageViewVC::didCancelRecordingVoiceAction);
    on(kit::ControlEvent::TouchUpInside, &RootMessageViewVC::didFinishRecoingVoiceAction);
    // Dragging across the button's edge only changes what the indicator shows; the recording goes
    // on.
    on(kit::ControlEvent::TouchDragExit, &RootMessageViewVC::didDragOutsideAction);
    on(kit::ControlEvent::TouchDragEnter, &RootMessageViewVC::didDragInsideAction);

    platform::ProximitySensor::shared().setListener([weakSelf](bool near) {
        if (auto self = weakSelf.lock())
            static_cast<RootMessageViewVC&>(*self).proximitySensorChanged(near);
    });
}

bool RootMessageViewVC::_canRecord() {
    bool allowed = true;
    platform::AudioSession::shared().requestRecordPermission([&allowed](bool granted) { allowed = granted; });
    return allowed;
}

// The indicator gets its touch-down state even when recording is refused, but it is added to the
// view only after permission.
void RootMessageViewVC::didStartRecordingVoiceAction(kit::Control&) {
    m_recordView->touchDown();
    if (!_canRecord()) {
        kit::log("RootMessageViewVC: the microphone is not allowed; nothing is recorded");
        // Otherwise the parent holds the button and nothing tells why nothing happens.
        FuncPublic::ShowHUD(kMicrophoneRefusedNotice, *this);
        return;
    }
    // The indicator is centred on the chat table's frame.
    const kit::Rect table = m_chatView->frame();
    m_recordView->setCenter({table.midX(), table.midY()});
    view()->addSubview(m_recordView);
    // The session must allow recording before the recorder starts.
    platform::AudioSession::shared().setCategory(platform::AudioSession::Category::PlayAndRecord);
    platform::AudioSession::shared().setActive(true);
    // A start error is only logged. The indicator stays until the finger lifts, and the finish
    // then gets no file to send.
    if (const auto error =
            RecordingManager::shared().startRecordingWithFileName(ChatVoiceFiles::newFileName()))
        kit::log("RootMessageViewVC: the recording did not start (" + std::to_string(*error) + ")");
}

// The recording is thrown away and the indicator removed; nothing is stored or sent.
void RootMessageViewVC::didCancelRecordingVoiceAction(kit::Control&) {
    RecordingManager::shared().cancelCurrentRecording();
    m_recordView->touchUpOutside();
    hideRecordView();
}

// The indicator goes at once, while the file arrives later in the completion. An error there sends
// nothing, and so does a controller that is gone by then.
void RootMessageViewVC::didFinishRecoingVoiceAction(kit::Control&) {
    m_recordView->touchUpInside();
    hideRecordView();
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    RecordingManager::shared().stopRecordingWithCompletion(
        [weakSelf](const std::filesystem::path& amr, unsigned seconds, std::optional<int> error) {
            if (error)
                return;
            if (auto self = weakSelf.lock())
                static_cast<RootMessageViewVC&>(*self).sendVoice(amr.string(), "", seconds);
        });
}

void RootMessageViewVC::didDragOutsideAction(kit::Control&) {
    m_recordView->dragOutside();
}

void RootMessageViewVC::didDragInsideAction(kit::Control&) {
    m_recordView->dragInside();
}

// The check lets cancel and finish run after a refused start, when the indicator was never added.
void RootMessageViewVC::hideRecordView() {
    if (m_recordView->superview())
        m_recordView->removeFromSuperview();
}

// A voice message follows the same path as text: it is stored, shown, then uploaded from the file
// at `path`.
void RootMessageViewVC::sendVoice(const std::string& path, const std::string& fileName, unsigned length) {
    auto message = newSentMessage(Message::kSentVoice);
    message->voiceUrl = path;
    message->fileName = fileName;
    message->length = length;
    storeAndSend(message);
}

// Near selects PlayAndRecord. Far selects Playback and turns the sensor off. The session is made
// active in both cases.
void RootMessageViewVC::proximitySensorChanged(bool near) {
    auto& session = platform::AudioSession::shared();
    if (near) {
        session.setCategory(platform::AudioSession::Category::PlayAndRecord);
    } else {
        session.setCategory(platform::AudioSession::Category::Playback);
        RecordingManager::shared().disableProximitySensor();
    }
    session.setActive(true);
}
