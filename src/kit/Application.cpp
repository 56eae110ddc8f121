/*
 * Takes the application's single instance through its states and forwards each change and
 * notification to the delegate. Windows are kept as weak references, so released windows drop out
 * of the list. Addresses are checked before they reach the URL opener. Each life-cycle call copies
 * the delegate first, so a callback that swaps the delegate still lets the rest of the sequence go
 * to the one it started with.
 */
#include "kit/Application.h"

#include "kit/ApplicationDelegate.h"
#include "kit/RecordingUrlOpener.h"
#include "kit/Runtime.h"
#include "kit/Window.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kit {

namespace {

// "scheme:rest": a letter, then letters, digits, "+", "-" or "."; then a colon; no blank or control
// character anywhere (the framework's URL parser refuses those).
bool isWellFormedUrl(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // Space, every byte below it and DEL fail anywhere in the text. Bytes above 0x7f pass, so
    // UTF-8 text is accepted.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}

} // namespace

// An opener exists from the start, and setUrlOpener refuses null, so openURL always has an opener
// to dereference.
Application::Application() : m_urlOpener(std::make_shared<RecordingUrlOpener>()) {
}

Application::~Application() = default;

Application& Application::shared() {
    return Runtime::current().singleton<Application>();
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    m_delegate = std::move(delegate);
}

bool Application::launch(const Json& launchOptions) {
    // Launching happens once only; a second call throws rather than repeating the callbacks.
    if (m_state != State::NotRunning)
        throw std::logic_error("Application::launch: the application has already been launched");
    m_state = State::Inactive;
    auto delegate = m_delegate; // a callback may replace the delegate
    // Without a delegate the launch counts as successful. The state is Inactive during
    // didFinishLaunching and becomes Active before didBecomeActive.
    const bool launched =
        !delegate || delegate->application_didFinishLaunchingWithOptions(*this, launchOptions);
    m_state = State::Active;
    if (delegate)
        delegate->applicationDidBecomeActive(*this);
    return launched;
}

void Application::enterBackground() {
    // These transitions are ignored from any other state, so a repeated call sends no callbacks
    // twice.
    if (m_state != State::Active)
        return;
    auto delegate = m_delegate;
    m_state = State::Inactive;
    if (delegate)
        delegate->applicationWillResignActive(*this);
    m_state = State::Background;
    if (delegate)
        delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (m_state != State::Background)
        return;
    auto delegate = m_delegate;
    m_state = State::Inactive;
    if (delegate)
        delegate->applicationWillEnterForeground(*this);
    m_state = State::Active;
    if (delegate)
        delegate->applicationDidBecomeActive(*this);
}

void Application::terminate() {
    if (m_state == State::NotRunning)
        return;
    // The state becomes NotRunning before the callback, so a terminate made from inside
    // willTerminate returns at once.
    m_state = State::NotRunning;
    if (auto delegate = m_delegate)
        delegate->applicationWillTerminate(*this);
}

bool Application::openURL(const std::string& url) {
    if (!isWellFormedUrl(url))
        return false;
    // The local copy keeps the opener alive even if the call replaces it through setUrlOpener.
    auto opener = m_urlOpener;
    return opener->openURL(url);
}

void Application::setUrlOpener(std::shared_ptr<UrlOpener> opener) {
    if (!opener)
        throw std::invalid_argument("Application::setUrlOpener: an opener is required");
    m_urlOpener = std::move(opener);
}

void Application::setMainScreenSize(Size size) {
    if (size.width <= 0 || size.height <= 0)
        throw std::invalid_argument("Application::setMainScreenSize: the size must be positive");
    m_mainScreenBounds = {0, 0, size.width, size.height};
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> live;
    for (const auto& weak : m_windows)
        if (auto window = weak.lock())
            live.push_back(std::move(window));
    return live;
}

void Application::endEditing() {
    for (const auto& window : windows())
        window->endEditing(true);
}

void Application::addWindow(const std::shared_ptr<Window>& window) {
    // Expired entries are pruned first, and a window already listed is not added again, so the
    // list keeps first-registration order.
    std::erase_if(m_windows, [](const std::weak_ptr<Window>& weak) { return weak.expired(); });
    for (const auto& weak : m_windows)
        if (weak.lock() == window)
            return;
    m_windows.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    // Making a window key also registers it, so windows() includes the key window.
    addWindow(window);
    m_keyWindow = window;
}

} // namespace kit

namespace kit {

void Application::registerForRemoteNotifications() {
    // The device token is the framework's to make; any stable text serves the push client here.
    Runtime::current().loop().post([] {
        auto& application = Application::shared();
        if (auto* delegate = application.delegate())
            delegate->application_didRegisterForRemoteNotificationsWithDeviceToken(application,
                                                                                   "0123456789abcdef");
    });
}

void Application::receiveRemoteNotification(const Json& userInfo, FetchCompletionHandler completion) {
    // With no delegate the completion still runs and reports NoData, so a caller waiting on it is
    // released.
    if (!m_delegate) {
        if (completion)
            completion(BackgroundFetchResult::NoData);
        return;
    }
    auto keep = m_delegate;
    if (keep->handlesFetchCompletion()) {
        keep->application_didReceiveRemoteNotification_fetchCompletionHandler(
            *this, userInfo, completion ? completion : [](BackgroundFetchResult) {});
        return;
    }
    // The plain callback reports nothing back, so the completion gets NoData.
    keep->application_didReceiveRemoteNotification(*this, userInfo);
    if (completion)
        completion(BackgroundFetchResult::NoData);
}

void Application::receiveLocalNotification(const Json& notification) {
    // A local notification goes only to a delegate that is present; with none it is dropped.
    if (auto keep = m_delegate)
        keep->application_didReceiveLocalNotification(*this, notification);
}

} // namespace kit
