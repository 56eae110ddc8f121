/*
 * Drives one voice recording from start to delivery. beginRecordByFileName starts the platform
 * recorder, a repeating meter timer and a window-wide touch observer, then pops up the level view.
 * Touches track the finger and whether it left the send band. A lifted finger, the time limit or
 * leaving the screen all reach touchEnded, which m_underWay lets run once per recording. It stops
 * the timer and observer and hides the pop-up, after which finishRecording stops the recorder and
 * either deletes the file or hands it to the delegate. Every callback holds a weak reference, so
 * one arriving after the screen is freed does nothing.
 */
#include "chat/ChatVoiceRecorderVC.h"

#include "common/CustomWindow.h"
#include "common/FuncPublic.h"
#include "common/UIViewCategory.h"
#include "kit/Application.h"
#include "kit/JsonNumber.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "platform/AudioSession.h"

#include <algorithm>
#include <limits>

namespace {

// Only a name that stays a file inside the documents folder.
bool isPlainFileName(const std::string& name) {
    // Rejects, for example, "", "..", "a/b" and "../x", which would name a folder or a file
    // outside the documents folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

void ChatVoiceRecorderVC::setHandOver(const kit::Json& values) {
    if (values.contains("record"))
        m_nameToRecord = FuncPublic::IsNull(values, "record");
    if (values.contains("maxRecordTime"))
        maxRecordTime = static_cast<int>(std::clamp<long long>(
            kit::JsonNumber::integerValue(values, "maxRecordTime"), 0, std::numeric_limits<int>::max()));
}

void ChatVoiceRecorderVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
}

void ChatVoiceRecorderVC::viewDidAppear(bool) {
    // Exchanging clears the pending name, so appearing again does not start a second recording.
    if (const auto name = std::exchange(m_nameToRecord, std::nullopt))
        beginRecordByFileName(*name);
}

void ChatVoiceRecorderVC::viewWillDisappear(bool) {
    if (!m_underWay)
        return;
    // Marking it unsendable makes finishRecording delete the file instead of delivering it.
    canNotSend = true;
    touchEnded(curTouchPoint);
}

bool ChatVoiceRecorderVC::beginRecordByFileName(const std::string& name) {
    if (m_underWay) {
        kit::log("ChatVoiceRecorderVC: a recording is under way; " + kit::quoted(name) + " is not started");
        return false;
    }
    if (!isPlainFileName(name)) {
        kit::log("ChatVoiceRecorderVC: " + kit::quoted(name) + " is not a file name; nothing is recorded");
        return false;
    }
    recordFileName = name;
    recordFilePath = getPathByFileName(name, "wav");

    // The recorder never overwrites: an earlier recording under the name makes way for the new one.
    std::error_code ignored;
    std::filesystem::create_directories(getCacheDirectory(), ignored);
    deleteFileAtPath(recordFilePath);
    // Per-recording state is reset so a discard or a touch from the previous recording cannot
    // carry over.
    curCount = 0;
    canNotSend = false;
    curTouchPoint = {};
    auto& session = platform::AudioSession::shared();
    session.setCategory(platform::AudioSession::Category::PlayAndRecord);
    session.setActive(true);
    recorder = std::make_unique<platform::AudioRecorder>();
    std::string error;
    if (!recorder->record(recordFilePath, &error)) {
        kit::log("ChatVoiceRecorderVC: the recording did not start: " + error);
        // On failure m_underWay stays false and no timer, observer or pop-up exists, so a later
        // call can start afresh.
        recorder.reset();
        return false;
    }
    m_underWay = true;
    // From the start, not once the pop-up has shown: a finger lifted during its 0.7 s counts.
    addScreenTouchObserver();
    startTimer();
    initRecordView();
    UIViewCategory::showView(recorderView, UIViewCategory::kPopping, kRecorderFrame);
    UIViewCategory::setTopMaskViewCanTouch(false);
    return true;
}

void ChatVoiceRecorderVC::initRecordView() {
    if (!recorderView)
        recorderView = std::make_shared<ChatRecorderView>();
    recorderView->restoreDisplay();
}

void ChatVoiceRecorderVC::startTimer() {
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    // The timer holds only a weak reference, so it never keeps the screen alive, and a tick after
    // the screen is freed does nothing.
    m_timer = kit::Runtime::current().loop().schedule(
        kit::Seconds(kMeterInterval),
        [weakSelf] {
            if (auto self = weakSelf.lock())
                static_cast<ChatVoiceRecorderVC&>(*self).updateMeters();
        },
        true);
}

void ChatVoiceRecorderVC::stopTimer() {
    m_timer.cancel();
}

void ChatVoiceRecorderVC::updateMeters() {
    if (recorder && recorder->isRecording())
        recorderView->updateMetersByAvgPower(recorder->averagePower());
    // With maxRecordTime 60 the limit is 600 ticks of 0.1 s. The test runs before the increment,
    // so the tick that sees 600 ends the recording. long long keeps INT_MAX × 10 from overflowing.
    if (curCount >= static_cast<long long>(maxRecordTime) * 10)
        touchEnded(curTouchPoint);
    ++curCount;
}

void ChatVoiceRecorderVC::addScreenTouchObserver() {
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    m_screenTouch = kit::Runtime::current().notificationCenter().addObserver(
        CustomWindow::kScreenTouch, [weakSelf](const kit::Notification& notification) {
            if (auto self = weakSelf.lock())
                static_cast<ChatVoiceRecorderVC&>(*self).onScreenTouch(notification);
        });
}

void ChatVoiceRecorderVC::removeScreenTouchObserver() {
    m_screenTouch = {};
}

void ChatVoiceRecorderVC::onScreenTouch(const kit::Notification& notification) {
    // The window reports one finger per event: that is the touch to follow.
    if (const auto touch = CustomWindow::touchEvent(notification))
        transferTouch(*touch);
}

void ChatVoiceRecorderVC::transferTouch(const kit::TouchEvent& touch) {
    switch (touch.phase) {
    case kit::TouchEvent::Phase::Began:
        touchBegan(touch.location);
        break;
    case kit::TouchEvent::Phase::Moved:
        touchMoved(touch.location);
        break;
    case kit::TouchEvent::Phase::Ended:
    case kit::TouchEvent::Phase::Cancelled:
        // A cancelled touch ends the recording like a lifted finger, keeping the last canNotSend
        // decision.
        touchEnded(touch.location);
        break;
    }
}

void ChatVoiceRecorderVC::touchBegan(kit::Point point) {
    curTouchPoint = point;
}

void ChatVoiceRecorderVC::touchMoved(kit::Point point) {
    curTouchPoint = point;
    // On a 568-point-high screen, any move above y = 498 marks the recording for discarding, and
    // moving back into the bottom 70 points clears it. Only moves change it.
    canNotSend = point.y < kit::Application::shared().mainScreenBounds().height - kSendBand;
}

void ChatVoiceRecorderVC::touchEnded(kit::Point) {
    if (!m_underWay)
        return;
    // Cleared first, so a later timer tick, touch or viewWillDisappear returns at the guard above.
    m_underWay = false;
    stopTimer();
    curTouchPoint = {};
    removeScreenTouchObserver();
    // A pop-up that is not in any view hierarchy has nothing to hide, so the recording finishes at
    // once instead of waiting for a hide completion.
    if (!recorderView->superview()) {
        finishRecording();
        return;
    }
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    UIViewCategory::hideViewByCompletion([weakSelf](bool) {
        if (auto self = weakSelf.lock())
            static_cast<ChatVoiceRecorderVC&>(*self).finishRecording();
    });
}

void ChatVoiceRecorderVC::finishRecording() {
    if (recorder && recorder->isRecording()) {
        std::string error;
        // When stopping fails, the method returns before the canNotSend check, so the file is
        // neither deleted nor delivered.
        if (!recorder->stop(&error)) {
            kit::log("ChatVoiceRecorderVC: the recording was lost: " + error);
            return;
        }
        audioRecorderDidFinishRecording();
    }
    if (canNotSend) {
        deleteFileAtPath(recordFilePath);
        return;
    }
    // The delegate is held weakly; when it is gone, the file stays where it was recorded.
    if (const auto delegate = vrbDelegate.lock())
        delegate->VoiceRecorderBaseVCRecordFinish(recordFilePath, recordFileName);
}

void ChatVoiceRecorderVC::audioRecorderDidFinishRecording() {
    kit::log("ChatVoiceRecorderVC: finished recording " + recordFilePath.string());
    stopTimer();
    curCount = 0;
}
