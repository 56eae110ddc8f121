#pragma once

#include <string>

namespace kit {

class WebView;

// What a web view tells the object that follows its page loads. Every method is optional.
class WebViewDelegate {
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

    virtual ~WebViewDelegate() = default;

    // Asked before the page moves to another address; false keeps the page where it is.
    virtual bool shouldStartLoadWithRequest(WebView&, const std::string& /*url*/, NavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const std::string& /*error*/) {}
};

} // namespace kit
