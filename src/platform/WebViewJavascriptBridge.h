#pragma once

#include "kit/Json.h"
#include "kit/WebView.h"

#include <functional>

namespace platform {

// Messages between a web page's script and the program. A message from the page (any JSON value) goes to
// the handler with a way to answer; answers and messages for the page are handed to the page's script
// as "pageBridge.receive(<JSON>);". No page runs here: receiveFromPage() plays the page's side.
class WebViewJavascriptBridge {
public:
    using Respond = std::function<void(const kit::Json& answer)>;
    using Handler = std::function<void(const kit::Json& message, const Respond& respond)>;

    // The web view must outlive the bridge.
    WebViewJavascriptBridge(kit::WebView& webView, Handler handler);

    void send(const kit::Json& message);
    // What the page's script sends.
    void receiveFromPage(const kit::Json& message);

    static std::string scriptDelivering(const kit::Json& message);

private:
    kit::WebView& m_webView;
    Handler m_handler;
};

} // namespace platform
