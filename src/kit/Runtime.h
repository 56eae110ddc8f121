#pragma once

#include "kit/Clock.h"
#include "kit/CredentialStore.h"
#include "kit/Log.h"
#include "kit/NotificationCenter.h"
#include "kit/RunLoop.h"
#include "kit/UserDefaults.h"

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kit {

class TextMeasurer;
class HttpClient;

struct RuntimeOptions {
    // The application's home folder (the phone's sandbox): Documents/, Library/...
    std::filesystem::path home;
    // Tests and the shell's --virtual-clock: time moves only through advance().
    bool manualClock = false;
    // The bundle's folder (images/...); empty: WATCHAPP_RESOURCES or the source tree's resources/.
    std::filesystem::path resources = {};
};

// The framework's process state: clock, main run loop, notification centre, stores. Exactly one exists
// while the application (or a test) runs; it is reachable through current() the way framework
// singletons are, and everything it owns goes away with it. Making one ignores SIGXFSZ for the process
// (kit/FileSizeSignal.h): a write past the file-size limit fails like a full disk.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    const std::filesystem::path& home() const { return m_options.home; }
    Clock& clock() { return *m_clock; }
    RunLoop& loop() { return *m_loop; }
    NotificationCenter& notificationCenter() { return *m_notificationCenter; }
    const std::filesystem::path& resources() const { return m_options.resources; }
    // Text measuring for layouts: pango, unless a test set another (a fixed-width one).
    TextMeasurer& textMeasurer();
    void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    // Made on first use; its worker thread ends with the runtime.
    HttpClient& http();
    // <home>/Library/Preferences/user-defaults.json
    UserDefaults& userDefaults() { return *m_userDefaults; }
    // <home>/Library/Keychain/credentials.json
    CredentialStore& credentials() { return *m_credentials; }

    // Process-wide objects (the framework's and the application's singletons, platform substitutes,
    // settings): created on first use with their default constructor, or installed beforehand, and
    // destroyed with the runtime in the reverse order of their creation.
    template <class T> T& singleton() {
        if (auto it = m_singletons.find(typeid(T)); it != m_singletons.end())
            return *static_cast<T*>(it->second.get());
        auto created = std::make_shared<T>();
        T& ref = *created;
        remember(typeid(T), std::move(created));
        return ref;
    }
    // Replaces (or provides) the singleton of type T, e.g. a headless substitute or loaded settings.
    template <class T> T& install(std::shared_ptr<T> object) {
        T& ref = *object;
        remember(typeid(T), std::move(object));
        return ref;
    }
    template <class T> bool hasSingleton() const { return m_singletons.count(typeid(T)) != 0; }

private:
    void remember(std::type_index type, std::shared_ptr<void> object);

    // First, so that it goes last: it writes what the rest logged on the way out.
    LogBatch m_heldLog;
    RuntimeOptions m_options;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<RunLoop> m_loop;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<NotificationCenter> m_notificationCenter;
    std::unique_ptr<UserDefaults> m_userDefaults;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_singletons;
    std::vector<std::shared_ptr<void>> m_creationOrder;
    std::shared_ptr<TextMeasurer> m_textMeasurer;
};

} // namespace kit
