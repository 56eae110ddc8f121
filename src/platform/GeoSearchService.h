#pragma once

#include "platform/ReGeocodeResponse.h"
#include "platform/ServiceApiKey.h"

#include <functional>
#include <string>

namespace platform {

// Stands where the geographic search service stood: it keeps the program's API key and answers
// reverse-geocoding requests from the gazetteer, on a later turn of the run loop. One per runtime.
class GeoSearchService : public ServiceApiKey {
public:
    using Done = std::function<void(const ReGeocodeResponse& response)>;
    using Failed = std::function<void(const ReGeocodeRequest& request, const std::string& error)>;

    static GeoSearchService& shared();

    // `done` gets the nearest known address within the request's radius; `failed` says why there is none.
    void reGeocodeSearch(const ReGeocodeRequest& request, Done done, Failed failed);
};

} // namespace platform
