/*
 * Builds one feed post as a white view. Beneath everything is a full-size button that opens the
 * detail, with the author, content and thumbnails from PostViews above it, then a bar with comment
 * and praise counts. The height is only known after the content and thumbnails are placed, so the
 * frame is set again at the end and the button stretched to the final bounds. Tags offset by the
 * post index let shared actions tell which post was touched.
 */
#include "growth/FeedPostView.h"

#include "common/FuncPublic.h"
#include "growth/PostViews.h"
#include "kit/Image.h"
#include "kit/JsonNumber.h"

namespace {

constexpr double kTextTop = 68;
constexpr double kBarGap = 6;
constexpr double kBarHeight = 30;
// White below the bar, before the gap to the next post.
constexpr double kBelowBar = 2;

const char* praiseIcon(const kit::Json& post) {
    // Any non-zero orNotPraise shows the pressed icon, and zero or a missing value shows the plain
    // one.
    return kit::JsonNumber::integerValue(post, "orNotPraise") != 0 ? "icon_good_press" : "icon_good";
}

} // namespace

FeedPostView::FeedPostView(kit::ViewController& screen, const kit::Json& post, int index, double top,
                           const Actions& actions)
    : kit::View(kit::Rect{0, top, 320, 120}) {
    setBackgroundColor(kit::Color::white());
    const kit::Rect arrow{287, 12, 20, 12};
    FuncPublic::InstanceImageView("btn_down", "btn_down", "png", arrow, arrow, *this, -1);
    // Added first, so that everything else lies above it.
    auto wholePost = std::make_shared<kit::Button>(kit::Rect{0, 0, 320, 120});
    wholePost->setTag(kContentTag + index);
    wholePost->addTarget(kit::ControlEvent::TouchUpInside, actions.openDetail);
    addSubview(wholePost);

    PostViews::addAuthor(*this, post);
    // The content's result plus 68 is where the thumbnails start.
    const double changingY = PostViews::addContent(*this, post, 300) + kTextTop;
    const auto pictures = PostViews::picturePaths(post);
    // Thumbnail tags start at (index + 1) × kThumbnailTagStep, so each post gets its own tag
    // range: post 0 starts at one step, post 1 at two steps.
    PostViews::addThumbnails(*this, screen, pictures, changingY, (index + 1) * kThumbnailTagStep,
                             kit::ContentMode::ScaleAspectFill);
    // The bar sits 6 points below the thumbnails, or 6 below the content when there are no
    // pictures.
    m_barTop = PostViews::thumbnailsHeight(pictures.size()) + changingY + kBarGap;

    auto bar = std::make_shared<kit::View>(kit::Rect{0, m_barTop, 320, kBarHeight});
    bar->setBackgroundColor(kit::Color::rgb(250, 250, 250));
    addSubview(bar);
    const kit::Rect comment{28, 6, 20, 18};
    FuncPublic::InstanceButton("icon_comment", "png", "", "", comment, comment, *bar, actions.openDetail, 1,
                               kContentTag + index);
    const kit::Rect comments{50, 6, 30, 18};
    FuncPublic::InstanceLabel(PostViews::text(post, "commentcount"), comments, comments, "Arial", 185, 185,
                              185, 11, *bar, 0, -1, 2);
    const kit::Rect praiseCount{210, 6, 30, 18};
    m_praiseCount = FuncPublic::InstanceLabel("", praiseCount, praiseCount, "Arial", 185, 185, 185, 11, *bar,
                                              0, kPraiseCountTag + index, 2);
    const kit::Rect praise{190, 6, 20, 18};
    m_praiseButton = FuncPublic::InstanceButton(praiseIcon(post), "png", "", "", praise, praise, *bar,
                                                actions.praise, 1, kPraiseButtonTag + index);
    showPraise(post);

    // A bar top of 200 gives a post 232 high: 30 for the bar and 2 of white below it.
    const double height = m_barTop + kBarHeight + kBelowBar;
    setFrame({0, top, 320, height});
    wholePost->setFrame(bounds());
}

void FeedPostView::showPraise(const kit::Json& post) {
    // The count and icon are read again from the post. The icon follows the same orNotPraise rule
    // the button was created with.
    m_praiseCount->setText(PostViews::text(post, "praise"));
    m_praiseButton->setBackgroundImage(kit::Image::named(praiseIcon(post)));
}
