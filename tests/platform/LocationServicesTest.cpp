/*
 * Tests a gazetteer of known addresses read from a JSON file, a reverse geocoding search built on
 * it, and a location service, all on a loop run by hand. The gazetteer reads an array of objects
 * with latitude, longitude and address, skips bad entries, reads the file again when its write
 * time changes, refuses an oversized file, and finds the nearest address within a radius in
 * metres; add puts entries in directly. The search and the service answer on a later turn of the
 * loop, except that a fix supplied to a waiting request answers it at once, and an unanswered
 * request fails after a time-out.
 */
#include "platform/Gazetteer.h"
#include "platform/GeoSearchService.h"
#include "platform/LocationService.h"
#include "support/CapturedStderr.h"
#include "support/ManualRuntime.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::LocationCoordinate;
using platform::LocationResult;

namespace {

// Exactly the first gazetteer entry's coordinate, reused as a perfect match.
const LocationCoordinate kPeoplesSquare{31.2304, 121.4737};

class LocationServicesTest : public support::ManualRuntimeTest {
protected:
    // Creates the gazetteer's folder if needed, then overwrites the file.
    void writeGazetteer(const std::string& json) {
        std::filesystem::create_directories(platform::Gazetteer::file().parent_path());
        std::ofstream(platform::Gazetteer::file()) << json;
    }

    platform::LocationService& location = platform::LocationService::shared();
    std::vector<LocationResult> results;
    // Appends every result in arrival order.
    platform::LocationService::Completion record = [this](const LocationResult& result) {
        results.push_back(result);
    };
};

TEST_F(LocationServicesTest, GazetteerFindsTheNearestAddressWithinTheRadiusAndSkipsBadEntries) {
    // An entry with a coordinate given as text, one with latitude 95 (beyond 90) and a bare 7 are
    // skipped without losing the valid entries.
    writeGazetteer(R"([{"latitude":31.2304,"longitude":121.4737,"address":"人民广场"},
                       {"latitude":"31.2","longitude":121.47,"address":"文字坐标"},
                       {"latitude":95,"longitude":0,"address":"越界"},
                       {"latitude":31.2400,"longitude":121.4900,"address":"外滩"}, 7])");
    auto& gazetteer = platform::Gazetteer::shared();
    // About 70 m from the first entry, well inside 1000 m.
    EXPECT_EQ(gazetteer.nearestAddress({31.2310, 121.4740}, 1000), "人民广场");
    EXPECT_EQ(gazetteer.nearestAddress({31.2395, 121.4895}, 1000), "外滩");
    // The nearest valid entry is over 3 km away.
    EXPECT_EQ(gazetteer.nearestAddress({31.2000, 121.4700}, 1000), std::nullopt);
    gazetteer.add({31.2001, 121.4701}, "徐家汇");
    // The added entry lies about 15 m from the query point.
    EXPECT_EQ(gazetteer.nearestAddress({31.2000, 121.4700}, 1000), "徐家汇");

    writeGazetteer("not json");
    // A file that does not parse yields no address at all.
    EXPECT_EQ(gazetteer.nearestAddress({31.2310, 121.4740}, 1000), std::nullopt);
}

TEST_F(LocationServicesTest, TheGazetteerFileIsReadAgainOnlyWhenItChanges) {
    writeGazetteer(R"([{"latitude":31.2304,"longitude":121.4737,"address":"人民广场"}])");
    auto& gazetteer = platform::Gazetteer::shared();
    EXPECT_EQ(gazetteer.nearestAddress(kPeoplesSquare, 1000), "人民广场");
    // Other bytes of the same size and time: the entries read before are used.
    const auto modified = std::filesystem::last_write_time(platform::Gazetteer::file());
    // "人民广场" and "人民公园" are both 12 bytes in UTF-8, so the file keeps its size.
    writeGazetteer(R"([{"latitude":31.2304,"longitude":121.4737,"address":"人民公园"}])");
    std::filesystem::last_write_time(platform::Gazetteer::file(), modified);
    EXPECT_EQ(gazetteer.nearestAddress(kPeoplesSquare, 1000), "人民广场");
    // A write time one second later, with nothing else changed, makes it read the file again.
    std::filesystem::last_write_time(platform::Gazetteer::file(), modified + std::chrono::seconds(1));
    EXPECT_EQ(gazetteer.nearestAddress(kPeoplesSquare, 1000), "人民公园");
    std::filesystem::remove(platform::Gazetteer::file());
    // Once the file is removed, no address is found.
    EXPECT_EQ(gazetteer.nearestAddress(kPeoplesSquare, 1000), std::nullopt);
}

