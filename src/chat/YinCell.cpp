/*
 * Builds and drives the voice row. The constructor lays out the duration label and the wave button
 * and routes a touch-down on the bubble or the wave to voiceClicked; setCellFrame places them for
 * each message. voiceClicked stops every wave, then plays a local or moved file or downloads a
 * received one. The download keeps only an AMR file, records its path on the message and in the
 * database, and plays it only if the cell still shows that message. The message is held weakly, so
 * one the list dropped plays nothing.
 */
#include "chat/YinCell.h"

#include "chat/ChatVoiceFiles.h"
#include "chat/MessageDao.h"
#include "common/FuncPublic.h"
#include "common/WQBaiscApi.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NotificationCenter.h"
#include "kit/Runtime.h"
#include "platform/AmrCodec.h"
#include "platform/RecordingManager.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr const char* kWaveImage = "fs_icon_wave_2";

} // namespace

YinCell::YinCell() : ChatMessageCell(kReuseIdentifier), sound(std::make_shared<kit::Button>()) {
    textView->setContentEdgeInsets({15, 15, 15, 15});
    times = FuncPublic::InstanceLabel("", {}, {}, "Arial", 1, 1, 1, 13, contentView(), 0, -1, 2);
    sound->setImage(resizeImage(kWaveImage));
    sound->setBackgroundColor(kit::Color::clear());
    sound->setAdjustsImageWhenHighlighted(true);
    // Three wave frames over 0.5 s, repeated 30 times, run for at most 15 s unless the end of
    // playback stops them sooner.
    sound->imageView().setAnimationDuration(0.5);
    sound->imageView().setAnimationRepeatCount(30);
    sound->imageView().setClipsToBounds(false);
    sound->imageView().setContentMode(kit::ContentMode::Center);
    sound->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    contentView().addSubview(sound);

    const auto press = [this](kit::Control&) { voiceClicked(); };
    textView->addTarget(kit::ControlEvent::TouchDown, press);
    sound->addTarget(kit::ControlEvent::TouchDown, press);
    m_stopObserver = kit::Runtime::current().notificationCenter().addObserver(
        kStopNotification, [this](const kit::Notification&) { stopAnimating(); });
}

YinCell::~YinCell() = default;

void YinCell::setCellFrame(std::shared_ptr<YinCellFrameModel> cellFrame) {
    m_cellFrame = std::move(cellFrame);
    m_message = m_cellFrame->message();
    applySharedFrames(*m_cellFrame);
    const Message& message = *m_cellFrame->message();
    const kit::Rect bubble = m_cellFrame->textFrame();
    // A length of 3 reads 3''.
    times->setText(std::to_string(message.length) + "''");
    double timesX = 0;
    if (message.isOwn()) {
        // A sent message's wave is turned half a turn to face the other way; the label goes left
        // of the bubble, for a width of 100 at x 140.
        sound->setTransform(kit::Transform::rotated(-std::numbers::pi));
        sound->setFrame({225, bubble.y + 10, 30, 25});
        timesX = 240 - bubble.width;
    } else {
        sound->setTransform({});
        sound->setFrame({62, bubble.y + 10, 30, 25});
        // For a received bubble 100 wide the label starts at x 166, right of the bubble.
        timesX = bubble.width + 66;
    }
    times->setFrame({timesX, bubble.y, bubble.width, bubble.height});
    textView->setTitleColor(kit::Color::black());
    textView->setBackgroundImage(resizeImage(message.isOwn() ? kOwnBubble : kOtherBubble));
    textView->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
}

