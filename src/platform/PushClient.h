#pragma once

#include "kit/Json.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Stands where the push service's client library stood: registration, tags and alias, hand-over of
// remote notifications, and the notifications it posts on the run loop's notification centre. The
// service itself is not on this machine: deliver() entries inject what it would send.
class PushClient {
public:
    static PushClient& shared();

    // Notification names the client posts (no object; the custom message carries its payload as user info,
    // a service error carries {"error": text}).
    static constexpr const char* kDidSetup = "PushClientDidSetup";
    static constexpr const char* kDidClose = "PushClientDidClose";
    static constexpr const char* kDidRegister = "PushClientDidRegister";
    static constexpr const char* kDidLogin = "PushClientDidLogin";
    static constexpr const char* kDidReceiveMessage = "PushClientDidReceiveMessage";
    static constexpr const char* kServiceError = "PushClientServiceError";

    // Notification types, as the bit set the framework uses.
    static constexpr int kBadge = 1;
    static constexpr int kSound = 2;
    static constexpr int kAlert = 4;

    using TagsAliasCallback =
        std::function<void(int resultCode, const std::optional<std::set<std::string>>& tags,
                           const std::optional<std::string>& alias)>;

    // One tags-and-alias call as the client received it; nullopt means "not given" (nothing changes).
    struct TagsAliasCall {
        std::optional<std::set<std::string>> tags;
        std::optional<std::string> alias;
    };

    // Also asks the application to register, which answers with a device token later.
    void registerForRemoteNotificationTypes(int types);
    // The application's key with the service; without one the service registers nobody.
    void setAppKey(std::string appKey) { m_appKey = std::move(appKey); }
    // Starts the client: it connects and, with an application key, registers and logs in, posting its
    // status notifications.
    void setupWithOption(const kit::Json& launchOptions);
    void registerDeviceToken(const std::string& token) { m_deviceToken = token; }
    // Keeps only the latest notification: a history would grow with every push for the life of the process.
    void handleRemoteNotification(const kit::Json& userInfo) { m_lastHandedOver = userInfo; }
    // Sets both; the callback runs later on the run loop with result code 0, once the client has logged
    // in (a client that never logs in never answers).
    void setTags(std::optional<std::set<std::string>> tags, std::optional<std::string> alias,
                 TagsAliasCallback callback);
    void setAlias(std::string alias, TagsAliasCallback callback);
    // "" until the client has logged in.
    std::string registrationID() const;

    // What the service would deliver: a remote notification (handed to the application as the system
    // would), an in-app custom message (posted as kDidReceiveMessage) or a service error.
    void deliverRemoteNotification(const kit::Json& userInfo);
    void deliverCustomMessage(const kit::Json& userInfo);
    void deliverServiceError(const std::string& error);

    // What was asked of the client, for tests and the shell.
    int registeredTypes() const { return m_registeredTypes; }
    bool isSetUp() const { return m_setUp; }
    bool isLoggedIn() const { return m_loggedIn; }
    const std::string& deviceToken() const { return m_deviceToken; }
    const std::optional<kit::Json>& lastHandedOver() const { return m_lastHandedOver; }
    const std::vector<TagsAliasCall>& tagsAliasCalls() const { return m_calls; }
    // The tags and alias in force after every call so far.
    const std::set<std::string>& currentTags() const { return m_tags; }
    const std::string& currentAlias() const { return m_alias; }

private:
    void record(TagsAliasCall call, TagsAliasCallback callback);

    int m_registeredTypes = 0;
    std::string m_appKey;
    bool m_setUp = false;
    bool m_loggedIn = false;
    std::string m_deviceToken;
    std::optional<kit::Json> m_lastHandedOver;
    std::vector<TagsAliasCall> m_calls;
    std::set<std::string> m_tags;
    std::string m_alias;
};

} // namespace platform
