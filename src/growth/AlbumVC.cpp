/*
 * Drives the album screen from one request per appearance. viewWillAppear calls request, and the
 * reply reaches ReturnInfo, which clears the grid, works out the distinct days and hands them to
 * UpdateScrollView as its items. Each InstanceDelegate call lays out one day view at HeightY and
 * then advances it, so HeightY is state shared across those calls and is reset before SetParam.
 * datasource and count_ stay in place for Tapped, which turns a cover's tag back into a day and a
 * group and opens that group.
 */
#include "growth/AlbumVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "common/UpdateScrollView.h"
#include "growth/AlbumDays.h"
#include "growth/PhotoDetailVC.h"
#include "growth/PictureViewer.h"
#include "growth/TakeAlbumVC.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/TapGestureRecognizer.h"
#include "platform/ImageViewWebImage.h"

namespace {

const kit::Color kTimeLine = kit::Color::rgb(227, 227, 227);

void addTimeLine(kit::View& day, kit::Rect frame) {
    auto line = std::make_shared<kit::View>(frame);
    line->setBackgroundColor(kTimeLine);
    day.addSubview(line);
}

} // namespace

void AlbumVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
}

void AlbumVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    _scrollViewItems = std::make_shared<UpdateScrollView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    // shared_from_this requires this controller to be owned by a shared_ptr.
    _scrollViewItems->setDele_(std::static_pointer_cast<AlbumVC>(shared_from_this()));
    _scrollViewItems->setUserInteractionEnabled(true);
    view()->addSubview(_scrollViewItems);
}

void AlbumVC::viewWillAppear(bool) {
    if (const auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, false);
        UINavigationBarCategory::setBackgroundImage<AlbumVC>(
            *nav->navigationBar(), std::static_pointer_cast<AlbumVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &AlbumVC::PressBack,
            &AlbumVC::PressTakePhoto, nullptr, "成长相册", 2);
    }
    // Asking on every appearance refreshes the album after returning from the composer or the
    // photo pages.
    request();
}

void AlbumVC::request() {
    const std::string watchid = CurrentWatch::value("watchid");
    // With no watch id nothing is requested, and whatever the grid already shows stays.
    if (watchid.empty()) {
        kit::log("AlbumVC: no current watch; the album is not asked for");
        return;
    }
    SGGateway::defaultGateway().gateway(*this, &AlbumVC::ReturnInfo, kit::Json::object(),
                                        {{"watchid", watchid}},
                                        "PhotosAction_getFamilyPhotosByWatchid.action", "POST");
}

void AlbumVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // A reply that is not an array is treated as an empty list, so the grid empties and the empty
    // notice is shown.
    datasource = reply.is_array() ? reply : kit::Json::array();
    HeightY = 0;
    // The subview list is copied because removeFromSuperview changes it during the loop.
    for (const auto& subview : std::vector(_scrollViewItems->subviews()))
        subview->removeFromSuperview();
    // count_ is kept so that Tapped can map a tag's day number back to the same day string.
    count_ = AlbumDays::days(datasource);
    kit::Json days = kit::Json::array();
    for (const std::string& day : count_)
        days.push_back(day);
    _scrollViewItems->SetParam(std::static_pointer_cast<AlbumVC>(shared_from_this()), days, "info",
                               {320, 120}, 5, 1, true, 10000, false);
    // Days are taller than the grid's unit: the content follows the day views.
    _scrollViewItems->setContentSize({320, HeightY});
    if (datasource.empty())
        FuncPublic::ShowHUD(kEmptyNotice, *this);
}

