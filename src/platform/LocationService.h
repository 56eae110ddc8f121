#pragma once

#include "kit/Clock.h"
#include "kit/Timer.h"
#include "platform/LocationResult.h"
#include "platform/ServiceApiKey.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Stands where the phone's location service stood: it keeps the program's API key and answers one-shot
// location requests, with the address from the gazetteer when asked. The phone's position is a standing
// fix (the phoneLocation setting) or the next fix someone supplies (the shell); without either a request
// waits, and a supplied fix or failure answers the waiting requests at once. A request that gets nothing
// within the location time-out ends with kLocateFailed. Completions run on the run loop. One per runtime.
class LocationService : public ServiceApiKey {
public:
    static constexpr int kLocateFailed = 2;
    static constexpr kit::Seconds kDefaultTimeout{3.0};
    // How far from the fix an address still counts.
    static constexpr double kAddressRadius = 1000;

    using Completion = std::function<void(const LocationResult& result)>;

    static LocationService& shared();

    kit::Seconds locationTimeout() const { return m_locationTimeout; }
    void setLocationTimeout(kit::Seconds timeout) { m_locationTimeout = timeout; }

    void setStandingFix(std::optional<LocationCoordinate> fix) { m_standingFix = fix; }
    // The phone's next position, with its address when given (else the gazetteer's).
    void supplyFix(LocationCoordinate coordinate, std::optional<std::string> address = std::nullopt);
    // The phone's next attempt fails with the code.
    void supplyFailure(int code);

    void requestLocation(bool withReGeocode, Completion completion);
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    struct Answer {
        std::optional<LocationCoordinate> coordinate;
        std::optional<std::string> address;
        int failureCode = 0;
    };
    struct Waiting {
        bool withReGeocode = false;
        Completion completion;
        kit::Timer timeout;
    };

    void supply(Answer answer);
    static LocationResult resultOf(const Answer& answer, bool withReGeocode);
    void expire(const Waiting* waiting);

    kit::Seconds m_locationTimeout = kDefaultTimeout;
    std::optional<LocationCoordinate> m_standingFix;
    std::optional<Answer> m_next;
    std::vector<std::unique_ptr<Waiting>> m_waiting;
};

} // namespace platform
