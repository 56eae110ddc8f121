/*
 * Shows a message the person may send as a fixed layout and reports how they left it. viewDidLoad
 * stacks a grey title bar, a recipients row, a hairline separator and the body. viewWillAppear
 * records one system event per showing. finish passes the result to the delegate only while the
 * controller is on screen, and holds a strong reference to itself during the call.
 */
#include "platform/MessageComposeViewController.h"

#include "kit/Label.h"
#include "kit/SystemEvents.h"

namespace platform {

namespace {

constexpr double kMargin = 15;
constexpr double kBarHeight = 64;
constexpr double kRowHeight = 44;

std::shared_ptr<kit::Label> addLabel(kit::View& parent, kit::Rect frame, std::string text, double size) {
    auto label = std::make_shared<kit::Label>(frame, std::move(text));
    label->setFont(kit::Font::systemFont(size));
    label->setNumberOfLines(0);
    parent.addSubview(label);
    return label;
}

// The numbers joined by ", ", each quoted for an event line or as it is for the screen.
std::string joined(const std::vector<std::string>& numbers, bool quote) {
    std::string text;
    for (const auto& number : numbers)
        text += (text.empty() ? "" : ", ") + (quote ? kit::quoted(number) : number);
    return text;
}

} // namespace

bool MessageComposeViewController::finish(MessageComposeResult result) {
    if (!isOnScreen())
        return false;
    // The delegate usually dismisses the composer, which may release it.
    const auto protector = shared_from_this();
    if (const auto delegate = m_delegate.lock())
        delegate->messageComposeViewController(*this, result);
    return true;
}

void MessageComposeViewController::viewDidLoad() {
    kit::View& root = *view();
    root.setBackgroundColor(kit::Color::white());
    const double width = root.bounds().width;
    auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kBarHeight});
    bar->setBackgroundColor(kit::Color::rgb(247, 247, 247));
    root.addSubview(bar);
    // The title sits 20 points down the 64-point bar and fills its lower 44 points.
    auto title = addLabel(*bar, {0, 20, width, kRowHeight}, "新信息", 17);
    title->setTextAlignment(kit::TextAlignment::Center);
    addLabel(root, {kMargin, kBarHeight, width - 2 * kMargin, kRowHeight},
             "收件人: " + joined(m_recipients, false), 15);
    // Rows stack down from the bar: recipients from 64 to 108, this 0.5-point line at 108, then
    // the 120-point body from 118.
    auto separator = std::make_shared<kit::View>(kit::Rect{0, kBarHeight + kRowHeight, width, 0.5});
    separator->setBackgroundColor(kit::Color::rgb(200, 200, 200));
    root.addSubview(separator);
    addLabel(root, {kMargin, kBarHeight + kRowHeight + 10, width - 2 * kMargin, 120}, m_body, 16);
}

void MessageComposeViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    std::string event = "sms composer shown: body " + kit::quoted(m_body);
    // Without recipients the event ends after the body.
    if (!m_recipients.empty())
        event += " to " + joined(m_recipients, true);
    kit::SystemEvents::record(std::move(event));
}

} // namespace platform
