/*
 * Moves the shared on-screen keyboard up and down as text inputs begin and end editing, and
 * announces each move through the notification centre. The constructor ties show() and hide() to
 * the two editing notifications. Each computes the frame before and after changing m_visible and
 * hands both to post(), which packs them with the duration into the user info. hide() also
 * schedules the did-hide post on the run loop, and show() cancels any such pending post.
 */
#include "kit/Keyboard.h"

#include "kit/Application.h"
#include "kit/KeyboardView.h"
#include "kit/Runtime.h"
#include "kit/TextInput.h"
#include "kit/Window.h"

namespace kit {

namespace {

Json toJson(const Rect& rect) {
    return Json{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

// at() throws when the key or a frame field is missing, so this expects a user info built by
// post().
Rect rectAt(const Notification& notification, const std::string& key) {
    const Json& value = notification.userInfo.at(key);
    return {value.at("x").get<double>(), value.at("y").get<double>(), value.at("width").get<double>(),
            value.at("height").get<double>()};
}

} // namespace

Keyboard::Keyboard() : m_keys(std::make_shared<KeyboardView>()) {
    auto& center = Runtime::current().notificationCenter();
    m_beginObserver =
        center.addObserver(TextInput::kDidBeginEditingNotification, [this](const Notification&) { show(); });
    m_endObserver =
        center.addObserver(TextInput::kDidEndEditingNotification, [this](const Notification&) { hide(); });
}

Keyboard& Keyboard::shared() {
    return Runtime::current().singleton<Keyboard>();
}

Rect Keyboard::frameBegin(const Notification& notification) {
    return rectAt(notification, kFrameBeginKey);
}

Rect Keyboard::frameEnd(const Notification& notification) {
    return rectAt(notification, kFrameEndKey);
}

double Keyboard::animationDuration(const Notification& notification) {
    return notification.userInfo.at(kAnimationDurationKey).get<double>();
}

Rect Keyboard::frame() const {
    const Rect screen = Application::shared().mainScreenBounds();
    // While hidden the origin sits at the screen's height, just off its bottom; on a 568-high
    // screen with the default 216, a visible keyboard starts at y 352.
    return {0, m_visible ? screen.height - m_height : screen.height, screen.width, m_height};
}

ViewPtr Keyboard::view() const {
    if (!m_visible)
        return nullptr;
    ViewPtr shown = inputView();
    if (!shown)
        shown = m_keys;
    shown->setFrame(frame());
    return shown;
}

ViewPtr Keyboard::inputView() const {
    return m_visible ? m_inputView.lock() : nullptr;
}

View* Keyboard::viewAt(Point point) const {
    const ViewPtr shown = view();
    if (!shown || !shown->frame().contains(point))
        return nullptr;
    const Rect frame = shown->frame();
    const Rect bounds = shown->bounds();
    // The point is moved from screen coordinates into the view's bounds coordinates before hit
    // testing.
    View* hit = shown->hitTest({point.x - frame.x + bounds.x, point.y - frame.y + bounds.y});
    return hit ? hit : shown.get();
}

TextInput* Keyboard::editingInput() const {
    auto windows = Application::shared().windows();
    // The key window is searched first, so its editing input wins over any other window's.
    if (auto key = Application::shared().keyWindow())
        windows.insert(windows.begin(), key);
    for (const auto& window : windows)
        if (auto* input = dynamic_cast<TextInput*>(window->findFirstResponder()))
            return input;
    return nullptr;
}

void Keyboard::show() {
    m_didHide.cancel();
    // Taken before m_visible changes, so it is the frame the keyboard had until now.
    const Rect begin = frame();
    TextInput* input = editingInput();
    m_visible = true;
    m_inputView = input ? input->inputView() : nullptr;
    // The height follows the input's own input view when it has one, else the standard 216.
    m_height = input && input->inputView() ? input->inputView()->frame().height : kHeight;
    std::static_pointer_cast<KeyboardView>(m_keys)->setKeyboardType(input ? input->keyboardType()
                                                                          : KeyboardType::Default);
    if (const auto shown = inputView())
        shown->setFrame(frame());
    post({kWillChangeFrameNotification, kWillShowNotification}, begin, frame());
}

void Keyboard::hide() {
    // Hiding while already down posts nothing and schedules nothing.
    if (!m_visible)
        return;
    const Rect begin = frame();
    m_visible = false;
    m_inputView.reset();
    const Rect end = frame();
    post({kWillChangeFrameNotification, kWillHideNotification}, begin, end);
    // Kept in m_didHide so a show() before it fires cancels the DidHide post.
    m_didHide = Runtime::current().loop().schedule(
        Seconds(kAnimationDuration), [this, begin, end] { post({kDidHideNotification}, begin, end); });
}

void Keyboard::post(std::initializer_list<std::string> names, Rect begin, Rect end) {
    // Every name is posted with the same user info, in the list's order, with no sender object.
    const Json userInfo{{kFrameBeginKey, toJson(begin)},
                        {kFrameEndKey, toJson(end)},
                        {kAnimationDurationKey, kAnimationDuration}};
    auto& center = Runtime::current().notificationCenter();
    for (const auto& name : names)
        center.post(name, nullptr, userInfo);
}

} // namespace kit
