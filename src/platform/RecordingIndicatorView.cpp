/*
 * A recording overlay made of a level-meter image and a hint label. touchDown starts a timer whose
 * ticks turn the recording manager's average power into one of the numbered meter images. Drags
 * switch the hint between the swipe-up text and the release-to-cancel text. Either touch-up
 * handler cancels the timer. showLevel remembers the level on show, so a tick loads an image only
 * when the level changes.
 */
#include "platform/RecordingIndicatorView.h"

#include "kit/Font.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "platform/RecordingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

const kit::Color kHintBackground = kit::Color::clear();
const kit::Color kCancelBackground = kit::Color::rgb(200, 40, 40);

} // namespace

RecordingIndicatorView::RecordingIndicatorView(kit::Rect frame)
    : kit::View(frame), m_meter(std::make_shared<kit::ImageView>(kit::Rect{30, 10, 80, 90})),
      m_hint(std::make_shared<kit::Label>()) {
    setBackgroundColor(kit::Color::gray(0, 0.6));
    setCornerRadius(8);
    setClipsToBounds(true);
    m_meter->setContentMode(kit::ContentMode::ScaleAspectFit);
    m_hint->setFrame({6, 108, frame.width - 12, 24});
    m_hint->setFont(kit::Font::systemFont(13));
    m_hint->setTextColor(kit::Color::white());
    m_hint->setTextAlignment(kit::TextAlignment::Center);
    m_hint->setCornerRadius(3);
    m_hint->setClipsToBounds(true);
    addSubview(m_meter);
    addSubview(m_hint);
    // m_level starts at 0, so this first call is never skipped and loads image 01.
    showLevel(1);
}

const std::string& RecordingIndicatorView::hint() const {
    return m_hint->text();
}

int RecordingIndicatorView::levelImageFor(double decibels) {
    // −60 dB gives 0 + 1 = 1, and −45 dB gives floor(3.75) + 1 = 4. 0 dB gives 16 and is clamped
    // to 14, while anything under −60 is clamped to 1.
    const int level = static_cast<int>(std::floor((decibels + 60) / 4)) + 1;
    return std::clamp(level, 1, kLevelImages);
}

void RecordingIndicatorView::showLevel(int level) {
    if (level == m_level)
        return;
    m_level = level;
    char name[32];
    // The level is zero-padded to two digits, so level 3 names "record_animate_03".
    std::snprintf(name, sizeof name, "record_animate_%02d", level);
    m_meter->setImage(kit::Image::named(name));
}

void RecordingIndicatorView::followLevel() {
    showLevel(levelImageFor(RecordingManager::shared().averagePower()));
}

void RecordingIndicatorView::touchDown() {
    // Each press starts with the swipe-up hint on a clear background, whatever the last gesture
    // ended with.
    dragInside();
    showLevel(1);
    // Held in m_levelTimer so that either touch-up handler can cancel it.
    m_levelTimer = kit::Runtime::current().loop().schedule(
        kit::Seconds(kLevelInterval), [this] { followLevel(); }, true);
}

void RecordingIndicatorView::dragOutside() {
    m_hint->setText(kReleaseHint);
    // The red background shows that letting go now cancels.
    m_hint->setBackgroundColor(kCancelBackground);
}

void RecordingIndicatorView::dragInside() {
    m_hint->setText(kSwipeUpHint);
    m_hint->setBackgroundColor(kHintBackground);
}

void RecordingIndicatorView::touchUpInside() {
    m_levelTimer.cancel();
}

void RecordingIndicatorView::touchUpOutside() {
    m_levelTimer.cancel();
}

} // namespace platform
