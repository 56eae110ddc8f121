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

// A web page under a bar with a back button and a share button. The share sheet shares a snapshot of
// the page (saved as "savedImage.png" in the documents) or opens the page in the browser; only web
// addresses (http, https) are loaded or opened. The page is built and loaded the first time the screen
// appears; a right swipe goes back.
class SharedWebPageVC : public kit::ViewController,
                        public platform::ActionSheetDelegate,
                        private kit::WebViewDelegate {
public:
    static constexpr const char* kSnapshotFile = "savedImage.png";
    static constexpr const char* kLoadFailedNotice = "页面加载失败，请稍后再试";
    enum ShareButton { kShareToMoments = 0, kOpenInBrowser = 1 };

    explicit SharedWebPageVC(std::string barTitle);
    ~SharedWebPageVC() override;

    void loadView() override;
    void viewDidLoad() override;
    // Every appearance, animated or not: a page pushed without animation would otherwise stay without its
    // bar and its page.
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressShare(kit::Control& sender);
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;

    // nullptr until the screen first appeared.
    kit::WebView* webView() const { return m_webView.get(); }

protected:
    // The page's address; "" when there is none.
    virtual std::string pageAddress() const = 0;
    // Sharing to friends, after the snapshot was saved at `snapshot`.
    virtual void share(const std::string& snapshot) = 0;
    const std::string& barTitle() const { return m_barTitle; }

private:
    void webViewDidStartLoad(kit::WebView&) override;
    void webViewDidFinishLoad(kit::WebView&) override;
    void didFailLoadWithError(kit::WebView&, const std::string& error) override;

    const std::string m_barTitle;
    std::shared_ptr<kit::WebView> m_webView;
    std::unique_ptr<platform::WebPageLoader> m_webLoader;
};
