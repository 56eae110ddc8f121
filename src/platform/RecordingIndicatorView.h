#pragma once

#include "kit/Timer.h"
#include "kit/View.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit

namespace platform {

// The box shown while recording: a microphone whose bars follow the level, and a hint that tells how to
// cancel. It follows the recording manager's level every 0.05 s from touch down to touch up.
class RecordingIndicatorView : public kit::View {
public:
    static constexpr const char* kSwipeUpHint = "手指上滑，取消发送";
    static constexpr const char* kReleaseHint = "松开手指，取消发送";
    static constexpr double kLevelInterval = 0.05;
    static constexpr int kLevelImages = 14;

    explicit RecordingIndicatorView(kit::Rect frame);

    void touchDown();
    void dragOutside();
    void dragInside();
    void touchUpInside();
    void touchUpOutside();

    const std::string& hint() const;
    // 1 to kLevelImages: the image "record_animate_NN" shown.
    int levelImage() const { return m_level; }
    // The image for a level in dB: 1 at −60 dB and below, one more every 4 dB.
    static int levelImageFor(double decibels);

    std::string kindName() const override { return "RecordingIndicatorView"; }

private:
    void showLevel(int level);
    void followLevel();

    std::shared_ptr<kit::ImageView> m_meter;
    std::shared_ptr<kit::Label> m_hint;
    int m_level = 0;
    kit::Timer m_levelTimer;
};

} // namespace platform
