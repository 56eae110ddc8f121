#pragma once

#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/View.h"

#include <memory>
#include <vector>

// The recording pop-up of the recorder screen: a dark rounded card with a level meter (one of 14
// images, louder to the right) above a count-down line.
class ChatRecorderView : public kit::View {
public:
    static constexpr int kLevelCount = 14;
    static constexpr kit::Size kSize{125, 130};

    ChatRecorderView();

    // The card as it looks when a recording starts: rounded corners, the quietest level, no text.
    void restoreDisplay();
    // Shows the level image for an average power in decibels (below −56 the first, from −10 the last).
    void updateMetersByAvgPower(double power);
    // The index (0 to 13) of the level image for a power.
    static int levelOf(double power);

    std::shared_ptr<kit::ImageView> peakMeterIV;
    std::shared_ptr<kit::View> background;
    std::shared_ptr<kit::Label> countDownLabel;

    std::string kindName() const override { return "ChatRecorderView"; }

private:
    std::vector<kit::ImagePtr> m_levelImages;
};
