#pragma once

#include "kit/ScrollView.h"
#include "kit/View.h"
#include "kit/WebViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

// Shows a web page. No page engine runs here: the view keeps the address it loads and the scripts it is
// asked to run, and the page's side (a load finishing or failing, a link followed) is played by calling
// the page entries below, as a test or the shell does. Its scroll view fills it.
class WebView : public View {
public:
    WebView();
    explicit WebView(Rect frame);

    WebViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the delegate's owner clears it (or outlives the view).
    void setDelegate(WebViewDelegate* delegate) { m_delegate = delegate; }
    ScrollView& scrollView() { return *m_scrollView; }

    // Starts loading the address, which the program chose itself (the delegate is not asked).
    void loadRequest(const std::string& url);
    const std::string& url() const { return m_url; }
    bool isLoading() const { return m_state == LoadState::Loading; }

    // Runs a script in the page and gives its result as text ("" here: no page runs scripts).
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return m_evaluatedScripts; }

    // The page's side.
    void pageDidFinishLoad();
    void pageDidFailLoad(const std::string& error);
    // The page asks to go to another address; it goes there when the delegate allows.
    void pageNavigates(const std::string& url, WebViewDelegate::NavigationType type);

    void layoutSubviews() override;
    std::string kindName() const override { return "WebView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void startLoad(const std::string& url);

    WebViewDelegate* m_delegate = nullptr;
    std::shared_ptr<ScrollView> m_scrollView;
    enum class LoadState { None, Loading, Loaded, Failed };

    std::string m_url;
    LoadState m_state = LoadState::None;
    std::vector<std::string> m_evaluatedScripts;
};

} // namespace kit
