#pragma once

#include "chat/ChatRecorderView.h"
#include "chat/VoiceRecorderBaseVC.h"
#include "kit/Json.h"
#include "kit/Notification.h"
#include "kit/ObserverToken.h"
#include "kit/Timer.h"
#include "kit/TouchEvent.h"
#include "platform/AudioRecorder.h"

#include <memory>
#include <optional>
#include <string>

// A self-contained voice recorder: once started it records a WAV file in the documents folder while a
// pop-up shows the microphone level, and follows the finger over the whole window. Lifting the finger (or
// reaching the time limit) ends the recording; a finger last seen above the bottom band discards it,
// otherwise the delegate receives the file.
class ChatVoiceRecorderVC : public VoiceRecorderBaseVC {
public:
    static constexpr kit::Rect kRecorderFrame{98, 140, 125, 130};
    static constexpr double kMeterInterval = 0.1;
    // The band at the bottom of the screen where a lifted finger sends the recording.
    static constexpr double kSendBand = 70;

    // The shell plays the opener, which nothing else is: "record" names the file to record once the
    // screen is on screen; "maxRecordTime" (whole seconds) replaces the default limit.
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Leaving the screen discards a recording under way.
    void viewWillDisappear(bool animated) override;

    // Records into <documents>/<name>.wav, replacing a file of that name. False, with nothing shown, when
    // the name is not a plain file name, a recording is under way or the recorder cannot start.
    bool beginRecordByFileName(const std::string& name);

    // The finger, in window coordinates.
    void touchBegan(kit::Point point);
    void touchMoved(kit::Point point);
    void touchEnded(kit::Point point);
    // "nScreenTouch": every touch the window receives.
    void onScreenTouch(const kit::Notification& notification);
    void transferTouch(const kit::TouchEvent& touch);
    // Every kMeterInterval while recording: the level, and the end at the time limit.
    void updateMeters();
    void startTimer();
    void stopTimer();
    void initRecordView();
    void addScreenTouchObserver();
    void removeScreenTouchObserver();
    // The recorder has written the file.
    void audioRecorderDidFinishRecording();

    bool isRecording() const { return m_underWay; }

    std::unique_ptr<platform::AudioRecorder> recorder;
    std::shared_ptr<ChatRecorderView> recorderView;
    // Tenths of a second recorded, counted whole so that the limit falls on its own tick.
    long long curCount = 0;
    // The last touch seen; (0, 0) when no touch is followed.
    kit::Point curTouchPoint;
    // The finger left the bottom band: the recording is to be discarded.
    bool canNotSend = false;

private:
    // The pop-up has hidden: stops the recorder and sends or discards the file.
    void finishRecording();

    std::optional<std::string> m_nameToRecord;
    bool m_underWay = false;
    kit::Timer m_timer;
    kit::ObserverToken m_screenTouch;
};
