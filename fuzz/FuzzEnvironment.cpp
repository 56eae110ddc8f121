#include "FuzzEnvironment.h"

#include "kit/HttpClient.h"
#include "platform/AlertPresenter.h"
#include "support/ApiSettings.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzzing {

namespace {

// Longer than every delay a reply can start: notices, the alert throttle's re-arming, the time-outs.
constexpr double kSettleSeconds = 61;

} // namespace

FuzzEnvironment::FuzzEnvironment() : m_runtime({m_home.path(), true}) {
    support::installApiSettings(m_runtime, m_server.root());
}

void FuzzEnvironment::awaitReplies() {
    kit::HttpClient& http = m_runtime.http();
    if (!m_runtime.loop().runUntil([&] { return http.pendingCount() == 0; }, std::chrono::seconds(10)))
        throw std::runtime_error("fuzzing: a reply from the local server did not arrive within 10 s");
}

void FuzzEnvironment::reset() {
    m_runtime.loop().advance(kit::Seconds(kSettleSeconds));
    // Dismissed without a button, so that no choice of one input acts in the next.
    auto& alerts = platform::AlertPresenter::shared();
    while (const auto dialog = alerts.topmost())
        dialog->dismiss();
    kit::UserDefaults& store = m_runtime.userDefaults();
    std::vector<std::string> keys;
    for (const auto& entry : store.all().items())
        keys.push_back(entry.key());
    for (const auto& key : keys)
        store.remove(key);
}

} // namespace fuzzing
