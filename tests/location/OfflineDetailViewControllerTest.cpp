/*
 * Tests the offline-map screen and the helpers that build its rows. The text and button-strip
 * helpers are checked on their own through case tables. The screen tests use a fixture that writes
 * a local catalogue, points the shared OfflineMapService at the test server's /maps/ and answers
 * any unscripted request with the same catalogue. Each screen test scripts its package archives
 * before open(). open() waits until no HTTP request is pending. The test then taps buttons in a
 * row's strip and waits for that row's texts. Archives cut after 100 bytes and held leave a
 * download stuck midway, and advance moves the clock past stall limits.
 */
#include "location/OfflineDetailViewController.h"

#include "LocationScene.h"
#include "common/UINavigationBarCategory.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/HttpClient.h"
#include "kit/KitPainters.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "location/OfflineButtonStrip.h"
#include "location/OfflineDownloadStage.h"
#include "location/OfflineItemTexts.h"
#include "location/OfflineSectionHeaderView.h"
#include "platform/OfflineMapService.h"
#include "support/DrawnGlyphs.h"
#include "support/FileContents.h"
#include "support/PixelProbe.h"
#include "support/ZipBuilder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::OfflineMapItem;
using Service = platform::OfflineMapService;

// Builds the Beijing package used by the helper tests: size 4096, with the given status and bytes
// already downloaded.
OfflineMapItem package(int status, std::int64_t downloaded = 0) {
    OfflineMapItem item;
    item.name = "北京市";
    item.adcode = "110000";
    item.size = 4096;
    item.status = status;
    item.downloadedSize = downloaded;
    return item;
}

TEST(OfflineItemTextsTest, MainLineNamesTheState) {
    // stateText gives only the suffix after the name; None adds nothing.
    const std::vector<std::pair<int, std::string>> cases{{OfflineMapItem::None, "北京市"},
                                                         {OfflineMapItem::Cached, "北京市(缓存)"},
                                                         {OfflineMapItem::Installed, "北京市(已安装)"},
                                                         {OfflineMapItem::Expired, "北京市(有更新)"}};
    for (const auto& [status, text] : cases)
        EXPECT_EQ("北京市" + OfflineItemTexts::stateText(package(status)), text);
}

TEST(OfflineItemTextsTest, DetailLineShowsTheStageOrTheSizes) {
    // Builds a stage with the given status and received bytes; an omitted expected size means the
    // size was never announced.
    const auto stage = [](int status, std::int64_t received = 0, std::optional<std::int64_t> expected = {}) {
        return OfflineDownloadStage{true, status, {received, expected}};
    };
    struct Case {
        OfflineMapItem item;
        std::optional<OfflineDownloadStage> stage;
        std::string text;
    };
    // A Cached province with a running stage still shows only its size; progress is shown for
    // other rows, not for provinces.
    OfflineMapItem province = package(OfflineMapItem::Cached, 10);
    province.kind = OfflineMapItem::Kind::Province;
    // Without a stage, Cached shows downloaded/size ("2048/4096"), while None and Installed show
    // the size. With a stage, 1024 of 4096 shows 1024 * 100 / 4096 = 25.0%, and 5000 of 4096 stops
    // at 100.0%. The other stages show only their word.
    const std::vector<Case> cases{
        {package(OfflineMapItem::None), std::nullopt, "大小:4096"},
        {package(OfflineMapItem::Installed), std::nullopt, "大小:4096"},
        {package(OfflineMapItem::Cached, 2048), std::nullopt, "2048/4096"},
        {province, stage(Service::Progress, 1024, 4096), "大小:4096"},
        {package(OfflineMapItem::Cached), stage(Service::Progress, 1024, 4096), "1024/4096(25.0%)"},
        // No size announced: no percentage, never "nan%".
        {package(OfflineMapItem::Cached), stage(Service::Progress, 1024), "1024"},
        {package(OfflineMapItem::Cached), stage(Service::Progress, 5000, 4096), "5000/4096(100.0%)"},
        {package(OfflineMapItem::None), stage(Service::Waiting), "等待"},
        {package(OfflineMapItem::None), stage(Service::Started), "开始"},
        {package(OfflineMapItem::None), stage(Service::Downloaded), "下载完成"},
        {package(OfflineMapItem::None), stage(Service::Cancelled), "取消"},
        {package(OfflineMapItem::None), stage(Service::Unzipping), "解压中"},
        {package(OfflineMapItem::None), stage(Service::Finished), "结束"},
        {package(OfflineMapItem::None), stage(Service::Failed), "错误"},
    };
    for (const auto& [item, record, text] : cases) {
        SCOPED_TRACE(text);
        // A missing stage is passed as a null pointer.
        EXPECT_EQ(OfflineItemTexts::detailText(item, record ? &*record : nullptr), text);
    }
}

