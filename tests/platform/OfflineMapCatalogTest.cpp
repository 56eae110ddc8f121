/*
 * Feeds catalogue JSON to OfflineMapCatalog::parse. A valid catalogue yields its version, the
 * nationwide package, the municipalities and the provinces with their cities, each city pointing
 * back to its province by a weak pointer. A package with a missing field or an unsafe adcode or
 * url is dropped alone and the rest are kept. Text that is not an object with a non-empty string
 * version is refused as a whole, while lists of the wrong type read as empty.
 */
#include "platform/OfflineMapCatalog.h"

#include <gtest/gtest.h>

namespace {

using platform::OfflineMapCatalog;
using platform::OfflineMapItem;

// Builds one package object that has every field; extra goes in just before the closing brace. For
// example, package("440000", "gd.zip", ",\"cities\":[...]") makes a province that carries a city
// list.
std::string package(const std::string& adcode, const std::string& url, const std::string& extra = "") {
    return R"({"name":"P)" + adcode + R"(","cityCode":"010","adcode":")" + adcode +
           R"(","pinyin":"p","jianpin":"p","size":4096,"url":")" + url + "\"" + extra + "}";
}

TEST(OfflineMapCatalogTest, ReadsTheListsAndTiesCitiesToTheirProvince) {
    const auto catalog = OfflineMapCatalog::parse(
        R"({"version":"20261201","nationwide":)" + package("100000", "china.zip") + R"(,"municipalities":[)" +
        package("110000", "bj.zip") + R"(],"provinces":[)" +
        package("440000", "gd.zip", R"(,"cities":[)" + package("440100", "gd/gz.zip") + "]") + "]}");

    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->version, "20261201");
    ASSERT_TRUE(catalog->nationwide);
    EXPECT_EQ(catalog->nationwide->kind, OfflineMapItem::Kind::Nationwide);
    ASSERT_EQ(catalog->municipalities.size(), 1u);
    EXPECT_EQ(catalog->municipalities[0]->size, 4096);
    ASSERT_EQ(catalog->provinces.size(), 1u);
    const auto& province = catalog->provinces[0];
    ASSERT_EQ(province->cities.size(), 1u);
    EXPECT_EQ(province->cities[0]->kind, OfflineMapItem::Kind::City);
    EXPECT_EQ(province->cities[0]->province.lock(), province);
    EXPECT_EQ(province->cities[0]->url, "gd/gz.zip");
    // There are four items: the nationwide package, the one municipality, the province and its
    // single city.
    EXPECT_EQ(catalog->allItems().size(), 4u);
}

TEST(OfflineMapCatalogTest, LeavesOutPackagesWithMissingFieldsOrHostileKeysAndAddresses) {
    struct Case {
        const char* why;
        std::string package;
    };
    // Each bad package is placed three times: as nationwide, beside a good municipality "2", and
    // as the only province. Only "2" may come through.
    const std::vector<Case> cases{
        {"no adcode", R"({"name":"A","size":1,"url":"a.zip"})"},
        {"no url", R"({"name":"A","adcode":"1","size":1})"},
        {"no size", R"({"name":"A","adcode":"1","url":"a.zip"})"},
        {"no name", R"({"adcode":"1","size":1,"url":"a.zip"})"},
        {"not an object", R"("110000")"},
        {"adcode with a path", package("../11", "a.zip")},
        {"adcode too long", package("1234567890123", "a.zip")},
        {"adcode with letters", package("11a", "a.zip")},
        {"url with a scheme", package("1", "http://elsewhere/a.zip")},
        {"url from the root", package("1", "/etc/passwd")},
        {"url climbing", package("1", "maps/../../a.zip")},
        {"url with a query", package("1", "a.zip?x=1")},
        {"url with a fragment", package("1", "a.zip#x")},
        {"url with a blank", package("1", "a b.zip")},
    };
    // SCOPED_TRACE names the case in any failure, because the same assertions repeat for every bad
    // package.
    for (const auto& [why, bad] : cases) {
        SCOPED_TRACE(why);
        const auto catalog =
            OfflineMapCatalog::parse(R"({"version":"1","nationwide":)" + bad + R"(,"municipalities":[)" +
                                     bad + "," + package("2", "b.zip") + R"(],"provinces":[)" + bad + "]}");
        ASSERT_TRUE(catalog);
        EXPECT_FALSE(catalog->nationwide);
        ASSERT_EQ(catalog->municipalities.size(), 1u);
        EXPECT_EQ(catalog->municipalities[0]->adcode, "2");
        EXPECT_TRUE(catalog->provinces.empty());
    }
}

TEST(OfflineMapCatalogTest, RefusesWhatIsNoCatalogue) {
    // None of these is an object with a non-empty string version. There is empty text, text that
    // is not JSON, an array, a missing version, a number, an empty string and a null.
    for (const char* text : {"", "not json", "[]", R"({"municipalities":[]})", R"({"version":20261201})",
                             R"({"version":""})", R"({"version":null})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(OfflineMapCatalog::parse(text));
    }
    // Lists of the wrong type, here an object and a number, do not refuse the catalogue; they only
    // leave it without items.
    const auto bare = OfflineMapCatalog::parse(R"({"version":"1","municipalities":{"a":1},"provinces":7})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->allItems().empty());
}

} // namespace
