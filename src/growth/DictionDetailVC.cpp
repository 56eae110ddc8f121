/*
 * Fills in the handbook tip screen's hooks. The navigation bar is dressed when the screen appears
 * with animation. A share carries the bar title, the tip's title, the snapshot and the tip's
 * address, and a successful share shows an alert.
 */
#include "growth/DictionDetailVC.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "kit/NavigationController.h"
#include "kit/WebAddress.h"

DictionDetailVC::DictionDetailVC() : SharedWebPageVC("朗禾伴宝典") {
}

void DictionDetailVC::viewWillAppear(bool animated) {
    const auto nav = navigationController();
    // Without animation, or outside a navigation controller, the bar is left as it is.
    if (!animated || !nav)
        return;
    UINavigationBarCategory::setBackgroundImage<DictionDetailVC>(
        *nav->navigationBar(), std::static_pointer_cast<DictionDetailVC>(shared_from_this()),
        FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &DictionDetailVC::PressBack, nullptr, nullptr,
        barTitle(), 10);
}

// A link that is no web page is not handed on.
void DictionDetailVC::share(const std::string& snapshot) {
    // The bar title and the tip's own title travel together, so the share carries both names.
    FuncPublic::SharedToInfo(
        *this, barTitle(), m_title, snapshot, kit::WebAddress::isWeb(m_url) ? m_url : "",
        whileScreenExists(*this, [](DictionDetailVC& screen) { screen.SuccessShare(); }));
}

void DictionDetailVC::SuccessShare() {
    FuncPublic::ShowAlert("分享成功!");
}