TEST(OfflineButtonStripTest, ShowsAndPlacesTheButtonsForTheStatusAndTheDownload) {
    // Centre x of download, pause, delete; 0: hidden.
    struct Case {
        int status;
        bool downloading;
        double download, pause, remove;
    };
    // One visible button sits at x 75 and two sit at 45 and 75; Installed shows only delete.
    const std::vector<Case> cases{
        {OfflineMapItem::None, false, 75, 0, 0},      {OfflineMapItem::None, true, 0, 75, 0},
        {OfflineMapItem::Cached, false, 45, 0, 75},   {OfflineMapItem::Cached, true, 0, 45, 75},
        {OfflineMapItem::Installed, false, 0, 0, 75}, {OfflineMapItem::Expired, false, 75, 0, 0},
        {OfflineMapItem::Expired, true, 0, 75, 0},
    };
    // The action is a no-op, since only layout is checked. One strip serves every case, so place
    // must hide buttons that an earlier case showed.
    OfflineButtonStrip strip([](kit::Button&) {});
    const auto centre = [&](OfflineButtonStrip::Tag tag) {
        const kit::Button& button = strip.button(tag);
        // Hidden buttons read as 0, so their frames are never compared.
        return button.isHidden() ? 0 : button.frame().x + button.frame().width / 2;
    };
    for (const auto& [status, downloading, download, pause, remove] : cases) {
        SCOPED_TRACE(std::to_string(status) + (downloading ? " downloading" : ""));
        strip.place(status, downloading);
        EXPECT_EQ(centre(OfflineButtonStrip::kDownload), download);
        EXPECT_EQ(centre(OfflineButtonStrip::kPause), pause);
        EXPECT_EQ(centre(OfflineButtonStrip::kDelete), remove);
    }
}

class OfflineDetailViewControllerTest : public support::LocationSceneTest {
protected:
    OfflineDetailViewControllerTest() {
        // The archive holds a single tile file; its length becomes every package's size in the
        // catalogue.
        archive = support::ZipBuilder().file("tiles/3/6/3.png", "tile").bytes();
        fs::create_directories(maps());
        // A local catalogue is written before any screen opens; the server's default reply carries
        // the same version, so only tests that script a newer one see a change.
        std::ofstream(maps() / "catalog.json") << catalogue("20261201");
        Service::shared().setServerUrl(server.root() + "/maps/");
        server.setDefaultReply(support::ScriptedReply::json(catalogue("20261201")));
    }

    fs::path maps() const { return home.path() / "Library/appdata/offlinemap"; }

