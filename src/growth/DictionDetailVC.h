#pragma once

#include "kit/ViewController.h"
#include "kit/WebViewDelegate.h"
#include "platform/ActionSheet.h"

#include <memory>
#include <string>

namespace kit {
class Control;
class WebView;
} // namespace kit
namespace platform {
class WebPageLoader;
}

// One handbook tip: its page in a web view, shared as a snapshot with the tip's title and address, or
// opened in the browser. Only web addresses (http, https) are loaded or opened.
class DictionDetailVC : public kit::ViewController,
                        public platform::ActionSheetDelegate,
                        private kit::WebViewDelegate {
public:
    static constexpr const char* kSnapshotFile = "savedImage.png";
    static constexpr const char* kLoadFailedNotice = "页面加载失败，请稍后再试";
    enum ShareButton { kShareToMoments = 0, kOpenInBrowser = 1 };

    DictionDetailVC();
    ~DictionDetailVC() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressShare(kit::Control& sender);
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void SuccessShare();

    const std::string& url() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }
    // The tip's title, which a share carries.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    // nullptr until the screen first appeared.
    kit::WebView* webView() const { return m_webView.get(); }

private:
    bool isWebPage() const;
    void webViewDidStartLoad(kit::WebView&) override;
    void webViewDidFinishLoad(kit::WebView&) override;
    void didFailLoadWithError(kit::WebView&, const std::string& error) override;

    std::string m_url;
    std::string m_title;
    std::shared_ptr<kit::WebView> m_webView;
    std::unique_ptr<platform::WebPageLoader> m_webLoader;
};
