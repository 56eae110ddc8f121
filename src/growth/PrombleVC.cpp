#include "growth/PrombleVC.h"

#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "growth/FaqAddress.h"
#include "growth/PageSnapshot.h"
#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/WebView.h"
#include "platform/WebPageLoader.h"

namespace {

void goBack(const std::weak_ptr<kit::ViewController>& weakScreen) {
    if (const auto screen = weakScreen.lock())
        FuncPublic::PopAnimation(*screen);
}

} // namespace

PrombleVC::PrombleVC() = default;

PrombleVC::~PrombleVC() {
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

void PrombleVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::white());
}

void PrombleVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, [weakSelf = weak_from_this()](kit::GestureRecognizer&) { goBack(weakSelf); });
}

// Every appearance, animated or not: a page pushed without animation would otherwise stay without its bar
// and its page.
void PrombleVC::viewDidAppear(bool) {
    if (const auto nav = navigationController()) {
        // The share button shows: without it the share sheet could not be reached.
        UINavigationBarCategory::setBackgroundImage<PrombleVC>(
            *nav->navigationBar(), std::static_pointer_cast<PrombleVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &PrombleVC::PressBack,
            &PrombleVC::PressShare, nullptr, "常见问题", 6);
    }
    if (m_webView)
        return;
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    m_webView = std::make_shared<kit::WebView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    m_webView->setDelegate(this);
    view()->addSubview(m_webView);
    m_webLoader = std::make_unique<platform::WebPageLoader>(m_webView);
    const std::string page = FaqAddress::page();
    if (page.empty())
        didFailLoadWithError(*m_webView, "no FAQ server is set");
    else
        m_webLoader->load(page);
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, [weakSelf = weak_from_this()](kit::GestureRecognizer&) { goBack(weakSelf); });
}

void PrombleVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void PrombleVC::PressShare(kit::Control&) {
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::static_pointer_cast<PrombleVC>(shared_from_this()), "取消", std::nullopt,
        std::vector<std::string>{"分享到朋友圈", "在浏览器中打开"});
    sheet->showInView(*view());
}

void PrombleVC::actionSheet(platform::ActionSheet&, int buttonIndex) {
    if (buttonIndex == kOpenInBrowser) {
        if (const std::string page = FaqAddress::page(); !page.empty())
            kit::Application::shared().openURL(page);
    } else if (buttonIndex == kShareToMoments) {
        saveSnapshot();
    }
}

void PrombleVC::saveSnapshot() {
    PageSnapshot::save(*view(), FuncPublic::getFilePath(kSnapshotFile, 1));
}

void PrombleVC::webViewDidStartLoad(kit::WebView&) {
    FuncPublic::StartActivityAnimation(*this);
}

void PrombleVC::webViewDidFinishLoad(kit::WebView&) {
    FuncPublic::StopActivityAnimation();
}

void PrombleVC::didFailLoadWithError(kit::WebView&, const std::string& error) {
    kit::log("PrombleVC: the FAQ page did not load: " + error);
    FuncPublic::StopActivityAnimation();
    FuncPublic::ShowHUD(kLoadFailedNotice, *this);
}