    // Builds catalogue JSON holding a nationwide entry, two municipalities (the first named by
    // beijing) and one province with two cities. Each entry's cityCode is "0" plus the adcode's
    // first three digits, so 440100 gives "0440". Its pinyin and jianpin are "p" and "j" plus the
    // adcode, and its url is the adcode plus ".zip". extra is spliced inside the entry's object,
    // which is how the province gets its cities.
    std::string catalogue(const std::string& version, const std::string& beijing = "北京市") const {
        const auto p = [&](const std::string& name, const std::string& adcode,
                           const std::string& extra = "") {
            return R"({"name":")" + name + R"(","cityCode":"0)" + adcode.substr(0, 3) + R"(","adcode":")" +
                   adcode + R"(","pinyin":"p)" + adcode + R"(","jianpin":"j)" + adcode + R"(","size":)" +
                   std::to_string(archive.size()) + R"(,"url":")" + adcode + ".zip\"" + extra + "}";
        };
        return R"({"version":")" + version + R"(","nationwide":)" + p("全国概略图", "100000") +
               R"(,"municipalities":[)" + p(beijing, "110000") + "," + p("上海市", "310000") +
               R"(],"provinces":[)" +
               p("广东省", "440000",
                 R"(,"cities":[)" + p("广州市", "440100") + "," + p("Zürich", "440300") + "]") +
               "]}";
    }

    // Waits until no HTTP request is pending, so the catalogue fetch has been answered. The wait's
    // result is not checked; the layout that follows makes the cells exist.
    std::shared_ptr<OfflineDetailViewController> open() {
        auto screen = show(std::make_shared<OfflineDetailViewController>());
        waitUntil([&] { return runtime.http().pendingCount() == 0; });
        window->layoutIfNeeded();
        return screen;
    }

    static std::string detail(OfflineDetailViewController& screen, kit::IndexPath at) {
        const auto cell = screen.tableView()->cellForRow(at);
        // A missing cell or detail label yields "(no cell)", so a comparison fails with a message
        // instead of dereferencing null.
        return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : "(no cell)";
    }
    static OfflineButtonStrip& strip(OfflineDetailViewController& screen, kit::IndexPath at) {
        // Casting a reference, so an accessory view that is not a strip throws std::bad_cast.
        return dynamic_cast<OfflineButtonStrip&>(*screen.tableView()->cellForRow(at)->accessoryView());
    }
    static void tap(OfflineDetailViewController& screen, kit::IndexPath at, OfflineButtonStrip::Tag tag) {
        // Sends TouchUpInside straight to the button, as a finished touch would.
        strip(screen, at).button(tag).sendActions(kit::ControlEvent::TouchUpInside);
    }

    std::string archive;
};

TEST_F(OfflineDetailViewControllerTest, ListsThePackagesUnderTheVersionAndFoldsProvincesOpen) {
    const auto screen = open();
    EXPECT_EQ(screen->navigationItem()->title(), "20261201");
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->title(), "取消全部");
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem()->title(), "完成");
    kit::TableView& table = *screen->tableView();
    // Sections hold the nationwide entry, the two municipalities, an empty section and the folded
    // Guangdong section.
    EXPECT_EQ(table.numberOfSections(), 4);
    EXPECT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(table.numberOfRows(1), 2);
    EXPECT_EQ(table.numberOfRows(2), 0);
    EXPECT_EQ(table.numberOfRows(3), 0);
    EXPECT_EQ(screen->tableView()->cellForRow({1, 0})->textLabel().text(), "北京市");
    EXPECT_EQ(detail(*screen, {1, 0}), "大小:" + std::to_string(archive.size()));

    auto header = std::dynamic_pointer_cast<OfflineSectionHeaderView>(table.headerView(3));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), "广东省");
    // Opening the fold lists the province itself first, then its two cities, giving 3 rows.
    header->toggle();
    window->layoutIfNeeded();
    ASSERT_EQ(table.numberOfRows(3), 3);
    EXPECT_EQ(screen->itemForIndexPath({3, 0})->name, "广东省");
    EXPECT_EQ(screen->itemForIndexPath({3, 2})->name, "Zürich");
    // An empty section yields no item.
    EXPECT_FALSE(screen->itemForIndexPath({2, 0}));
}

