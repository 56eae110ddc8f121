/*
 * Runs the interaction feed screen: on load it makes the picture viewer and a scroll grid, and on
 * each appearance it restores the bar's buttons and asks for the feed again. The grid calls
 * InstanceDelegate once per post index, and each call stacks a FeedPostView below the last by
 * advancing HeightY. Button tags carry the post index back: kContentTag plus the index opens the
 * detail, and kPraiseButtonTag plus the index locates the post view.
 */
#include "growth/GrowthInteraVC.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "common/ScreenRegistry.h"
#include "common/UINavigationBarCategory.h"
#include "common/UpdateScrollView.h"
#include "growth/DiscoveryScreens.h"
#include "growth/GrowthDetailVC.h"
#include "kit/NavigationController.h"

// Only valid once a shared_ptr owns this screen, since shared_from_this needs that owner.
std::shared_ptr<GrowthInteraVC> GrowthInteraVC::self() {
    return std::static_pointer_cast<GrowthInteraVC>(shared_from_this());
}

void GrowthInteraVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_viewer = std::make_unique<PictureViewer>(*this);
    const kit::Rect screen = FuncPublic::GetSceneRect();
    _scrollViewItems = std::make_shared<UpdateScrollView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    // The grid reports back here (post building, reload, deceleration), so its delegate is set
    // before it can ask for posts.
    _scrollViewItems->setDele_(self());
    _scrollViewItems->setUserInteractionEnabled(true);
    view()->addSubview(_scrollViewItems);
}

void GrowthInteraVC::viewWillAppear(bool /*animated*/) {
    if (const auto nav = navigationController()) {
        // Shown whatever hid it before (the picture viewer hides it while open).
        nav->setNavigationBarHidden(false, false);
        UINavigationBarCategory::setBackgroundImage(
            *nav->navigationBar(), self(), kit::Image::named("RootNavBG"), &GrowthInteraVC::PressBack,
            &GrowthInteraVC::PressTakePhoto, nullptr, std::string("成长互动"), 2);
    }
    // Every appearance reloads the feed, so coming back from a detail or the composer shows fresh
    // posts and praise counts.
    requestFeed();
}

void GrowthInteraVC::InstanceDelegate(UpdateScrollView& /*scrollView*/, const kit::Json& /*array*/,
                                      const std::string& /*type*/, kit::Size /*unit*/, int /*showCount*/,
                                      int /*rowCount*/, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= datasource->size())
        return;
    auto post = std::make_shared<FeedPostView>(
        *this, (*datasource)[static_cast<std::size_t>(index)], index, HeightY,
        FeedPostView::Actions{screenAction(*this, &GrowthInteraVC::PressContent),
                              screenAction(*this, &GrowthInteraVC::PressAdd)});
    _scrollViewItems->addSubview(post);
    // Each post starts where the previous one ended: a first post 200 tall at 0 puts the second at
    // 200 plus kGap, so posts stack in the order the calls arrive.
    HeightY += post->frame().height + FeedPostView::kGap;
}

// Replaces the grid's unit-based content size with the stacked posts' total height, at a fixed
// width of 320.
void GrowthInteraVC::scrollViewDidEndDecelerating(unsigned /*page*/, UpdateScrollView& scrollView) {
    // The grid sizes its content by its unit height while it builds; the posts are as tall as they are.
    if (&scrollView == _scrollViewItems.get())
        scrollView.setContentSize({320, HeightY});
}

// Searches each FeedPostView for a subview tagged kPraiseButtonTag plus the index, and returns
// null if that post has not been built.
FeedPostView* GrowthInteraVC::postView(std::size_t index) const {
    for (const auto& subview : _scrollViewItems->subviews())
        if (auto* post = dynamic_cast<FeedPostView*>(subview.get());
            post && post->viewWithTag(FeedPostView::kPraiseButtonTag + static_cast<int>(index)))
            return post;
    return nullptr;
}

void GrowthInteraVC::removePosts() {
    // Walks a copy of the subview list, because removing a view changes the list; the grid's other
    // subviews stay.
    for (const auto& subview : std::vector(_scrollViewItems->subviews()))
        if (dynamic_cast<FeedPostView*>(subview.get()))
            subview->removeFromSuperview();
}

void GrowthInteraVC::PressContent(kit::Control& sender) {
    // The tag is kContentTag plus the post index, so subtracting gives the index back, and an
    // index outside the feed is ignored.
    const int index = sender.tag() - FeedPostView::kContentTag;
    if (index < 0 || static_cast<std::size_t>(index) >= datasource->size())
        return;
    auto detail = std::make_shared<GrowthDetailVC>();
    detail->set_Date((*datasource)[static_cast<std::size_t>(index)]);
    detail->initView();
    FuncPublic::PushAnimation(*this, detail);
}

void GrowthInteraVC::PressTakePhoto(kit::Control& /*sender*/) {
    FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create(DiscoveryScreens::kComposer));
}

void GrowthInteraVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
