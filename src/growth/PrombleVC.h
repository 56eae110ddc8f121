#pragma once

#include "kit/ViewController.h"
#include "kit/WebViewDelegate.h"
#include "platform/ActionSheet.h"

#include <memory>

namespace kit {
class Control;
class WebView;
} // namespace kit
namespace platform {
class WebPageLoader;
}

// "常见问题": the FAQ server's page "/comm_problem.html" in a web view, with a share sheet that saves a
// snapshot of the page or opens it in the browser.
class PrombleVC : public kit::ViewController,
                  public platform::ActionSheetDelegate,
                  private kit::WebViewDelegate {
public:
    static constexpr const char* kSnapshotFile = "savedImage.png";
    static constexpr const char* kLoadFailedNotice = "页面加载失败，请稍后再试";
    enum ShareButton { kShareToMoments = 0, kOpenInBrowser = 1 };

    PrombleVC();
    ~PrombleVC() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressShare(kit::Control& sender);
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;

    // nullptr until the screen first appeared.
    kit::WebView* webView() const { return m_webView.get(); }

private:
    void saveSnapshot();

    void webViewDidStartLoad(kit::WebView&) override;
    void webViewDidFinishLoad(kit::WebView&) override;
    void didFailLoadWithError(kit::WebView&, const std::string& error) override;

    std::shared_ptr<kit::WebView> m_webView;
    std::unique_ptr<platform::WebPageLoader> m_webLoader;
};
