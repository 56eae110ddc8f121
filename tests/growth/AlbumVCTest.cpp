/*
 * Drives AlbumVC and its PhotoDetailVC pager against a scripted server. The album asks for the
 * current watch's photo groups, gathers them into day blocks on a scrolling grid, and opens a
 * group's photos in the pager when its cover is tapped. The pager lays one page per photo side by
 * side, fits each photo into its page, and can delete the opened group before returning to the
 * album. Each test scripts the server's reply before the screen sends its request, then waits for
 * the reply and runs pending main-queue work before checking views.
 */
#include "growth/AlbumVC.h"

#include "common/UpdateScrollView.h"
#include "growth/PhotoDetailVC.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "platform/AlertPresenter.h"
#include "platform/WebImageCache.h"
#include "support/ScreenServerTest.h"
#include "support/WindowFinger.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;

// The album reads these four fields from a photo group. Its photo list ends each name with a
// semicolon, and the trailing empty entry is not counted as a photo.
kit::Json group(const std::string& id, const std::string& time, const std::string& urls,
                const std::string& desc) {
    return {{"photoid", id}, {"createdatetime", time}, {"photourls", urls}, {"photosdesc", desc}};
}

// Looks only at direct subviews, in subview order, so labels nested deeper are not collected.
std::vector<std::string> labelTexts(const kit::View& view) {
    std::vector<std::string> texts;
    for (const auto& subview : view.subviews())
        if (const auto* label = dynamic_cast<const kit::Label*>(subview.get()))
            texts.push_back(label->text());
    return texts;
}

class AlbumVCTest : public support::ScreenServerTest {
protected:
    // The album sends this current watch's id, w7, as the request's only form field.
    AlbumVCTest() { storeSignedIn({{{"watchid", "w7"}}}); }

    // The reply is scripted before the album is shown, because showing it sends the request.
    // waitForReplies counts every reply so far, so a later reload waits for 2.
    void openAlbum(const kit::Json& groups) {
        server.reply("PhotosAction_getFamilyPhotosByWatchid.action",
                     ScriptedReply::json(kit::Json(groups).dump()));
        album = show(std::make_shared<AlbumVC>());
        ASSERT_TRUE(waitForReplies(1));
        runPending();
    }
    // Only grid subviews whose kind is exactly View are taken as day blocks. Labels and image
    // views on the grid are left out.
    std::vector<kit::View*> dayViews() const {
        std::vector<kit::View*> views;
        for (const auto& subview : album->grid()->subviews())
            if (subview->kindName() == "View")
                views.push_back(subview.get());
        return views;
    }
    // The cover's recognizers are fired directly instead of touching the screen. An ASSERT inside
    // this void helper returns from the helper only, so the calling test goes on running.
    void tapCover(int tag) {
        auto cover = album->grid()->viewWithTag(tag);
        ASSERT_TRUE(cover) << tag;
        for (const auto& recognizer : cover->gestureRecognizers())
            recognizer->fire();
        runPending();
    }

    std::shared_ptr<AlbumVC> album;
};

