// The offline map catalogue as the map data server sends it. Whatever the text, every package kept must
// have a key and an address that stay inside their folder and server, and each city must know its
// province.
#include "FuzzInput.h"
#include "platform/OfflineMapCatalog.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto catalog = platform::OfflineMapCatalog::parse(fuzzing::textOf(data, size));
    if (!catalog)
        return 0;
    fuzzing::check(!catalog->version.empty(), "a catalogue has a version");
    for (const auto& item : catalog->allItems()) {
        fuzzing::check(platform::OfflineMapCatalog::isSafeAdcode(item->adcode), "adcodes are 1-12 digits");
        fuzzing::check(platform::OfflineMapCatalog::isSafeRelativeUrl(item->url),
                       "addresses stay on the server");
        fuzzing::check(item->size > 0, "packages have a size");
    }
    for (const auto& province : catalog->provinces)
        for (const auto& city : province->cities)
            fuzzing::check(city->province.lock() == province, "cities know their province");
    return 0;
}
