/*
 * Shows a web page under a given bar title, with a share button that can snapshot the screen for
 * sharing or open the page in the browser. The web view and its loader are built on the first
 * viewDidAppear and kept afterwards; later appearances only set the navigation bar again. An
 * address that pageAddress gives is loaded only when it is a web address, and otherwise goes down
 * the same failure path as a failed load. A failure is logged and a notice is shown.
 */
#include "growth/SharedWebPageVC.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "growth/PageSnapshot.h"
#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/WebAddress.h"
#include "kit/WebView.h"
#include "platform/WebPageLoader.h"

namespace {

// The pop runs through whileScreenExists, bound to this screen, and is used for the swipe gesture.
auto goBack(SharedWebPageVC& screen) {
    return whileScreenExists(
        screen, [](SharedWebPageVC& target, kit::GestureRecognizer&) { FuncPublic::PopAnimation(target); });
}

} // namespace

SharedWebPageVC::SharedWebPageVC(std::string barTitle) : m_barTitle(std::move(barTitle)) {
}

SharedWebPageVC::~SharedWebPageVC() {
    // The web view holds this screen as its delegate, so the link is cleared first.
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

void SharedWebPageVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::white());
}

void SharedWebPageVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    FuncPublic::UISwipeGestrue_Direction(*view(), 0, goBack(*this));
}

void SharedWebPageVC::viewDidAppear(bool) {
    if (const auto nav = navigationController()) {
        UINavigationBarCategory::setBackgroundImage<SharedWebPageVC>(
            *nav->navigationBar(), std::static_pointer_cast<SharedWebPageVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &SharedWebPageVC::PressBack,
            &SharedWebPageVC::PressShare, nullptr, m_barTitle, 6);
    }
    // An existing web view means the page was already loaded; it is not reloaded.
    if (m_webView)
        return;
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The web view fills the screen except 64 points.
    m_webView = std::make_shared<kit::WebView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    m_webView->setDelegate(this);
    view()->addSubview(m_webView);
    m_webLoader = std::make_unique<platform::WebPageLoader>(m_webView);
    const std::string page = pageAddress();
    // A bad address never reaches the loader; the failure handler reports it as a failed load.
    if (kit::WebAddress::isWeb(page))
        m_webLoader->load(page);
    else
        didFailLoadWithError(*m_webView, "not a web page: \"" + page + "\"");
    FuncPublic::UISwipeGestrue_Direction(*view(), 0, goBack(*this));
}

void SharedWebPageVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void SharedWebPageVC::PressShare(kit::Control&) {
    // The sheet has an empty title, "取消" to cancel, no destructive button and two choices;
    // actionSheet compares the pressed index with kOpenInBrowser and kShareToMoments.
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::static_pointer_cast<SharedWebPageVC>(shared_from_this()), "取消", std::nullopt,
        std::vector<std::string>{"分享到朋友圈", "在浏览器中打开"});
    sheet->showInView(*view());
}

void SharedWebPageVC::actionSheet(platform::ActionSheet&, int buttonIndex) {
    if (buttonIndex == kOpenInBrowser) {
        const std::string page = pageAddress();
        // The address is checked again before it is handed to the system to open.
        if (kit::WebAddress::isWeb(page))
            kit::Application::shared().openURL(page);
        else
            kit::log(m_barTitle + ": not a web page, not opened: \"" + page + "\"");
    } else if (buttonIndex == kShareToMoments) {
        // The whole screen is saved as an image to kSnapshotFile's path, and that path is what
        // gets shared.
        const std::filesystem::path path = FuncPublic::getFilePath(kSnapshotFile, 1);
        PageSnapshot::save(*view(), path);
        share(path.string());
    }
}

void SharedWebPageVC::webViewDidStartLoad(kit::WebView&) {
    FuncPublic::StartActivityAnimation(*this);
}

void SharedWebPageVC::webViewDidFinishLoad(kit::WebView&) {
    FuncPublic::StopActivityAnimation();
}

void SharedWebPageVC::didFailLoadWithError(kit::WebView&, const std::string& error) {
    // The log names the page by its bar title.
    kit::log(m_barTitle + ": the page did not load: " + error);
    FuncPublic::StopActivityAnimation();
    FuncPublic::ShowHUD(kLoadFailedNotice, *this);
}