// A day that comes back later in the list joins its first view.
TEST_F(AlbumVCTest, GroupsGatherUnderTheirDayWhereItFirstAppears) {
    // Group 4 is on March 8 again, so it joins the first block instead of starting a third one.
    openAlbum(kit::Json::array({group("1", "2026-03-08 10:00:00", "a.jpg;b.jpg;", "春游"),
                                group("2", "2026-03-08 09:00:00", "c.jpg;", "午饭"),
                                group("3", "2026-02-01 08:00:00", "d.jpg;e.jpg;f.jpg;", "雪"),
                                group("4", "2026-03-08 07:00:00", "g.jpg;", "早饭")}));
    const auto request = server.requestsFor("PhotosAction_getFamilyPhotosByWatchid.action").at(0);
    EXPECT_EQ(request.formInOrder(), (std::vector<std::pair<std::string, std::string>>{{"watchid", "w7"}}));
    EXPECT_EQ(album->days(), (std::vector<std::string>{"2026-03-08", "2026-02-01"}));
    const auto days = dayViews();
    ASSERT_EQ(days.size(), 2u);
    // Each group takes 105 points below a 73-point header. Three groups give 3 × 105 + 73 = 388,
    // which is where the second day starts, and its one group makes it 178 tall.
    EXPECT_EQ(days[0]->frame(), (kit::Rect{0, 0, 320, 3 * 105 + 73}));
    EXPECT_EQ(days[1]->frame(), (kit::Rect{0, 388, 320, 105 + 73}));
    // The header gives the year, the day, and the month with 月. Each group then adds its
    // description and its photo count, so a;b; counts as 共2张.
    EXPECT_EQ(labelTexts(*days[0]), (std::vector<std::string>{"2026", "08", "03月", "春游", "共2张", "午饭",
                                                              "共1张", "早饭", "共1张"}));
    for (int j = 0; j < 3; ++j) {
        // Cover tags are 10000 times the day's position from 1 plus the group's index. The first
        // day's covers are 10000 to 10002, and the second day's first cover is 20000.
        const auto cover = days[0]->viewWithTag(10000 + j);
        ASSERT_TRUE(cover) << j;
        EXPECT_EQ(cover->frame(), (kit::Rect{68, j * 105.0 + 73, 100, 100}));
    }
    EXPECT_TRUE(days[1]->viewWithTag(20000));
    EXPECT_EQ(labelTexts(*days[1]).back(), "共3张");
    // The grid's content height is the sum of the day blocks: 388 + 178 = 566.
    EXPECT_EQ(album->grid()->contentSize().height, 388 + 178);
}

// The days are taller than the grid's units: a finger dragging up reaches the last day, the album taking
// its true height each time a drag comes to rest.
TEST_F(AlbumVCTest, AFingerReachesTheLastDay) {
    // There are 11 days with 3 groups each, so every block is 388 tall and the album is 11 × 388 =
    // 4268 tall.
    kit::Json groups = kit::Json::array();
    for (int day = 20; day >= 10; --day)
        for (int photo = 0; photo < 3; ++photo)
            groups.push_back(group(std::to_string(day * 10 + photo),
                                   "2026-03-" + std::to_string(day) + " 10:00:00", "a.jpg;", "春游"));
    openAlbum(groups);
    support::WindowFinger finger(*window);
    // Forty 300-point drags, each followed by a second of rest, travel far more than 4268, so the
    // grid must stop at its end.
    for (int drag = 0; drag < 40; ++drag) {
        finger.drag({160, 400}, {0, -300});
        advance(1);
    }
    const auto days = dayViews();
    ASSERT_EQ(days.size(), 11u);
    const UpdateScrollView& grid = *album->grid();
    // At the end, the visible bottom edge meets the last day's bottom edge exactly.
    EXPECT_EQ(grid.contentOffset().y + grid.bounds().height, days.back()->frame().maxY())
        << "the last day ends the album";
}

TEST_F(AlbumVCTest, OddDatesAndAnEmptyAlbum) {
    // A date shorter than a day is kept whole as its own day, and a group with only an id falls
    // into a day named by the empty string.
    openAlbum(kit::Json::array({group("1", "2026-0", "a.jpg;", "x"), {{"photoid", "2"}}}));
    EXPECT_EQ(album->days(), (std::vector<std::string>{"2026-0", ""}));
    // From 2026-0, the year is 2026, the day is empty and the month is 0月.
    EXPECT_EQ(labelTexts(*dayViews()[0]), (std::vector<std::string>{"2026", "", "0月", "x", "共1张"}));
    // A group with no fields shows empty texts, a bare 月 and 共0张.
    EXPECT_EQ(labelTexts(*dayViews()[1]), (std::vector<std::string>{"", "", "月", "", "共0张"}));

    server.reply("PhotosAction_getFamilyPhotosByWatchid.action", ScriptedReply::json("[]"));
    // Appearing again reloads the album, and this time the server answers with an empty list.
    album->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(2));
    runPending();
    EXPECT_TRUE(dayViews().empty());
    // An empty list removes every day block and shows the no-data notice.
    EXPECT_EQ(noticeTexts(*album->view()), std::vector<std::string>{"没有数据哦！"});
}

