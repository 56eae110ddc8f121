/*
 * A full-screen picture viewer built inside a host view controller. The constructor adds a
 * transparent panel holding a black backdrop, a paging strip and a counter. Tapped records the
 * post's pictures and builds a page for each picture the finder returns a thumbnail for. After
 * kOpenDelay the tapped page grows from its thumbnail while the backdrop fades in. A page tap,
 * reported through the page delegate, shrinks it back and hides the panel. The host is held
 * weakly, and Tapped and a page tap do nothing once it is gone.
 */
#include "growth/PictureViewer.h"

#include "common/FuncPublic.h"
#include "growth/ImgScrollView.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "kit/ViewController.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a thumbnail lies in the host's view: a page grows from there and shrinks back to it.
kit::Rect placeInHost(const kit::ImageView& thumbnail, const kit::View& hostView) {
    // A thumbnail with no superview gives its frame unconverted.
    return thumbnail.superview() ? thumbnail.superview()->convertRect(thumbnail.frame(), &hostView)
                                 : thumbnail.frame();
}

} // namespace

PictureViewer::PictureViewer(kit::ViewController& host) : m_host(host.weak_from_this()) {
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    m_scrollPanel = std::make_shared<kit::View>(kit::Rect{0, 0, screen.width, screen.height});
    m_scrollPanel->setBackgroundColor(kit::Color::clear());
    m_scrollPanel->setAlpha(0);
    host.view()->addSubview(m_scrollPanel);

    m_markView = std::make_shared<kit::View>(m_scrollPanel->bounds());
    m_markView->setBackgroundColor(kit::Color::black());
    m_markView->setAlpha(0);
    m_scrollPanel->addSubview(m_markView);

    m_myScrollView = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, screen.width, screen.height});
    m_myScrollView->setBounces(false);
    m_myScrollView->setPagingEnabled(true);
    m_myScrollView->setDelegate(this);
    // Three pages wide until addSubImgView sets the width from the picture count.
    m_myScrollView->setContentSize({3 * kPageWidth, screen.height});
    m_scrollPanel->addSubview(m_myScrollView);

    const kit::Rect counter{0, screen.height - 52 + FuncPublic::IosPosChange(), 320, 28};
    m_pages =
        FuncPublic::InstanceLabel("", counter, counter, "Arial", 233, 233, 233, 15, *m_scrollPanel, 0, -1, 1);
}

// Pages and the strip can outlive the viewer inside the host's view, so every delegate pointing
// here is cleared.
PictureViewer::~PictureViewer() {
    m_myScrollView->setDelegate(nullptr);
    for (const auto& subview : m_myScrollView->subviews())
        if (auto* page = dynamic_cast<ImgScrollView*>(subview.get()))
            page->setI_delegate(nullptr);
}

// Counts the ";" characters: "a;b;" gives 2 and "a;b" gives 1.
int PictureViewer::pictureCount(const std::string& imageurls) {
    return static_cast<int>(std::count(imageurls.begin(), imageurls.end(), ';'));
}

void PictureViewer::Tapped(kit::ImageView& thumbnail, int index, int pictureCount, ThumbnailFinder thumbnails,
                           std::vector<std::string> addresses) {
    const auto host = m_host.lock();
    // An index outside 0 to pictureCount − 1 is ignored.
    if (!host || index < 0 || index >= pictureCount)
        return;
    if (const auto nav = host->navigationController())
        nav->setNavigationBarHidden(true, false);
    // Moving the panel to the front puts it over views the host added after the viewer.
    host->view()->bringSubviewToFront(m_scrollPanel);
    m_scrollPanel->setAlpha(1);
    m_currentIndex = index;
    m_pictureCount = pictureCount;
    m_thumbnails = std::move(thumbnails);
    m_addresses = std::move(addresses);
    showCounter();
    // The start rect is taken from the thumbnail's place in the host view, before the strip moves
    // and its pages are rebuilt.
    const kit::Rect start = placeInHost(thumbnail, *host->view());
    // Scrolls so the tapped page shows: index 2 gives x = 640.
    m_myScrollView->setContentOffset({m_currentIndex * kPageWidth, m_myScrollView->contentOffset().y});
    addSubImgView();
    // The tapped page is added on its own, starting at the thumbnail's rect; addSubImgView skips
    // it.
    const auto page = addPage(m_currentIndex, start, thumbnail, m_myScrollView->contentOffset().y);
    m_openTimer = kit::Runtime::current().loop().schedule(kit::Seconds(kOpenDelay),
                                                          [this, weakPage = std::weak_ptr(page)] {
                                                              if (const auto page = weakPage.lock())
                                                                  setOriginFrame(*page);
                                                          });
}

