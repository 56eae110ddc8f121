/*
 * Builds, places and removes one toast view. The constructor sets the look and wires a tap to
 * dismiss(). presentIn() stores the finish callback, sizes and places the toast against the host's
 * bounds, adds it to the host and starts a run-loop timer that also calls dismiss(). Whichever of
 * tap or timer comes first takes the toast off the host and runs the callback; the later one finds
 * the toast no longer showing and does nothing.
 */
#include "platform/ToastView.h"

#include "kit/Runtime.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextMeasurer.h"

namespace platform {

namespace {
// Space kept between the toast and the edge it stands at, and around its text.
constexpr double kEdgeMargin = 10;
constexpr double kPadding = 10;
// A toast takes at most this part of its view's width.
constexpr double kMaxWidthShare = 0.8;
const kit::Font kMessageFont = kit::Font::systemFont(16);
} // namespace

// Zero lines lets the label wrap over as many lines as the measured height needs.
ToastView::ToastView(std::string message, kit::Seconds duration, ToastPosition position)
    : m_label(std::make_shared<kit::Label>(kit::Rect{}, std::move(message))), m_duration(duration),
      m_position(position) {
    setBackgroundColor(kit::Color::gray(0, 0.8));
    setCornerRadius(10);
    m_label->setFont(kMessageFont);
    m_label->setTextColor(kit::Color::white());
    m_label->setNumberOfLines(0);
    addSubview(m_label);
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    tap->addTarget([this](kit::GestureRecognizer&) { dismiss(); });
    addGestureRecognizer(tap);
}

void ToastView::presentIn(kit::View& host, std::function<void()> finished) {
    m_finished = std::move(finished);
    placeIn(host);
    host.addSubview(shared_from_this());
    m_timer = kit::Runtime::current().loop().schedule(m_duration, [this] { dismiss(); });
}

// Example: a host 400 wide gives text at most 400 * 0.8 - 20 = 300 wide; text measured at 200 x 40
// makes a 220 x 60 box, centred across, and at Bottom its centre sits 10 + 30 above the host's
// lower edge.
void ToastView::placeIn(const kit::View& host) {
    const kit::Rect area = host.bounds();
    const double maxTextWidth = area.width * kMaxWidthShare - 2 * kPadding;
    const kit::Size text =
        kit::Runtime::current().textMeasurer().sizeOf(message(), kMessageFont, maxTextWidth);
    const kit::Size size{text.width + 2 * kPadding, text.height + 2 * kPadding};
    m_label->setFrame({kPadding, kPadding, text.width, text.height});
    // Any position other than Top or Bottom keeps the toast at the host's vertical middle.
    double centreY = area.midY();
    if (m_position == ToastPosition::Top)
        centreY = area.minY() + kEdgeMargin + size.height / 2;
    else if (m_position == ToastPosition::Bottom)
        centreY = area.maxY() - kEdgeMargin - size.height / 2;
    setFrame({area.midX() - size.width / 2, centreY - size.height / 2, size.width, size.height});
}

void ToastView::dismiss() {
    if (!isShowing())
        return;
    // Taking the toast off its host can drop the last strong reference to it; this one keeps it
    // alive through the callback.
    auto protector = shared_from_this();
    m_timer.cancel();
    removeFromSuperview();
    // exchange empties m_finished before the call, so the callback runs at most once.
    if (auto finished = std::exchange(m_finished, nullptr))
        finished();
}

} // namespace platform