TEST_F(AlbumVCTest, WithoutACurrentWatchNothingIsAsked) {
    // With an empty current watch, the album sends no request at all.
    FuncPublic::SaveDictionary(kit::Json::object(), StoreKey::kCurrentWatch);
    album = show(std::make_shared<AlbumVC>());
    advance(1);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AlbumVCTest, ACoverOpensItsGroupInThePagerWhichDeletesThatGroup) {
    openAlbum(kit::Json::array({group("1", "2026-03-08 10:00:00", "a.jpg;", "a"),
                                group("2", "2026-02-01 08:00:00", "d.jpg;e.jpg;f.jpg;", "b"),
                                group("3", "2026-02-01 07:00:00", "g.jpg;", "c")}));
    // Tag 20000 is the first cover of the second day, group 2, which holds three photos.
    tapCover(20000);
    auto pager = std::dynamic_pointer_cast<PhotoDetailVC>(nav->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(pager->photoCount(), 3);
    EXPECT_EQ(pager->counter()->text(), "1/3");
    // Three pages of 320 points make the strip 960 wide, and it is 568 tall.
    EXPECT_EQ(pager->strip()->contentSize(), (kit::Size{960, 568}));
    // Opening a group stores its id, and the delete request later sends that id.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("photoid"), "2");

    // One drag on the strip, then a second of rest, moves the counter to the second page.
    pager->strip()->drag({400, 0});
    advance(1);
    EXPECT_EQ(pager->counter()->text(), "2/3");
    server.reply("PhotosAction_delPhotos.action", ScriptedReply::json(R"({"success":1,"msg":"删除成功"})"));
    kit::Button unused;
    // Delete first asks for confirmation. The request goes out only after 确定 is pressed.
    pager->PressDeleted(unused);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    settle();
    EXPECT_EQ(server.requestsFor("PhotosAction_delPhotos.action").at(0).formInOrder(),
              (std::vector<std::pair<std::string, std::string>>{{"photoid", "2"}}));
    EXPECT_EQ(noticeTexts(*pager->view()), std::vector<std::string>{"删除成功"});
    // After a successful delete the pager stays for a moment, is gone by 1.6 seconds, and the
    // navigation bar is shown again.
    advance(0.6);
    EXPECT_EQ(nav->topViewController(), pager);
    advance(1);
    EXPECT_EQ(nav->topViewController(), album);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

// An id of megabytes is no id: the preferences stay small, and the pager deletes no group, not even the
// one opened before.
TEST_F(AlbumVCTest, AGroupIdLongerThanAnyIdIsStoredAsNone) {
    // The id is 4.2 million characters long.
    const std::string hugeId(4'200'000, '7');
    openAlbum(kit::Json::array({group("1", "2026-03-08 10:00:00", "a.jpg;", "a"),
                                group(hugeId, "2026-03-08 09:00:00", "b.jpg;", "b")}));
    tapCover(10000);
    EXPECT_EQ(FuncPublic::GetDefaultInfo("photoid"), "1");
    nav->popViewController(false);
    runPending();
    tapCover(10001);
    ASSERT_TRUE(std::dynamic_pointer_cast<PhotoDetailVC>(nav->topViewController()));
    // The huge id is stored as empty rather than leaving the 1 stored by the earlier tap.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("photoid"), "");
    // After another save the preferences file stays under 4096 bytes, so the huge id was not
    // written to it.
    FuncPublic::SaveDefaultInfo("Yes", "FlagRecordtwo");
    EXPECT_LT(std::filesystem::file_size(runtime.userDefaults().path()), 4096u);
}

TEST_F(AlbumVCTest, ARefusedDeletionKeepsThePager) {
    openAlbum(kit::Json::array({group("9", "2026-03-08 10:00:00", "a.jpg;", "a")}));
    tapCover(10000);
    auto pager = std::dynamic_pointer_cast<PhotoDetailVC>(nav->topViewController());
    ASSERT_TRUE(pager);
    // A reply with success 0 shows the server's message, and the pager stays open even after two
    // seconds.
    server.reply("PhotosAction_delPhotos.action", ScriptedReply::json(R"({"success":0,"msg":"无权删除"})"));
    kit::Button unused;
    pager->PressDeleted(unused);
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    settle();
    EXPECT_EQ(noticeTexts(*pager->view()), std::vector<std::string>{"无权删除"});
    advance(2);
    EXPECT_EQ(nav->topViewController(), pager);
}

// Photos arrive after the pager is built; each shows, fitted, once its download is in.
TEST_F(AlbumVCTest, DownloadedPhotosShowFittedInTheirPages) {
    // A white 64 by 48 PNG is served for both photos, at names the pager requests under /vlo2/.
    ScriptedReply photo;
    const auto png = kit::Image::filled(kit::Color::white(), {64, 48})->encodePng();
    photo.body.assign(png.begin(), png.end());
    photo.contentType = "image/png";
    server.reply("/vlo2/p1.png", photo);
    server.reply("/vlo2/p2.png", photo);
    auto pager = show(std::make_shared<PhotoDetailVC>());
    pager->InitImageAblum("p1.png;p2.png;");
    nav->setNavigationBarHidden(true, false);
    // The photos are decoded on the web image cache's worker once they are in.
    ASSERT_TRUE(waitUntil([&] {
        return server.requestCount() == 2 && runtime.http().pendingCount() == 0 &&
               platform::WebImageCache::shared().workingCount() == 0;
    }));
    runPending();
    for (int i = 0; i < 2; ++i) {
        auto view = pager->strip()->viewWithTag(10000 + i);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->alpha(), 1) << i;
        EXPECT_NEAR(view->frame().x, i * 320.0, 1e-4);
        // Fitting 64 by 48 into 320 points of width gives 320 × 48 / 64 = 240 points of height,
        // and page i starts at i × 320.
        EXPECT_NEAR(view->frame().height, 240, 1e-4);
    }
}

TEST_F(AlbumVCTest, ThePagerBuildsNoMorePagesThanAComposerUploads) {
    auto pager = show(std::make_shared<PhotoDetailVC>());
    std::string photos;
    // A thousand semicolons still yield only six pages, a strip 6 × 320 = 1920 wide.
    for (int i = 0; i < 1000; ++i)
        photos += ";";
    pager->InitImageAblum(photos);
    EXPECT_EQ(pager->strip()->subviews().size(), 6u);
    EXPECT_EQ(pager->strip()->contentSize().width, 6 * 320);
}

// Pictures wider and narrower than the screen's proportions, fitted twice on the second page.
TEST_F(AlbumVCTest, ThePagerFitsEachPhotoInItsOwnPage) {
    auto pager = show(std::make_shared<PhotoDetailVC>());
    pager->InitImageAblum("a.jpg;b.jpg;");
    nav->setNavigationBarHidden(true, false);
    runPending();
    struct Case {
        int width, height;
        kit::Rect frame;
    };
    // A 640 by 480 photo scales by 0.5 to 320 by 240 and is centred vertically: (568 − 240) / 2 =
    // 164. A 300 by 1136 photo scales by 0.5 to 150 by 568 and is centred horizontally on page
    // two: 320 + (320 − 150) / 2 = 405.
    const std::vector<Case> cases = {
        {640, 480, {320, 164, 320, 240}},
        {300, 1136, {320 + 85, 0, 150, 568}},
    };
    auto photo = std::dynamic_pointer_cast<kit::ImageView>(pager->strip()->viewWithTag(10001));
    ASSERT_TRUE(photo);
    // A page stays hidden, with alpha 0, until its image is set.
    EXPECT_EQ(photo->alpha(), 0);
    for (const Case& c : cases) {
        const auto image = std::make_shared<kit::Image>(
            c.width, c.height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(c.width * c.height * 4), 1));
        // Setting the same image a second time gives the same frame, so the fitting does not build
        // on the frame left by the first pass.
        for (int twice = 0; twice < 2; ++twice) {
            pager->setImage(image, *photo);
            EXPECT_NEAR(photo->frame().x, c.frame.x, 1e-4);
            EXPECT_NEAR(photo->frame().y, c.frame.y, 1e-4);
            EXPECT_NEAR(photo->frame().width, c.frame.width, 1e-4);
            EXPECT_NEAR(photo->frame().height, c.frame.height, 1e-4);
        }
        EXPECT_EQ(photo->alpha(), 1);
    }
}

} // namespace