void PictureViewer::addSubImgView() {
    // The list is copied because removeFromSuperview changes the subviews during the loop.
    for (const auto& subview : std::vector(m_myScrollView->subviews()))
        subview->removeFromSuperview();
    const auto host = m_host.lock();
    for (int i = 0; host && i < m_pictureCount; ++i) {
        if (i == m_currentIndex)
            continue;
        // Without a finder or a thumbnail, that index gets no page and its slot stays empty.
        const auto thumbnail = m_thumbnails ? m_thumbnails(i) : nullptr;
        if (!thumbnail)
            continue;
        // The other pages go straight to their shown rect, with no animation, at top 0.
        addPage(i, placeInHost(*thumbnail, *host->view()), *thumbnail, 0)->setAnimationRect();
    }
    // For example, 4 pictures give a 1280-point strip.
    m_myScrollView->setContentSize(
        {m_pictureCount * kPageWidth, kit::Application::shared().mainScreenBounds().height});
}

std::shared_ptr<ImgScrollView> PictureViewer::addPage(int index, kit::Rect start,
                                                      const kit::ImageView& thumbnail, double top) {
    const kit::Rect strip = m_myScrollView->bounds();
    auto page =
        std::make_shared<ImgScrollView>(kit::Rect{index * strip.width, top, strip.width, strip.height});
    page->setContentWithFrame(start);
    page->setImage(thumbnail.image());
    // With no address for this index, the page keeps the thumbnail's image.
    if (index < static_cast<int>(m_addresses.size()))
        page->loadPicture(m_addresses[static_cast<std::size_t>(index)]);
    m_myScrollView->addSubview(page);
    page->setI_delegate(this);
    return page;
}

void PictureViewer::setOriginFrame(ImgScrollView& page) {
    kit::Animation::animate(kGrowDuration, [&] {
        page.setAnimationRect();
        m_markView->setAlpha(1);
    });
}

void PictureViewer::tapImageViewTappedWithObject(ImgScrollView& page) {
    const auto host = m_host.lock();
    if (!host)
        return;
    // The bar was hidden without animation on opening and comes back animated here.
    if (const auto nav = host->navigationController())
        nav->setNavigationBarHidden(false, true);
    kit::Animation::animate(
        kShrinkDuration,
        [&] {
            m_markView->setAlpha(0);
            page.rechangeInitRdct();
        },
        [panel = std::weak_ptr(m_scrollPanel)](bool) {
            if (const auto scrollPanel = panel.lock())
                scrollPanel->setAlpha(0);
        });
}

void PictureViewer::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    if (&scrollView != m_myScrollView.get())
        return;
    m_currentIndex = pageOf(scrollView);
    showCounter();
}

void PictureViewer::showCounter() {
    m_pages->setText(counterText(m_currentIndex, m_pictureCount));
}

// With width 320, an offset of 480 gives floor(1) + 1 = 2 and 470 gives 1, so a half-way offset
// goes to the next page. An offset of 0 gives floor(−0.5) + 1 = 0.
int PictureViewer::pageOf(const kit::ScrollView& strip) {
    const double width = strip.frame().width;
    return static_cast<int>(std::floor((strip.contentOffset().x - width / 2) / width)) + 1;
}

// For example, index 0 of 3 gives "1/3".
std::string PictureViewer::counterText(int index, int count) {
    return std::to_string(index + 1) + "/" + std::to_string(count);
}
