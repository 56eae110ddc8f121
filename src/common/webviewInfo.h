#pragma once

#include "kit/View.h"
#include "kit/WebView.h"
#include "platform/WebViewJavascriptBridge.h"

#include <memory>
#include <string>

// A view holding a web page whose script can send the program messages: each message is stored under
// "Gototag" and announced by the notification "Gototag". The page cannot navigate away.
class webviewInfo : public kit::View, public kit::WebViewDelegate {
public:
    static constexpr const char* kGototag = "Gototag";
    static constexpr const char* kAcknowledgement = "received";
    static constexpr const char* kNoTouchCalloutScript =
        "document.documentElement.style.webkitTouchCallout='none';";

    webviewInfo() = default;
    explicit webviewInfo(kit::Rect frame) : kit::View(frame) {}
    ~webviewInfo() override;

    // A web view filling this view, without bouncing, with its message bridge, loading the address.
    // `type` is not used.
    void initWebview(const std::string& url, int type);
    // Scales the page's text to `percent`; nothing before initWebview.
    void changeWebviewsize(double percent);

    const std::shared_ptr<kit::WebView>& webView() const { return m_webView; }
    platform::WebViewJavascriptBridge* javascriptBridge() const { return m_javascriptBridge.get(); }

    void webViewDidFinishLoad(kit::WebView& webView) override;
    bool shouldStartLoadWithRequest(kit::WebView& webView, const std::string& url,
                                    NavigationType navigationType) override;

    std::string kindName() const override { return "webviewInfo"; }

private:
    static void handleMessage(const kit::Json& message,
                              const platform::WebViewJavascriptBridge::Respond& respond);

    std::shared_ptr<kit::WebView> m_webView;
    std::unique_ptr<platform::WebViewJavascriptBridge> m_javascriptBridge;
};
