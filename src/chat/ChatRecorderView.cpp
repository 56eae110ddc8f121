/*
 * Builds the recording pop-up and turns an average microphone power into one of its level images.
 * The constructor loads the images in order from quietest to loudest, and restoreDisplay resets
 * the card before each recording. updateMetersByAvgPower then indexes that list with levelOf, so
 * the image list must stay one longer than the edge table.
 */
#include "chat/ChatRecorderView.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr double kCornerRadius = 8;
constexpr double kMeterSide = 80;

// The lower edge, in decibels, of every level above the quietest one.
constexpr std::array<double, ChatRecorderView::kLevelCount - 1> kLevelEdges{-56, -52, -48, -44, -40, -36, -34,
                                                                            -30, -26, -22, -18, -14, -10};

} // namespace

ChatRecorderView::ChatRecorderView()
    : kit::View(kit::Rect{0, 0, kSize.width, kSize.height}),
      peakMeterIV(std::make_shared<kit::ImageView>(
          kit::Rect{(kSize.width - kMeterSide) / 2, 12, kMeterSide, kMeterSide})),
      background(std::make_shared<kit::View>(bounds())),
      countDownLabel(std::make_shared<kit::Label>(kit::Rect{0, 100, kSize.width, 20})) {
    // Level 1 gives "record_animate_01" and level 14 gives "record_animate_14", so index 0 holds
    // the quietest image, matching levelOf's result 0.
    for (int level = 1; level <= kLevelCount; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "record_animate_%02d", level);
        m_levelImages.push_back(kit::Image::named(name));
    }
    background->setBackgroundColor(kit::Color::gray(0, 0.6));
    peakMeterIV->setContentMode(kit::ContentMode::ScaleAspectFit);
    countDownLabel->setTextColor(kit::Color::white());
    countDownLabel->setFont(kit::Font::systemFont(14));
    countDownLabel->setTextAlignment(kit::TextAlignment::Center);
    addSubview(background);
    addSubview(peakMeterIV);
    addSubview(countDownLabel);
}

void ChatRecorderView::restoreDisplay() {
    background->setCornerRadius(kCornerRadius);
    background->setClipsToBounds(true);
    peakMeterIV->setImage(m_levelImages.front());
    countDownLabel->setText("");
}

// The edges ascend, so counting those at or below the power gives the index of the loudest level
// reached. For example, −45 passes −56, −52 and −48 and gives 3, −60 gives 0, and −5 passes all
// thirteen and gives 13.
int ChatRecorderView::levelOf(double power) {
    // Counting the edges at or below the power; a power that is not a number reaches none.
    return static_cast<int>(std::count_if(kLevelEdges.begin(), kLevelEdges.end(),
                                          [power](double edge) { return power >= edge; }));
}

void ChatRecorderView::updateMetersByAvgPower(double power) {
    // The index stays within 0 to 13 because levelOf counts at most the 13 edges, and the
    // constructor pushed 14 images.
    peakMeterIV->setImage(m_levelImages[static_cast<std::size_t>(levelOf(power))]);
}