void YinCell::voiceClicked() {
    // Posted before playing, so the wave of whichever cell was playing stops, this cell's own
    // included.
    kit::Runtime::current().notificationCenter().post(kStopNotification);
    const auto message = m_message.lock();
    if (!message)
        return;
    if (const auto local = ChatVoiceFiles::localFile(message->voiceUrl)) {
        // A file of this phone: it plays when it is still there, and is never asked of the server.
        if (std::filesystem::is_regular_file(*local))
            playVoiceByFilePath(*local);
        else
            kit::log("YinCell: the voice file " + local->string() + " is gone");
        return;
    }
    // A home folder copied elsewhere keeps its voice files under their names.
    if (const auto moved = ChatVoiceFiles::movedFile(message->voiceUrl)) {
        playVoiceByFilePath(*moved);
        return;
    }
    // A sent message is never downloaded, so without a file on this phone it cannot be played.
    if (message->isOwn() || message->voiceUrl.empty()) {
        kit::log("YinCell: no voice file to play for message " + std::to_string(message->msgid));
        return;
    }
    download(message);
}

void YinCell::download(const std::shared_ptr<Message>& message) {
    const auto path = ChatVoiceFiles::createLocalFile();
    if (!path)
        return;
    // The download belongs to the row it was started for, whatever the cell shows when it ends.
    const std::int64_t msgid = message->msgid;
    // Held weakly so a download in flight does not keep a freed cell alive.
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    WQBaiscApi::sharedInstance().downloadFileByUrl(
        ChatVoiceFiles::serverPath(message->voiceUrl), *path,
        [weakSelf, dao = msgDao(), message, msgid, path = *path](const kit::Json&) {
            // A reply that is not AMR is deleted rather than stored as the voice file.
            if (!platform::AmrCodec::isAmrFile(path)) {
                std::filesystem::remove(path);
                // A tap while the download was on the wire waited for it: the first tap's file is kept.
                if (!ChatVoiceFiles::localFile(message->voiceUrl))
                    kit::log("YinCell: the server sent no AMR file for message " + std::to_string(msgid) +
                             "; not kept");
                return;
            }
            // Setting the path on the shared message lets later taps find it through localFile
            // without downloading again.
            message->voiceUrl = path.string();
            dao->updateLocalVoiceUrl(path.string(), msgid);
            auto self = std::static_pointer_cast<YinCell>(weakSelf.lock());
            // A cell reused for another message while downloading does not play this one.
            if (self && self->m_message.lock() == message)
                self->playVoiceByFilePath(path);
        },
        [path = *path](const ApiError&) {
            kit::log("错误下载");
            std::filesystem::remove(path);
        },
        // A line per tenth received, not per chunk; the handler may be copied between calls.
        [nextTenth = std::make_shared<double>(0.0)](double fraction) {
            // The negated test also skips a NaN fraction. With the next mark at 0.3, a fraction of
            // 0.37 logs and moves the mark to 0.4; 0.38 is skipped and 0.41 logs.
            if (!(fraction >= *nextTenth))
                return;
            *nextTenth = std::floor(fraction * 10) / 10 + 0.1;
            char text[32];
            std::snprintf(text, sizeof text, "%f", fraction);
            kit::log(text);
        });
}

const std::shared_ptr<MessageDao>& YinCell::msgDao() {
    // Created on first use only.
    if (!m_msgDao)
        m_msgDao = std::make_shared<MessageDao>();
    return m_msgDao;
}

void YinCell::playVoiceByFilePath(const std::filesystem::path& path) {
    startAnimating();
    auto& manager = platform::RecordingManager::shared();
    // The sensor is switched off in the completion even when the cell is gone by then.
    manager.enableProximitySensor();
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    manager.playVoiceWithPath(path, [weakSelf](std::optional<int>) {
        if (auto self = weakSelf.lock())
            static_cast<YinCell&>(*self).stopAnimating();
        platform::RecordingManager::shared().disableProximitySensor();
    });
}

bool YinCell::isAnimating() const {
    return sound->imageView().isAnimating();
}

void YinCell::startAnimating() {
    // Without this check a second play would reset the frames of a running animation.
    if (isAnimating())
        return;
    sound->imageView().setAnimationImages(
        {resizeImage("fs_icon_wave_0"), resizeImage("fs_icon_wave_1"), resizeImage("fs_icon_wave_2")});
    sound->imageView().startAnimating();
}

void YinCell::stopAnimating() {
    if (isAnimating())
        sound->imageView().stopAnimating();
}
