/*
 * Passes JSON messages between a page's script and a handler, delivering to the page by evaluating
 * a script call in the web view.
 */
#include "platform/WebViewJavascriptBridge.h"

namespace platform {

WebViewJavascriptBridge::WebViewJavascriptBridge(kit::WebView& webView, Handler handler)
    : m_webView(webView), m_handler(std::move(handler)) {
}

std::string WebViewJavascriptBridge::scriptDelivering(const kit::Json& message) {
    return "pageBridge.receive(" + message.dump() + ");";
}

void WebViewJavascriptBridge::send(const kit::Json& message) {
    m_webView.stringByEvaluatingJavaScriptFromString(scriptDelivering(message));
}

void WebViewJavascriptBridge::receiveFromPage(const kit::Json& message) {
    // With no handler the page's message is dropped. The answer callback reaches the bridge
    // through `this`, so it must be called while the bridge lives.
    if (m_handler)
        m_handler(message, [this](const kit::Json& answer) { send(answer); });
}

} // namespace platform