// The screen below built the bar in its colour; "完成" and "取消全部" are drawn in the colour of that bar's
// own items, not in the system's blue.
TEST_F(OfflineDetailViewControllerTest, TheBarItemsAreDrawnInTheColourOfTheBarsOwnItems) {
    // Styles the navigation bar through the root screen before the offline screen is pushed over
    // it.
    UINavigationBarCategory::setBackgroundImage(*nav->navigationBar(), root, nullptr, nullptr, nullptr,
                                                nullptr, std::string("系统设置"), 10);
    const auto screen = open();
    const kit::ImagePtr image = snapshot();
    kit::NavigationBar& bar = *nav->navigationBar();
    // The bar's colour is sampled at point (1, 1) of the bar, in window coordinates.
    const kit::Color barColour = support::colorAt(*image, bar.convertRect({1, 1, 1, 1}, nullptr).origin());
    for (const auto& item :
         {screen->navigationItem()->leftBarButtonItem(), screen->navigationItem()->rightBarButtonItem()}) {
        SCOPED_TRACE(item->title());
        const auto slot = bar.frameOfItem(*item);
        ASSERT_TRUE(slot);
        const kit::Rect area = bar.convertRect(*slot, nullptr);
        int inItemColour = 0;
        int inSystemBlue = 0;
        // The renderer draws at scale 2, so steps of 0.5 visit every pixel of each item's slot.
        // Over 20 pixels must match the item colour, and none may match the default tint within
        // 0.1.
        for (double y = area.minY(); y < area.maxY(); y += 0.5)
            for (double x = area.minX(); x < area.maxX(); x += 0.5) {
                const kit::Color pixel = support::colorAt(*image, {x, y});
                inItemColour += support::near(pixel, UINavigationBarCategory::itemColor(), 0.1) ? 1 : 0;
                inSystemBlue += support::near(pixel, kit::defaultTintColor(), 0.1) ? 1 : 0;
            }
        EXPECT_GT(inItemColour, 20);
        EXPECT_EQ(inSystemBlue, 0);
    }
    // The bar colour must differ from the item colour; otherwise the counts above could be met by
    // the bar's own background.
    EXPECT_FALSE(support::near(barColour, UINavigationBarCategory::itemColor(), 0.1));
}

TEST_F(OfflineDetailViewControllerTest, FiltersCitiesOnEachFieldIgnoringCaseAndAccents) {
    const auto screen = open();
    const auto names = [&](const std::string& key) {
        std::vector<std::string> found;
        const auto cities = screen->citiesFilterWithKey(key);
        for (const auto& city : *cities)
            found.push_back(city->name);
        return found;
    };
    // An empty key yields no result at all, not an empty list.
    EXPECT_FALSE(screen->citiesFilterWithKey(""));
    EXPECT_EQ(names("广州"), std::vector<std::string>{"广州市"});
    // The key matches the name, cityCode, jianpin, pinyin and adcode fields, ignoring case and
    // accents, so "ZURICH" finds "Zürich". "0440" is the cityCode both cities share.
    EXPECT_EQ(names("ZURICH"), std::vector<std::string>{"Zürich"});
    EXPECT_EQ(names("0440"), (std::vector<std::string>{"广州市", "Zürich"}));
    EXPECT_EQ(names("J440100"), std::vector<std::string>{"广州市"});
    EXPECT_EQ(names("p440300"), std::vector<std::string>{"Zürich"});
    EXPECT_EQ(names("440100"), std::vector<std::string>{"广州市"});
    EXPECT_TRUE(names("北京").empty()) << "municipalities are no cities";
}

TEST_F(OfflineDetailViewControllerTest, ANewerCatalogueRetitlesAndRebuildsTheList) {
    // The server's catalogue is newer than the local "20261201", so the screen takes its version
    // as title.
    server.reply("/maps/catalog.json", support::ScriptedReply::json(catalogue("20270101")));
    const auto screen = open();
    EXPECT_EQ(screen->navigationItem()->title(), "20270101");
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 2);
}

