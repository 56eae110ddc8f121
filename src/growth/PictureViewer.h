#pragma once

#include "growth/ImgScrollViewDelegate.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/Timer.h"

#include <functional>
#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
class ScrollView;
class View;
class ViewController;
} // namespace kit

// The full-screen viewer that the feed and the post detail host over a post's thumbnails: a black backdrop,
// a paged strip of zoomable pages (ImgScrollView) 320 points apart and a counter. The tapped picture grows
// from its thumbnail; a tap on a picture shrinks it back and closes the viewer. Each host forwards its
// operations of the same names here and says where the thumbnail of picture i is.
class PictureViewer : public ImgScrollViewDelegate, private kit::ScrollViewDelegate {
public:
    static constexpr double kPageWidth = 320;
    static constexpr double kOpenDelay = 0.1;
    static constexpr double kGrowDuration = 0.4;
    static constexpr double kShrinkDuration = 0.5;

    // The thumbnail of picture i of the shown post; nullptr when there is none.
    using ThumbnailFinder = std::function<std::shared_ptr<kit::ImageView>(int index)>;

    // Builds the closed viewer in the host's view, beneath what the host adds later.
    explicit PictureViewer(kit::ViewController& host);
    ~PictureViewer() override;
    PictureViewer(const PictureViewer&) = delete;
    PictureViewer& operator=(const PictureViewer&) = delete;

    // Opens on picture `index` of `pictureCount`, growing from `thumbnail`. Each page shows its
    // thumbnail's copy until the picture at `addresses[i]` (where there is one) is loaded at the page's
    // size: a thumbnail holds its picture reduced to the thumbnail.
    void Tapped(kit::ImageView& thumbnail, int index, int pictureCount, ThumbnailFinder thumbnails,
                std::vector<std::string> addresses = {});
    void addSubImgView();
    void setOriginFrame(ImgScrollView& page);
    void tapImageViewTappedWithObject(ImgScrollView& page) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    const std::shared_ptr<kit::View>& scrollPanel() const { return m_scrollPanel; }
    const std::shared_ptr<kit::View>& markView() const { return m_markView; }
    const std::shared_ptr<kit::ScrollView>& myScrollView() const { return m_myScrollView; }
    const std::shared_ptr<kit::Label>& pages() const { return m_pages; }
    int currentIndex() const { return m_currentIndex; }

    // The page a paged strip rests on: floor((offset x − width / 2) / width) + 1.
    static int pageOf(const kit::ScrollView& strip);
    // "N/M": page N (from 1) of M.
    static std::string counterText(int index, int count);
    // The pieces of a post's "imageurls" ("a;b;" → a, b): every piece but the last.
    static int pictureCount(const std::string& imageurls);

private:
    std::shared_ptr<ImgScrollView> addPage(int index, kit::Rect start, const kit::ImageView& thumbnail,
                                           double top);
    void showCounter();

    std::weak_ptr<kit::ViewController> m_host;
    std::shared_ptr<kit::View> m_scrollPanel;
    std::shared_ptr<kit::View> m_markView;
    std::shared_ptr<kit::ScrollView> m_myScrollView;
    std::shared_ptr<kit::Label> m_pages;
    int m_currentIndex = 0;
    int m_pictureCount = 0;
    ThumbnailFinder m_thumbnails;
    std::vector<std::string> m_addresses;
    kit::Timer m_openTimer;
};