void AlbumVC::InstanceDelegate(UpdateScrollView& scrollView, const kit::Json& array, const std::string&,
                               kit::Size, int, int, int index) {
    if (!array.is_array() || index < 0 || static_cast<std::size_t>(index) >= array.size())
        return;
    const std::string day = FuncPublic::textOfEntry(array[static_cast<std::size_t>(index)]);
    const std::vector<kit::Json> groups = AlbumDays::groupsOf(datasource, day);
    // The height of 120 is provisional; the frame is set again once the number of groups is known.
    auto dayView = std::make_shared<kit::View>(kit::Rect{0, HeightY, 320, 120});
    scrollView.addSubview(dayView);
    addTimeLine(*dayView, {35, 49, 0.8, 16});
    FuncPublic::InstanceImageView("pic_year", "", "png", {15, 6, 41, 41}, {15, 6, 41, 41}, *dayView, -1);
    const kit::Rect yearFrame{15, 6, 41, 41};
    FuncPublic::InstanceLabel(AlbumDays::year(day), yearFrame, yearFrame, "Arial", 255, 188, 101, 11,
                              *dayView, 0, -1, 1);
    FuncPublic::InstanceLabel(AlbumDays::dayOfMonth(day), {8, 62, 30, 28}, {8, 62, 30, 28}, "Arial", 255, 188,
                              101, 15, *dayView, 0, -1, 2);
    FuncPublic::InstanceLabel(AlbumDays::month(day) + "月", {6, 82, 30, 28}, {6, 82, 30, 28}, "Arial", 255,
                              188, 101, 11, *dayView, 0, -1, 2);
    FuncPublic::InstanceImageView("pic_date", "", "png", {28, 68, 16, 16}, {28, 68, 16, 16}, *dayView, -1);
    for (std::size_t j = 0; j < groups.size(); ++j) {
        const kit::Json& group = groups[j];
        // Each group is kGroupHeight lower than the one before, so group 2 starts at 210 and its
        // cover at 283.
        const double top = static_cast<double>(j) * kGroupHeight;
        auto cover = std::make_shared<kit::ImageView>(kit::Rect{68, top + 73, 100, 100});
        cover->setContentMode(kit::ContentMode::ScaleAspectFill);
        // Example: the first day (index 0) with group 3 gets tag 10003, and day index 2 with group
        // 0 gets 30000. The +1 keeps every cover's tag above zero.
        cover->setTag((index + 1) * kCoverTagUnit + static_cast<int>(j));
        cover->setUserInteractionEnabled(true);
        cover->setClipsToBounds(true);
        auto tap = std::make_shared<kit::TapGestureRecognizer>();
        tap->addTarget(whileScreenExists(
            *this, [](AlbumVC& screen, kit::GestureRecognizer& recognizer) { screen.Tapped(recognizer); }));
        cover->addGestureRecognizer(tap);
        dayView->addSubview(cover);
        platform::ImageViewWebImage::setImageWithURL(
            cover, FuncPublic::GetNewPhotoUrl(AlbumDays::firstPhoto(group)));
        FuncPublic::InstanceLabel(FuncPublic::IsNull(group, "photosdesc"), {178, top + 69, 130, 32},
                                  {178, top + 69, 130, 32}, "Arial", 55, 55, 55, 14, *dayView, 0, -1, 2);
        // The photo count comes from the same "photourls" text that PhotoDetailVC receives when
        // the cover is tapped.
        const std::string count =
            "共" + std::to_string(PictureViewer::pictureCount(FuncPublic::IsNull(group, "photourls"))) + "张";
        FuncPublic::InstanceLabel(count, {178, top + 150, 130, 28}, {178, top + 150, 130, 28}, "Arial", 115,
                                  115, 115, 12, *dayView, 0, -1, 2);
    }
    const double groupsHeight = static_cast<double>(groups.size()) * kGroupHeight;
    addTimeLine(*dayView, {35, 86, 0.8, groupsHeight - 12});
    dayView->setFrame({0, HeightY, 320, groupsHeight + kDayHeaderHeight});
    HeightY += groupsHeight + kDayHeaderHeight;
}

void AlbumVC::scrollViewDidEndDecelerating(unsigned, UpdateScrollView& scrollView) {
    // Whenever the grid stops, the height from the day views is applied again, so the scroll range
    // matches the laid-out days.
    if (&scrollView == _scrollViewItems.get())
        _scrollViewItems->setContentSize({320, HeightY});
}

void AlbumVC::Tapped(kit::GestureRecognizer& tap) {
    if (!tap.view())
        return;
    const int tag = tap.view()->tag();
    // Example: tag 30003 splits into day 3 and row 3, and day 3 reads count_[2].
    const int day = tag / kCoverTagUnit;
    const int row = tag % kCoverTagUnit;
    // A view with tag 0, or an out-of-range day, yields no match and is ignored.
    if (day < 1 || static_cast<std::size_t>(day) > count_.size())
        return;
    const std::vector<kit::Json> groups =
        AlbumDays::groupsOf(datasource, count_[static_cast<std::size_t>(day - 1)]);
    if (row < 0 || static_cast<std::size_t>(row) >= groups.size())
        return;
    const kit::Json& group = groups[static_cast<std::size_t>(row)];
    auto pager = std::make_shared<PhotoDetailVC>();
    pager->InitImageAblum(FuncPublic::IsNull(group, "photourls"));
    // Stored even when it is no id: the pager must never delete the group opened before.
    const std::string photoid = FuncPublic::IsNull(group, "photoid");
    // An id longer than kMaxPhotoIdBytes is stored as an empty string instead.
    FuncPublic::SaveDefaultInfo(photoid.size() <= PhotoDetailVC::kMaxPhotoIdBytes ? photoid : std::string(),
                                PhotoDetailVC::kPhotoIdKey);
    FuncPublic::PushAnimation(*this, pager);
    // The bar is hidden for the photo pages; viewWillAppear shows it again when this screen
    // returns.
    if (const auto nav = navigationController())
        nav->setNavigationBarHidden(true, false);
}

void AlbumVC::PressTakePhoto(kit::Control&) {
    FuncPublic::PushAnimation(*this, std::make_shared<TakeAlbumVC>());
}

void AlbumVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}
