/*
 * Sends a web page's address both to the web view and as an HTTP request of its own, and reports
 * the request's outcome to the view as a finished or failed load. One request is kept at a time in
 * m_request; a new load() and the destructor both cancel it.
 */
#include "platform/WebPageLoader.h"

#include "kit/Application.h"
#include "kit/HttpClient.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/WebAddress.h"

namespace platform {

WebPageLoader::WebPageLoader(const std::shared_ptr<kit::WebView>& webView) : m_webView(webView) {
}

WebPageLoader::~WebPageLoader() {
    m_request.cancel();
}

void WebPageLoader::load(const std::string& url) {
    // Cancelled before the address is checked, so even a non-web address drops the page still
    // loading.
    m_request.cancel();
    if (!kit::WebAddress::isWeb(url)) {
        if (!kit::Application::shared().openURL(url))
            kit::log("WebPageLoader: the system does not open \"" + kit::maskUsersInAddresses(url) + "\"");
        return;
    }
    const auto webView = m_webView.lock();
    if (!webView)
        return;
    webView->loadRequest(url);
    kit::HttpRequest request;
    request.url = url;
    request.timeout = kit::Seconds(kTimeoutSeconds);
    request.safeToResend = true;
    m_request = kit::Runtime::current().http().send(
        std::move(request), [weakView = m_webView, url](const kit::HttpResponse& response) {
            const auto view = weakView.lock();
            // A reply is dropped when the view is gone or has since moved on to another address.
            if (!view || view->url() != url)
                return;
            if (response.error)
                view->pageDidFailLoad(response.error->message);
            else if (!response.hasSuccessStatus())
                view->pageDidFailLoad("HTTP status " + std::to_string(response.status));
            else
                view->pageDidFinishLoad();
        });
}

} // namespace platform