// Parsed key by key into an ordered object, 80 k keys took 7 s here on the main loop (quadratic in the
// keys); one pass takes well under a second.
TEST_F(LocationServicesTest, TheGazetteerFileCostsLittleHoweverManyKeysOrBytesItHolds) {
    std::string manyKeys = R"([{"latitude":31.2304,"longitude":121.4737,"address":"人民广场")";
    // 200000 extra keys in the one object; only the three fields are used.
    for (int key = 0; key < 200000; ++key)
        manyKeys += ",\"k" + std::to_string(key) + "\":0";
    manyKeys += "}]";
    writeGazetteer(manyKeys);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::Gazetteer::shared().nearestAddress(kPeoplesSquare, 1000), "人民广场");
    // A loose bound: a read cost that grew quadratically with the keys would pass it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    writeGazetteer(R"([{"latitude":31.2304,"longitude":121.4737,"address":"人民公园"}])");
    // Grows the file to 2 << 30 = 2147483648 bytes.
    std::filesystem::resize_file(platform::Gazetteer::file(), std::uintmax_t(2) << 30);
    start = std::chrono::steady_clock::now();
    support::captureStderr();
    EXPECT_EQ(platform::Gazetteer::shared().nearestAddress(kPeoplesSquare, 1000), std::nullopt);
    // The size refusal is logged to stderr with this phrase, and the file's contents are not used.
    EXPECT_NE(support::capturedStderr().find("is longer than"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(LocationServicesTest, ReverseGeocodingAnswersOnALaterTurnCarryingItsRequest) {
    platform::Gazetteer::shared().add(kPeoplesSquare, "人民广场");
    auto& search = platform::GeoSearchService::shared();
    std::vector<platform::ReGeocodeResponse> found;
    std::vector<std::string> failures;
    auto done = [&](const platform::ReGeocodeResponse& response) { found.push_back(response); };
    auto failed = [&](const platform::ReGeocodeRequest&, const std::string& error) {
        failures.push_back(error);
    };
    search.reGeocodeSearch({{31.2310, 121.4740}, 1000, true}, done, failed);
    search.reGeocodeSearch({{31.2310, 121.4740}, 10, true}, done, failed);
    // Neither request is answered inside its call.
    EXPECT_TRUE(found.empty());
    runPending();
    ASSERT_EQ(found.size(), 1u);
    // The response carries back the request it answers.
    EXPECT_EQ(found[0].request.location, (LocationCoordinate{31.2310, 121.4740}));
    EXPECT_EQ(found[0].regeocode->formattedAddress, "人民广场");
    ASSERT_EQ(failures.size(), 1u);
    // The entry is about 70 m away, beyond 10 m; the message drops trailing zeros from the
    // coordinates.
    EXPECT_EQ(failures[0], "no address known within 10 m of 31.231,121.474");
}

TEST_F(LocationServicesTest, AStandingFixAnswersOnTheNextTurnWithItsAddress) {
    platform::Gazetteer::shared().add(kPeoplesSquare, "人民广场");
    location.setStandingFix(kPeoplesSquare);
    // The true request gets an address; the false one below gets none.
    location.requestLocation(true, record);
    location.requestLocation(false, record);
    EXPECT_TRUE(results.empty());
    runPending();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].location, kPeoplesSquare);
    EXPECT_EQ(results[0].regeocode->formattedAddress, "人民广场");
    EXPECT_FALSE(results[1].regeocode);
    EXPECT_FALSE(results[0].error);
}

TEST_F(LocationServicesTest, AWaitingRequestTakesASuppliedFixAtOnceOrFailsAfterItsTimeOut) {
    // Without a standing fix the request waits.
    location.requestLocation(true, record);
    EXPECT_EQ(location.waitingCount(), 1u);
    // supplyFix answers the waiting request during the call, with the address given.
    location.supplyFix({30.0, 120.0}, "杭州");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].location, (LocationCoordinate{30.0, 120.0}));
    EXPECT_EQ(results[0].regeocode->formattedAddress, "杭州");

    // The next request fails with code 4 on the next turn, carrying no location.
    location.supplyFailure(4);
    location.requestLocation(true, record);
    runPending();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].error->code, 4);
    EXPECT_FALSE(results[1].location);

    location.requestLocation(true, record);
    // At 2.9 s the request still waits; the extra 0.1 s times it out with kLocateFailed.
    advance(2.9);
    EXPECT_EQ(results.size(), 2u);
    advance(0.1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].error->code, platform::LocationService::kLocateFailed);
    EXPECT_EQ(location.waitingCount(), 0u);
}

} // namespace