// A name too long for its row loses characters before its state; the state stays whole.
TEST_F(OfflineDetailViewControllerTest, ALongNameIsCutBeforeItsState) {
    const std::string name = "新疆维吾尔自治区克孜勒苏柯尔克孜自治州阿图什市";
    // The long name replaces Beijing's, which is the first municipality row.
    server.reply("/maps/catalog.json", support::ScriptedReply::json(catalogue("20270101", name)));
    support::ScriptedReply reply;
    reply.body = archive;
    server.reply("/maps/110000.zip", reply);
    const auto screen = open();
    tap(*screen, {1, 0}, OfflineButtonStrip::kDownload);
    kit::Label& label = screen->tableView()->cellForRow({1, 0})->textLabel();
    ASSERT_TRUE(waitUntil([&] { return label.text() == name + "(已安装)"; }));
    window->layoutIfNeeded();
    // drawnText gives what was actually drawn after truncation; the name is cut and the ellipsis
    // sits before the whole state suffix.
    const std::string shown = support::drawnText(label);
    EXPECT_TRUE(shown.starts_with("新疆")) << shown;
    EXPECT_TRUE(shown.ends_with("…(已安装)")) << shown;
}

TEST_F(OfflineDetailViewControllerTest, ADownloadShowsItsStagesAndEndsInstalled) {
    support::ScriptedReply reply;
    reply.body = archive;
    server.reply("/maps/110000.zip", reply);
    const auto screen = open();
    tap(*screen, {1, 0}, OfflineButtonStrip::kDownload);
    // The pause button shows right after the tap, before any bytes arrive.
    EXPECT_FALSE(strip(*screen, {1, 0}).button(OfflineButtonStrip::kPause).isHidden());
    ASSERT_TRUE(waitUntil([&] {
        return screen->tableView()->cellForRow({1, 0})->textLabel().text() == "北京市(已安装)";
    }));
    EXPECT_EQ(detail(*screen, {1, 0}), "大小:" + std::to_string(archive.size()));
    EXPECT_TRUE(strip(*screen, {1, 0}).button(OfflineButtonStrip::kDownload).isHidden());
    EXPECT_FALSE(strip(*screen, {1, 0}).button(OfflineButtonStrip::kDelete).isHidden());
    // A finished download leaves no stage behind, so the row falls back to its size text.
    EXPECT_TRUE(screen->downloadStages().empty());

    tap(*screen, {1, 0}, OfflineButtonStrip::kDelete);
    EXPECT_EQ(screen->tableView()->cellForRow({1, 0})->textLabel().text(), "北京市");
    // Deleting removes the package's directory and the state suffix.
    EXPECT_FALSE(fs::exists(maps() / "110000"));
}

TEST_F(OfflineDetailViewControllerTest, PauseShowsTheCacheAndDeleteDuringADownloadDropsItsStage) {
    support::ScriptedReply reply;
    reply.body = archive;
    // The server sends 100 bytes and then holds the connection open, leaving the download running.
    reply.cutAfter = 100;
    reply.holdAfterCut = true;
    server.reply("/maps/110000.zip", reply);
    server.reply("/maps/310000.zip", reply);
    const auto screen = open();
    tap(*screen, {1, 0}, OfflineButtonStrip::kDownload);
    ASSERT_TRUE(waitUntil([&] { return detail(*screen, {1, 0}).starts_with("100/"); }));
    EXPECT_EQ(
        detail(*screen, {1, 0}), "100/" + std::to_string(archive.size()) + "(" + [&] {
            char text[16];
            // The expected percentage is computed with the same one-decimal format: 100 * 100 /
            // archive size.
            std::snprintf(text, sizeof text, "%.1f%%", 100.0 * 100 / archive.size());
            return std::string(text);
        }() + ")");
    tap(*screen, {1, 0}, OfflineButtonStrip::kPause);
    EXPECT_EQ(screen->tableView()->cellForRow({1, 0})->textLabel().text(), "北京市(缓存)");
    // Once paused, the row shows the kept bytes without a percentage, like a Cached package with
    // no stage.
    EXPECT_EQ(detail(*screen, {1, 0}), "100/" + std::to_string(archive.size()));

    tap(*screen, {1, 1}, OfflineButtonStrip::kDownload);
    ASSERT_TRUE(waitUntil([&] { return detail(*screen, {1, 1}).starts_with("100/"); }));
    tap(*screen, {1, 1}, OfflineButtonStrip::kDelete);
    // Deleting during a download drops its stage and stops the service's download of that package.
    EXPECT_TRUE(screen->downloadStages().empty());
    EXPECT_EQ(detail(*screen, {1, 1}), "大小:" + std::to_string(archive.size()));
    EXPECT_FALSE(Service::shared().isDownloading(screen->itemForIndexPath({1, 1})));
}

