/*
 * A green status-bar banner. showSuccess sets the text and, when a key window exists, fits the
 * banner and label to the status-bar strip of that window and adds the banner to it. It then
 * schedules the banner's removal after kDuration. A new call assigns a new timer to m_removal,
 * which restarts the time.
 */
#include "platform/StatusBarBanner.h"

#include "kit/Application.h"
#include "kit/Runtime.h"
#include "kit/Window.h"

namespace platform {

StatusBarBanner::StatusBarBanner() : m_label(std::make_shared<kit::Label>()) {
    setBackgroundColor(kit::Color::rgb(76, 217, 100));
    // Touches pass through to the views underneath.
    setUserInteractionEnabled(false);
    m_label->setFont(kit::Font::systemFont(12));
    m_label->setTextColor(kit::Color::white());
    m_label->setTextAlignment(kit::TextAlignment::Center);
    addSubview(m_label);
}

StatusBarBanner& StatusBarBanner::shared() {
    return kit::Runtime::current().singleton<StatusBarBanner>();
}

void StatusBarBanner::showSuccess(std::string text) {
    m_label->setText(std::move(text));
    // Without a key window (a headless run) the banner is on show for its time all the same.
    if (auto window = kit::Application::shared().keyWindow()) {
        const kit::Rect bar{0, 0, window->bounds().width, kit::Application::kStatusBarHeight};
        setFrame(bar);
        m_label->setFrame({0, 0, bar.width, bar.height});
        // shared_from_this requires the banner to be owned by a shared_ptr.
        window->addSubview(shared_from_this());
    }
    // isShowing reads this timer, so it reports true for the full duration even without a window.
    m_removal = kit::Runtime::current().loop().schedule(kDuration, [this] { removeFromSuperview(); });
}

} // namespace platform
