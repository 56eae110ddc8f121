#pragma once

#include "common/UpdateScrollView.h"
#include "common/scrollviewDelegate.h"
#include "growth/FeedPostView.h"
#include "growth/PictureViewer.h"
#include "growth/PictureViewerHost.h"
#include "kit/Json.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

// "成长互动", the family's interaction feed: posts with a text and up to six pictures, each with its
// author, time, comment count and praise toggle, on the paged grid with a pull-to-refresh header. A post
// opens its detail; the bar's right button opens the composer. Requests and replies in
// GrowthInteraVCRequests.cpp.
class GrowthInteraVC : public kit::ViewController, public scrollviewDelegate, public PictureViewerHost {
public:
    static constexpr const char* kNoData = "没有数据哦！";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The posts of the last feed, a JSON array.
    const kit::Json& posts() const { return *datasource; }
    const std::shared_ptr<UpdateScrollView>& grid() const { return _scrollViewItems; }
    double contentHeight() const { return HeightY; }
    PictureViewer* pictureViewer() override { return m_viewer.get(); }

    void PressBack(kit::Control& sender);
    void PressTakePhoto(kit::Control& sender);
    void PressContent(kit::Control& sender);
    void PressAdd(kit::Control& sender);

    // The grid's requests: build the post at the index; load the feed again; it stopped moving.
    void InstanceDelegate(UpdateScrollView& scrollView, const kit::Json& array, const std::string& type,
                          kit::Size unit, int showCount, int rowCount, int index) override;
    void AgainDownload(int count) override;
    void scrollViewDidEndDecelerating(unsigned page, UpdateScrollView& scrollView) override;

    // Server replies.
    void ReturnInfo(kit::Json& obj);
    void ReturnPraise(const kit::Json& obj);

private:
    void requestFeed();
    void removePosts();
    FeedPostView* postView(std::size_t index) const;
    std::shared_ptr<GrowthInteraVC> self();

    // Shared with the grid, so that a feed of any length is held once.
    UpdateScrollView::ItemList datasource = std::make_shared<kit::Json>(kit::Json::array());
    std::shared_ptr<UpdateScrollView> _scrollViewItems;
    double HeightY = 0;
    // Beneath the feed until a thumbnail is tapped.
    std::unique_ptr<PictureViewer> m_viewer;
};
