/*
 * Plays the part of a web view without a page engine. It records the loaded address and every
 * script it is asked to run, keeps a load state, and reports changes to an optional delegate.
 * Loads the program asks for (loadRequest) and page navigations the delegate allows both go
 * through startLoad.
 */
#include "kit/WebView.h"

namespace kit {

WebView::WebView() : WebView(Rect{}) {
}

WebView::WebView(Rect frame)
    : View(frame), m_scrollView(std::make_shared<ScrollView>(Rect{0, 0, frame.width, frame.height})) {
    addSubview(m_scrollView);
}

void WebView::loadRequest(const std::string& url) {
    startLoad(url);
}

void WebView::startLoad(const std::string& url) {
    // State and address change before the delegate is told, so the delegate sees isLoading() true
    // and the new url().
    m_url = url;
    m_state = LoadState::Loading;
    if (m_delegate)
        m_delegate->webViewDidStartLoad(*this);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    m_evaluatedScripts.push_back(script);
    return {};
}

void WebView::pageDidFinishLoad() {
    m_state = LoadState::Loaded;
    if (m_delegate)
        m_delegate->webViewDidFinishLoad(*this);
}

void WebView::pageDidFailLoad(const std::string& error) {
    m_state = LoadState::Failed;
    if (m_delegate)
        m_delegate->didFailLoadWithError(*this, error);
}

void WebView::pageNavigates(const std::string& url, WebViewDelegate::NavigationType type) {
    if (m_delegate && !m_delegate->shouldStartLoadWithRequest(*this, url, type))
        return;
    startLoad(url);
}

void WebView::layoutSubviews() {
    // The constructor sized the scroll view only to the first frame; each layout makes it fill the
    // current bounds.
    m_scrollView->setFrame({0, 0, bounds().width, bounds().height});
}

void WebView::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back(quoted(m_url));
    switch (m_state) {
    case LoadState::Loading:
        details.push_back("loading");
        break;
    case LoadState::Loaded:
        details.push_back("loaded");
        break;
    case LoadState::Failed:
        details.push_back("failed");
        break;
    case LoadState::None:
        break;
    }
}

} // namespace kit
