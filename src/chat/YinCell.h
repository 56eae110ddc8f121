#pragma once

#include "chat/ChatMessageCell.h"
#include "chat/YinCellFrameModel.h"
#include "kit/ObserverToken.h"

#include <filesystem>
#include <memory>

class MessageDao;
namespace kit {
class Button;
class Label;
} // namespace kit

// The chat row of a voice message: a bubble sized by the duration, the wave icon inside it and the
// duration ("3''") beside it. A press on the bubble or the wave plays the message, downloading a received
// one first; the wave animates while it plays. Only one message plays at a time.
class YinCell : public ChatMessageCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    // Posted before a message starts playing: every voice cell stops its wave.
    static constexpr const char* kStopNotification = "FSVoiceBubbleShouldStopNotification";

    YinCell();
    ~YinCell() override;

    void setCellFrame(std::shared_ptr<YinCellFrameModel> cellFrame);
    const std::shared_ptr<YinCellFrameModel>& cellFrame() const { return m_cellFrame; }

    void voiceClicked();
    void playVoiceByFilePath(const std::filesystem::path& path);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    std::shared_ptr<kit::Label> times;
    std::shared_ptr<kit::Button> sound;

private:
    // Downloads a received message's file into a new local file, then stores and plays it.
    void download(const std::shared_ptr<Message>& message);
    const std::shared_ptr<MessageDao>& msgDao();

    std::shared_ptr<YinCellFrameModel> m_cellFrame;
    // The message shown; the chat list owns it.
    std::weak_ptr<Message> m_message;
    // Opened on the first download; a download in flight keeps it.
    std::shared_ptr<MessageDao> m_msgDao;
    kit::ObserverToken m_stopObserver;
};
