/*
 * Answers reverse-geocoding requests by posting the work to the runtime's run loop, so done or
 * failed is called on a later turn, never inside reGeocodeSearch itself.
 */
#include "platform/GeoSearchService.h"

#include "kit/Geometry.h"
#include "kit/Runtime.h"
#include "platform/Gazetteer.h"

namespace platform {

GeoSearchService& GeoSearchService::shared() {
    return kit::Runtime::current().singleton<GeoSearchService>();
}

void GeoSearchService::reGeocodeSearch(const ReGeocodeRequest& request, Done done, Failed failed) {
    // The request is copied into the task; either callback may be empty and is then skipped.
    kit::Runtime::current().loop().post([request, done = std::move(done), failed = std::move(failed)] {
        // An invalid location fails before any look-up.
        if (!request.location.isValid()) {
            if (failed)
                failed(request, "no such place: " + request.location.describe());
            return;
        }
        const auto address = Gazetteer::shared().nearestAddress(request.location, request.radius);
        if (!address) {
            if (failed)
                failed(request, "no address known within " + kit::describeNumber(request.radius) + " m of " +
                                    request.location.describe());
            return;
        }
        if (done)
            done({request, ReGeocode{*address}});
    });
}

} // namespace platform
