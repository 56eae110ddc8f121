#include "growth/DictionDetailVC.h"

#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "growth/PageSnapshot.h"
#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/WebAddress.h"
#include "kit/WebView.h"
#include "platform/WebPageLoader.h"

namespace {

constexpr const char* kTitle = "朗禾伴宝典";

void goBack(const std::weak_ptr<kit::ViewController>& weakScreen) {
    if (const auto screen = weakScreen.lock())
        FuncPublic::PopAnimation(*screen);
}

} // namespace

DictionDetailVC::DictionDetailVC() = default;

DictionDetailVC::~DictionDetailVC() {
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

void DictionDetailVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::white());
}

void DictionDetailVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, [weakSelf = weak_from_this()](kit::GestureRecognizer&) { goBack(weakSelf); });
}

void DictionDetailVC::viewWillAppear(bool animated) {
    const auto nav = navigationController();
    if (!animated || !nav)
        return;
    UINavigationBarCategory::setBackgroundImage<DictionDetailVC>(
        *nav->navigationBar(), std::static_pointer_cast<DictionDetailVC>(shared_from_this()),
        FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &DictionDetailVC::PressBack, nullptr, nullptr,
        kTitle, 10);
}

void DictionDetailVC::viewDidAppear(bool) {
    if (const auto nav = navigationController()) {
        UINavigationBarCategory::setBackgroundImage<DictionDetailVC>(
            *nav->navigationBar(), std::static_pointer_cast<DictionDetailVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &DictionDetailVC::PressBack,
            &DictionDetailVC::PressShare, nullptr, kTitle, 6);
    }
    if (m_webView)
        return;
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    m_webView = std::make_shared<kit::WebView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    m_webView->setDelegate(this);
    view()->addSubview(m_webView);
    m_webLoader = std::make_unique<platform::WebPageLoader>(m_webView);
    if (isWebPage())
        m_webLoader->load(m_url);
    else
        kit::log("DictionDetailVC: the tip's address is not a web page and is not loaded: " + m_url);
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, [weakSelf = weak_from_this()](kit::GestureRecognizer&) { goBack(weakSelf); });
}

bool DictionDetailVC::isWebPage() const {
    return kit::WebAddress::isWeb(m_url);
}

void DictionDetailVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void DictionDetailVC::PressShare(kit::Control&) {
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::static_pointer_cast<DictionDetailVC>(shared_from_this()), "取消", std::nullopt,
        std::vector<std::string>{"分享到朋友圈", "在浏览器中打开"});
    sheet->showInView(*view());
}

void DictionDetailVC::actionSheet(platform::ActionSheet&, int buttonIndex) {
    if (buttonIndex == kOpenInBrowser) {
        if (isWebPage())
            kit::Application::shared().openURL(m_url);
        else
            kit::log("DictionDetailVC: the tip's address is not a web page and is not opened: " + m_url);
    } else if (buttonIndex == kShareToMoments) {
        const std::filesystem::path path = FuncPublic::getFilePath(kSnapshotFile, 1);
        PageSnapshot::save(*view(), path);
        FuncPublic::SharedToInfo(*this, kTitle, m_title, path.string(), isWebPage() ? m_url : std::string(),
                                 [weakSelf = weak_from_this()] {
                                     if (const auto self =
                                             std::static_pointer_cast<DictionDetailVC>(weakSelf.lock()))
                                         self->SuccessShare();
                                 });
    }
}

void DictionDetailVC::SuccessShare() {
    FuncPublic::ShowAlert("分享成功!");
}

void DictionDetailVC::webViewDidStartLoad(kit::WebView&) {
    FuncPublic::StartActivityAnimation(*this);
}

void DictionDetailVC::webViewDidFinishLoad(kit::WebView&) {
    FuncPublic::StopActivityAnimation();
}

void DictionDetailVC::didFailLoadWithError(kit::WebView&, const std::string& error) {
    kit::log("DictionDetailVC: the tip's page did not load: " + error);
    FuncPublic::StopActivityAnimation();
    FuncPublic::ShowHUD(kLoadFailedNotice, *this);
}
