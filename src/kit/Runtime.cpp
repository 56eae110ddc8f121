/*
 * Builds and tears down the single process-wide runtime. The constructor refuses a second
 * instance, picks a manual or system clock, builds the run loop over it and the stores under the
 * home folder, and publishes itself through g_current only at the end, so current() never returns
 * a half-built runtime. The HTTP client and text measurer are made on first use; singletons are
 * kept both by type and in creation order.
 */
#include "kit/Runtime.h"

#include "kit/FileSizeSignal.h"
#include "kit/HttpClient.h"
#include "kit/ManualClock.h"
#include "kit/PangoTextMeasurer.h"
#include "kit/SystemClock.h"

#include <stdexcept>

namespace kit {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : m_options(std::move(options)) {
    if (g_current)
        throw std::logic_error("kit::Runtime: only one runtime may exist at a time");
    ignoreFileSizeSignal();
    if (m_options.manualClock)
        m_clock = std::make_unique<ManualClock>();
    else
        m_clock = std::make_unique<SystemClock>();
    m_loop = std::make_unique<RunLoop>(*m_clock);
    m_notificationCenter = std::make_unique<NotificationCenter>();
    m_userDefaults =
        std::make_unique<UserDefaults>(m_options.home / "Library" / "Preferences" / "user-defaults.json");
    m_credentials =
        std::make_unique<CredentialStore>(m_options.home / "Library" / "Keychain" / "credentials.json");
    g_current = this;
}

Runtime::~Runtime() {
    // The map goes first; the creation-order list then drops its entries newest first, so an
    // object made while another was being created is destroyed before it.
    m_singletons.clear();
    while (!m_creationOrder.empty())
        m_creationOrder.pop_back();
    g_current = nullptr;
}

void Runtime::remember(std::type_index type, std::shared_ptr<void> object) {
    m_creationOrder.push_back(object);
    // Installing a type again replaces its map entry, but the earlier object stays in the
    // creation-order list until the runtime ends.
    m_singletons[type] = std::move(object);
}

HttpClient& Runtime::http() {
    if (!m_http)
        m_http = std::make_unique<HttpClient>(*m_loop);
    return *m_http;
}

TextMeasurer& Runtime::textMeasurer() {
    // Made here only when no measurer was set beforehand, for example by a test.
    if (!m_textMeasurer)
        m_textMeasurer = std::make_shared<PangoTextMeasurer>();
    return *m_textMeasurer;
}

void Runtime::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    m_textMeasurer = std::move(measurer);
}

Runtime& Runtime::current() {
    if (!g_current)
        throw std::logic_error("kit::Runtime::current: no runtime exists");
    return *g_current;
}

bool Runtime::exists() {
    return g_current != nullptr;
}

} // namespace kit
