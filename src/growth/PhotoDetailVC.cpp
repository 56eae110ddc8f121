/*
 * A full-screen photo pager. InitImageAblum, run once the view exists, splits the photo list and
 * lays one hidden image view per photo across a paging scroll view, starting each download.
 * setImage fits a photo into its page and reveals it, and ReloadimageView refits every photo after
 * each download completes. Paging updates the counter. Delete asks for confirmation, then posts
 * the stored photo id; on success ReturnInfo pops the screen after kBackDelay seconds.
 */
#include "growth/PhotoDetailVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "growth/PictureFit.h"
#include "growth/PicturePaths.h"
#include "growth/PictureViewer.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "platform/ImageViewWebImage.h"

// The scroll view can outlive this screen inside the view hierarchy, so its delegate is cleared to
// stop calls into a destroyed screen.
PhotoDetailVC::~PhotoDetailVC() {
    if (myScrollView)
        myScrollView->setDelegate(nullptr);
}

void PhotoDetailVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::rgb(83, 83, 83));
}

void PhotoDetailVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

void PhotoDetailVC::InitImageAblum(const std::string& photourls) {
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    currentIndex = 0;
    myScrollView = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, screen.width, screen.height});
    myScrollView->setBounces(false);
    myScrollView->setPagingEnabled(true);
    myScrollView->setDelegate(this);
    view()->addSubview(myScrollView);
    m_photos = photourls;
    const std::vector<std::string> paths = PicturePaths::split(photourls);
    m_photoCount = static_cast<int>(paths.size());
    // Photo i sits at x = i × screen width with tag kPhotoTagBase + i, and setImage recovers the
    // index from that tag. A photo stays transparent until a picture is fitted.
    for (int i = 0; i < m_photoCount; ++i) {
        auto photo =
            std::make_shared<kit::ImageView>(kit::Rect{i * screen.width, 0, screen.width, screen.height});
        photo->setTag(kPhotoTagBase + i);
        photo->setAlpha(0);
        photo->setContentMode(kit::ContentMode::ScaleAspectFill);
        photo->setUserInteractionEnabled(true);
        photo->setClipsToBounds(true);
        myScrollView->addSubview(photo);
        platform::ImageViewWebImage::setImageWithURL(
            photo, FuncPublic::GetNewPhotoUrl(paths[static_cast<std::size_t>(i)]), nullptr,
            whileScreenExists(*this, [](PhotoDetailVC& screen) { screen.ReloadimageView(); }));
        // A picture the view already holds right after the call is fitted at once instead of
        // waiting for the completion.
        if (photo->image())
            setImage(photo->image(), *photo);
    }
    // The strip is 320 points per photo: for example, 3 photos give 960.
    myScrollView->setContentSize({m_photoCount * PictureViewer::kPageWidth, screen.height});

    // The counter sits 52 points above the screen's bottom, moved by IosPosChange.
    const kit::Rect counter{0, screen.height - 52 + FuncPublic::IosPosChange(), 320, 28};
    pages = FuncPublic::InstanceLabel("", counter, counter, "Arial", 233, 233, 233, 15, *view(), 0, -1, 1);
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, whileScreenExists(*this, [](PhotoDetailVC& screen, kit::GestureRecognizer&) {
            FuncPublic::PopAnimation(screen);
        }));
    const double top = FuncPublic::IosPosChange();
    FuncPublic::InstanceButton("arrow_left", "png", "", "", {0, top, 44, 44}, {0, top, 44, 44}, *view(),
                               screenAction(*this, &PhotoDetailVC::PressBack), 2, -1);
    FuncPublic::InstanceButton("icon_shanchu_unfocused", "png", "", "", {270, top, 44, 44},
                               {270, top, 44, 44}, *view(), screenAction(*this, &PhotoDetailVC::PressDeleted),
                               2, -1);
    // The counter starts on the first photo, reading "1/N".
    pages->setText(PictureViewer::counterText(0, m_photoCount));
}

void PhotoDetailVC::ReloadimageView() {
    for (int i = 0; i < m_photoCount; ++i)
        if (const auto photo =
                std::dynamic_pointer_cast<kit::ImageView>(myScrollView->viewWithTag(kPhotoTagBase + i)))
            setImage(photo->image(), *photo);
}

// The photo's page is its index, so fitting the same view again gives the same frame.
void PhotoDetailVC::setImage(const kit::ImagePtr& image, kit::ImageView& imageView) {
    // An image with zero width or height is ignored, so the view stays transparent.
    if (!PictureFit::hasPixels(image))
        return;
    imageView.setImage(image);
    const kit::Size page = view()->frame().size();
    // The page's left edge comes from the tag: tag 10002 on a 375-point page gives 750, and the
    // fitted rect is shifted into the third page.
    const double left = (imageView.tag() - kPhotoTagBase) * page.width;
    kit::Rect fitted = PictureFit::fit(image->size(), page).rect;
    fitted.x += left;
    imageView.setFrame(fitted);
    imageView.setAlpha(1);
}

void PhotoDetailVC::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    if (&scrollView != myScrollView.get())
        return;
    // pageOf rounds the offset to the nearest page, then the counter shows it from 1.
    currentIndex = PictureViewer::pageOf(scrollView);
    pages->setText(PictureViewer::counterText(currentIndex, m_photoCount));
}

void PhotoDetailVC::PressDeleted(kit::Control&) {
    auto alert =
        std::make_shared<platform::AlertView>("提示", "与这张照片同时发布的一组照片都将会被删除",
                                              std::static_pointer_cast<PhotoDetailVC>(shared_from_this()),
                                              "取消", std::vector<std::string>{"确定"});
    alert->setTag(kDeleteAlertTag);
    alert->show();
}

void PhotoDetailVC::alertView(platform::AlertView& alertView, int buttonIndex) {
    // Only the delete alert's "确定" button acts, at index 1 after the cancel button; any other
    // alert or button is ignored.
    if (alertView.tag() != kDeleteAlertTag || buttonIndex != 1)
        return;
    // The id is read from the stored defaults at this moment under kPhotoIdKey, not from this
    // screen's photos.
    SGGateway::defaultGateway().gateway(
        *this, &PhotoDetailVC::ReturnInfo, kit::Json::object(),
        {{"photoid", FuncPublic::textOfEntry(FuncPublic::GetDefaultInfo(kPhotoIdKey))}},
        "PhotosAction_delPhotos.action", "POST");
}

void PhotoDetailVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    FuncPublic::ShowHUD(ApiReply::message(reply), *this);
    // The reply's message shows in every case; only when ApiReply::isOne holds does the screen
    // leave.
    if (!ApiReply::isOne(reply))
        return;
    // The pop waits kBackDelay (0.7) seconds after the HUD appears, and the timer is kept in
    // m_back.
    m_back = kit::Runtime::current().loop().schedule(kit::Seconds(kBackDelay),
                                                     [this] { FuncPublic::PopAnimation(*this); });
}

void PhotoDetailVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}
