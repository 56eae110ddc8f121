/*
 * Runs the red-flower board: a title and reward line, a progress ring under a round centre panel
 * showing the count and percentage, plus and minus buttons, and a history table. viewDidLoad
 * builds the board, asks for the target list, and hides the buttons and table. showTarget and
 * showNoTarget switch between the two board states, and setActiveTarget clears the history when
 * the target changes. A tap on the centre asks for the list again, offers to set a target, or
 * confirms a reached target's reward, depending on the state.
 */
#include "growth/RedListVC.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "growth/AddFlowerVC.h"
#include "growth/RedFlowerEntryCell.h"
#include "growth/RedFlowerTable.h"
#include "growth/SetTargetVC.h"
#include "kit/GestureRecognizer.h"
#include "kit/NavigationController.h"
#include "platform/PopupPresenter.h"

namespace {

// Where the navigation bar ends on the screen: the board's view starts there.
constexpr double kBarBottom = 64;
constexpr int kPopupFade = 4;
constexpr int kPopupSlideLeft = 2;

} // namespace

std::shared_ptr<RedListVC> RedListVC::self() {
    // Needs the screen to be owned by a shared_ptr; popups and alerts are given this pointer as
    // their delegate.
    return std::static_pointer_cast<RedListVC>(shared_from_this());
}

void RedListVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    buildBoard();
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, whileScreenExists(*this, [](RedListVC& screen, kit::GestureRecognizer&) {
            FuncPublic::PopAnimation(screen);
        }));
    requestList();
    // Until a target is shown, only the centre panel's prompt is visible.
    add->setHidden(true);
    edit->setHidden(true);
    table->setHidden(true);
}

void RedListVC::viewWillAppear(bool /*animated*/) {
    if (const auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage(*nav->navigationBar(), self(),
                                                    kit::Image::named("RootNavBG"), &RedListVC::PressBack,
                                                    &RedListVC::PressMore, nullptr, std::string("红花榜"), 6);
}

void RedListVC::buildBoard() {
    kit::View& board = *view();
    const kit::Rect title{0, 12, 320, 38};
    titleLabel = FuncPublic::InstanceLabel(kNoTargetLine, title, title, "Arial-BoldMT", 52, 52, 52, 18, board,
                                           1, 0, 1);
    const kit::Rect reward{0, 45, 320, 38};
    redLabel = FuncPublic::InstanceLabel("", reward, reward, "Arial-BoldMT", 255, 1, 1, 17, board, 1, 0, 1);

    progressView = std::make_shared<platform::CircularProgressView>(kit::Rect{60, 90, 200, 200});
    progressView->setShowsText(false);
    progressView->setProgress(0);
    board.addSubview(progressView);
    buildCentrePanel();

    add = addImageButton({12, 164, 36, 36}, "add_normal", &RedListVC::PressPlus);
    edit = addImageButton({272, 154, 36, 36}, "sub_normal", &RedListVC::PressEdit);

    const kit::Rect separator{10, 308, 300, 1};
    FuncPublic::InstanceImageView("more_sperate", "more_sperate", "png", separator, separator, board, 0);

    // The history runs to the bottom of the screen; the board's view starts under the bar.
    const kit::Rect screen = FuncPublic::GetSceneRect();
    // The table starts at y = 310, under the separator, and fills the rest of the view; on a
    // 568-point scene it is 568 - 64 - 310 = 194 points high.
    table = RedFlowerTable::make({0, 310, screen.width, screen.height - kBarBottom - 310});
    table->setDataSource(this);
    table->setDelegate(this);
    board.addSubview(table);
}

void RedListVC::buildCentrePanel() {
    stateView = std::make_shared<kit::View>(kit::Rect{95, 125, 130, 130});
    stateView->setBackgroundColor(kit::Color::rgb(243, 243, 243));
    stateView->setShadow({.color = kit::Color::black(), .offset = {0, -3}, .opacity = 0.7, .radius = 3});
    // A radius of half the 130-point side makes the panel a circle, centred in the ring (the ring
    // spans x 60 to 260, the panel 95 to 225).
    stateView->setCornerRadius(65);
    // Added after the ring, so the panel and its button sit on top of the ring.
    view()->addSubview(stateView);

    auto centre = std::make_shared<kit::Button>(kit::Rect{0, 0, 130, 130});
    centre->addTarget(kit::ControlEvent::TouchUpInside, screenAction(*this, &RedListVC::PressCenter));
    stateView->addSubview(centre);
    const kit::Rect count{0, 25, 130, 38};
    numberLable = FuncPublic::InstanceLabel("0朵", count, count, "Arial-BoldMT", 255, 132, 134, 20,
                                            *stateView, 1, 0, 1);
    const kit::Rect percent{25, 72, 80, 50};
    processLable = FuncPublic::InstanceLabel(kSetTargetPrompt, percent, percent, "Arial-BoldMT", 1, 1, 1, 19,
                                             *stateView, 1, 0, 1);
}

std::shared_ptr<kit::Button> RedListVC::addImageButton(kit::Rect frame, const char* image,
                                                       void (RedListVC::*action)()) {
    return FuncPublic::InstanceButton(image, "png", "", "", frame, frame, *view(),
                                      screenAction(*this, action), 2, 0);
}

std::shared_ptr<kit::TableViewCell> RedListVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    // at() checks the row against the size of the history.
    return RedFlowerEntryCell::make(datasourcetwo.at(static_cast<std::size_t>(indexPath.row)));
}

void RedListVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // Rows act only as a display, so any selection is dropped at once.
    tableView.deselectRow(indexPath);
}

void RedListVC::setActiveTarget(std::optional<kit::Json> target) {
    // Targets are compared by the text of "redflowerid"; a change to or from no target always
    // counts as a different target.
    const bool sameTarget =
        info && target &&
        FuncPublic::IsNull(*info, "redflowerid") == FuncPublic::IsNull(*target, "redflowerid");
    info = std::move(target);
    // The table is reloaded only when there was history to clear.
    if (!sameTarget && !datasourcetwo.empty()) {
        datasourcetwo.clear();
        table->reloadData();
    }
}

void RedListVC::showTarget(const kit::Json& target) {
    const RedFlowerProgress progress = RedFlowerProgress::of(target);
    titleLabel->setText(progress.targetLine);
    redLabel->setText(progress.rewardLine);
    numberLable->setText(progress.countText);
    processLable->setText(progress.percentText);
    // Once a target is reached it can no longer be rewarded or deducted, so both buttons hide.
    add->setHidden(progress.reached);
    edit->setHidden(progress.reached);
    table->setHidden(false);
    progressView->setProgress(progress.ringProgress);
}

void RedListVC::showNoTarget() {
    add->setHidden(true);
    edit->setHidden(true);
    table->setHidden(true);
    progressView->setProgress(0);
    titleLabel->setText(kNoTargetLine);
    processLable->setText(kSetTargetPrompt);
    numberLable->setText("0朵");
}

void RedListVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

void RedListVC::PressMore(kit::Control& /*sender*/) {
    FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create("TargetListVC"));
}

void RedListVC::PressPlus() {
    showFlowerPopup(AddFlowerVC::kRewardTitle);
}

void RedListVC::PressEdit() {
    // With no target, or with a ratio of exactly 0 (no flowers yet on a nonzero target), there is
    // nothing to deduct, so the minus button does nothing.
    if (!info || RedFlowerProgress::of(*info).ratio == 0)
        return;
    showFlowerPopup(AddFlowerVC::kDeductionTitle);
}

void RedListVC::showFlowerPopup(const char* title) {
    auto popup = std::make_shared<AddFlowerVC>();
    popup->setDelegate_(self());
    popup->setTitle_(title);
    platform::PopupPresenter::shared().present(*this, popup, kPopupFade);
}

void RedListVC::PressCenter() {
    // Before the first list the board cannot know whether a target runs already; a list that failed or
    // was refused is asked again.
    if (!m_listArrived) {
        requestList();
        return;
    }
    // No target is running yet, so the centre offers to set one.
    if (!info) {
        auto popup = std::make_shared<SetTargetVC>();
        popup->setDelegate_(self());
        platform::PopupPresenter::shared().present(*this, popup, kPopupFade);
        return;
    }
    // A centre tap does nothing while the target is still unfinished.
    if (!RedFlowerProgress::of(*info).reached)
        return;
    const std::string nickname =
        FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badynick");
    auto alert = std::make_shared<platform::AlertView>(
        "提示", nickname + "经过努力，终于完成了预定目标，您是否已兑现允诺的奖励", self(),
        std::optional<std::string>("取消"), std::vector<std::string>{"确定"});
    // The tag lets alertView tell the answer to this alert apart from other alerts.
    alert->setTag(kCompletionAlertTag);
    alert->show();
}

void RedListVC::alertView(platform::AlertView& alertView, int buttonIndex) {
    // Only button index 1 of the completion alert, and only while a target is active, sends the
    // state update, whose reply goes to ReturnInfofour.
    if (alertView.tag() == kCompletionAlertTag && buttonIndex == 1 && info)
        send(&RedListVC::ReturnInfofour, {{"redflowerid", activeTargetId()}},
             "RedflowerAction_updateRedflowerState.action");
}

void RedListVC::closePopup() {
    // Both cancel actions close the popup with the same style.
    platform::PopupPresenter::shared().dismiss(*this, kPopupSlideLeft);
}

void RedListVC::PressCacel() {
    closePopup();
}

void RedListVC::PressCacelone() {
    closePopup();
}