// The stalled package's row ends its download as a failed one does: the part and the download button
// stay for a later try, which goes on from the bytes already kept.
TEST_F(OfflineDetailViewControllerTest, APackageThatStopsComingFailsAfterThirtySecondsAndTheNextDownloads) {
    support::ScriptedReply stalled;
    stalled.body = archive;
    stalled.cutAfter = 100;
    stalled.holdAfterCut = true;
    support::ScriptedReply whole;
    whole.body = archive;
    server.reply("/maps/110000.zip", stalled);
    server.reply("/maps/310000.zip", whole);
    const auto screen = open();
    const auto mainLine = [&](kit::IndexPath at) {
        return screen->tableView()->cellForRow(at)->textLabel().text();
    };
    tap(*screen, {1, 0}, OfflineButtonStrip::kDownload);
    // Both are tapped at once; the second waits while the first runs.
    tap(*screen, {1, 1}, OfflineButtonStrip::kDownload);
    ASSERT_TRUE(waitUntil([&] { return detail(*screen, {1, 0}).starts_with("100/"); }));
    EXPECT_EQ(detail(*screen, {1, 1}), "等待");

    // Thirty seconds without bytes fail the stalled download. The pause button hides and the
    // download button returns, while the queued package goes on to install.
    advance(30);
    EXPECT_EQ(mainLine({1, 0}), "北京市(缓存)");
    EXPECT_EQ(detail(*screen, {1, 0}), "100/" + std::to_string(archive.size()));
    EXPECT_FALSE(strip(*screen, {1, 0}).button(OfflineButtonStrip::kDownload).isHidden());
    EXPECT_TRUE(strip(*screen, {1, 0}).button(OfflineButtonStrip::kPause).isHidden());
    ASSERT_TRUE(waitUntil([&] { return mainLine({1, 1}) == "上海市(已安装)"; }));

    server.reply("/maps/110000.zip", whole);
    tap(*screen, {1, 0}, OfflineButtonStrip::kDownload);
    ASSERT_TRUE(waitUntil([&] { return mainLine({1, 0}) == "北京市(已安装)"; }));
    // The retry asks only for the bytes after the 100 kept.
    EXPECT_EQ(server.requestsFor("/maps/110000.zip").back().header("Range"), "bytes=100-");
}

TEST_F(OfflineDetailViewControllerTest, DoneCancelsEveryDownloadAndLeavesWithoutLaterReportsReachingIt) {
    support::ScriptedReply reply;
    reply.body = archive;
    reply.cutAfter = 100;
    reply.holdAfterCut = true;
    server.reply("/maps/110000.zip", reply);
    std::weak_ptr<OfflineDetailViewController> gone;
    {
        const auto screen = open();
        gone = screen;
        // The right item is sent before any download starts, then two downloads start. Done pops
        // the screen while they run.
        screen->navigationItem()->rightBarButtonItem()->sendAction();
        tap(*screen, {1, 0}, OfflineButtonStrip::kDownload);
        tap(*screen, {1, 1}, OfflineButtonStrip::kDownload);
        screen->navigationItem()->leftBarButtonItem()->sendAction();
        // A second passes so any late reports are delivered after the screen has left.
        advance(1);
    }
    // Once the block's pointer is gone, nothing else keeps the screen alive.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_FALSE(Service::shared().isDownloading(Service::shared().municipalities()[0]));
    EXPECT_FALSE(Service::shared().isDownloading(Service::shared().municipalities()[1]));
}

} // namespace
