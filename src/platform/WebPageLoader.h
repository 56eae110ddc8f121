#pragma once

#include "kit/HttpRequestHandle.h"
#include "kit/WebView.h"

#include <memory>
#include <string>

namespace platform {

// Loads pages into a web view over the application's HTTP client. Only http and https addresses are
// fetched: the view starts loading and, when the reply comes, finishes (a 2xx reply) or fails (any other
// status, a transport error or the time-out). Any other address ("tel:", "mailto:") goes to the
// application's URL opener instead, and the view loads nothing. A page still on the wire when the next
// one starts, or when the loader goes, is dropped.
class WebPageLoader {
public:
    static constexpr double kTimeoutSeconds = 30;

    // The view is not owned: a reply for a view that is gone is dropped.
    explicit WebPageLoader(const std::shared_ptr<kit::WebView>& webView);
    ~WebPageLoader();
    WebPageLoader(const WebPageLoader&) = delete;
    WebPageLoader& operator=(const WebPageLoader&) = delete;

    void load(const std::string& url);

private:
    std::weak_ptr<kit::WebView> m_webView;
    kit::HttpRequestHandle m_request;
};

} // namespace platform
