/*
 * Records what the application asks of the client and posts status notifications on the runtime's
 * notification centre. Logging in happens only in setupWithOption and only with an application
 * key. Tags and alias calls update the current values and are answered on the run loop once logged
 * in.
 */
#include "platform/PushClient.h"

#include "kit/Application.h"
#include "kit/Runtime.h"

namespace platform {

PushClient& PushClient::shared() {
    return kit::Runtime::current().singleton<PushClient>();
}

void PushClient::registerForRemoteNotificationTypes(int types) {
    m_registeredTypes = types;
    kit::Application::shared().registerForRemoteNotifications();
}

void PushClient::deliverRemoteNotification(const kit::Json& userInfo) {
    kit::Application::shared().receiveRemoteNotification(userInfo);
}

void PushClient::setupWithOption(const kit::Json&) {
    m_setUp = true;
    auto& center = kit::Runtime::current().notificationCenter();
    // kDidSetup is posted even without a key. kDidRegister and kDidLogin follow only with one.
    center.post(kDidSetup);
    if (m_appKey.empty())
        return;
    m_loggedIn = true;
    center.post(kDidRegister);
    center.post(kDidLogin);
}

void PushClient::setTags(std::optional<std::set<std::string>> tags, std::optional<std::string> alias,
                         TagsAliasCallback callback) {
    record({std::move(tags), std::move(alias)}, std::move(callback));
}

void PushClient::setAlias(std::string alias, TagsAliasCallback callback) {
    record({std::nullopt, std::move(alias)}, std::move(callback));
}

void PushClient::record(TagsAliasCall call, TagsAliasCallback callback) {
    // A nullopt part leaves the current value as it was.
    if (call.tags)
        m_tags = *call.tags;
    if (call.alias)
        m_alias = *call.alias;
    // Every call is kept in the history, including those made before logging in.
    m_calls.push_back(call);
    // A call made before logging in is never answered, not even after a later login.
    if (!callback || !m_loggedIn)
        return;
    // The real service answers later, never inside the call.
    kit::Runtime::current().loop().post(
        [callback = std::move(callback), call = std::move(call)] { callback(0, call.tags, call.alias); });
}

std::string PushClient::registrationID() const {
    // A fixed non-empty identifier once logged in.
    return m_loggedIn ? "0a1b2c3d4e5" : "";
}

void PushClient::deliverCustomMessage(const kit::Json& userInfo) {
    kit::Runtime::current().notificationCenter().post(kDidReceiveMessage, nullptr, userInfo);
}

void PushClient::deliverServiceError(const std::string& error) {
    kit::Runtime::current().notificationCenter().post(kServiceError, nullptr, kit::Json{{"error", error}});
}

} // namespace platform
