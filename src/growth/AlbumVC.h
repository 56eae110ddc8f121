#pragma once

#include "common/scrollviewDelegate.h"
#include "kit/Json.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class GestureRecognizer;
} // namespace kit
class UpdateScrollView;

// "成长相册": the current watch's family album along a time line, one view per day with each photo group's
// cover, description and number of photos. A cover opens the group in PhotoDetailVC; the bar's right
// button opens the upload composer TakeAlbumVC.
class AlbumVC : public kit::ViewController, public scrollviewDelegate {
public:
    static constexpr double kGroupHeight = 105;
    static constexpr double kDayHeaderHeight = 73;
    static constexpr int kCoverTagUnit = 10000;
    static constexpr const char* kEmptyNotice = "没有数据哦！";

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void ReturnInfo(const kit::Json& obj);
    void InstanceDelegate(UpdateScrollView& scrollView, const kit::Json& array, const std::string& type,
                          kit::Size unit, int showCount, int rowCount, int index) override;
    void AgainDownload(int) override {}
    void scrollViewDidEndDecelerating(unsigned page, UpdateScrollView& scrollView) override;
    // A tap on a cover (tagged (day + 1) × 10000 + its place in the day).
    void Tapped(kit::GestureRecognizer& tap);
    void PressTakePhoto(kit::Control& sender);
    void PressBack(kit::Control& sender);

    const std::shared_ptr<UpdateScrollView>& grid() const { return _scrollViewItems; }
    const std::vector<std::string>& days() const { return count_; }

private:
    void request();

    kit::Json datasource = kit::Json::array();
    std::vector<std::string> count_;
    std::shared_ptr<UpdateScrollView> _scrollViewItems;
    double HeightY = 0;
};
