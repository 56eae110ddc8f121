/*
 * Hosts a web page whose script talks to the program through a JavaScript bridge. initWebview
 * builds the web view, makes this object its delegate and routes bridge messages to handleMessage,
 * which logs, acknowledges, stores and announces each one. After each load the delegate hook turns
 * off the touch callout, and every navigation request is answered with false.
 */
#include "common/webviewInfo.h"

#include "common/FuncPublic.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"

#include <string>

webviewInfo::~webviewInfo() {
    // The web view is shared and can be reached through webView(), so its pointer back to this
    // object is cleared before the object goes away.
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

void webviewInfo::initWebview(const std::string& url, int /*type*/) {
    m_webView = std::make_shared<kit::WebView>(bounds());
    m_webView->scrollView().setBounces(false);
    m_webView->setDelegate(this);
    addSubview(m_webView);
    m_javascriptBridge = std::make_unique<platform::WebViewJavascriptBridge>(*m_webView, &handleMessage);
    m_webView->loadRequest(url);
}

void webviewInfo::handleMessage(const kit::Json& message,
                                const platform::WebViewJavascriptBridge::Respond& respond) {
    kit::log("web page message: " + kit::jsonStartForLog(message));
    respond(kAcknowledgement);
    // The message is saved before the notification is posted, so observers of kGototag can read it
    // as soon as they are told.
    FuncPublic::SaveDefaultInfo(message, kGototag);
    kit::Runtime::current().notificationCenter().post(kGototag);
}

void webviewInfo::changeWebviewsize(double percent) {
    if (!m_webView)
        return;
    // std::to_string writes a double as "%f" does.
    m_webView->stringByEvaluatingJavaScriptFromString(
        "document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '" + std::to_string(percent) +
        "%'");
}

void webviewInfo::webViewDidFinishLoad(kit::WebView& webView) {
    webView.stringByEvaluatingJavaScriptFromString(kNoTouchCalloutScript);
}

bool webviewInfo::shouldStartLoadWithRequest(kit::WebView&, const std::string&, NavigationType) {
    return false;
}
