/*
 * Answers one-shot location requests from one of three sources. The first is an answer supplied
 * before the request, kept in m_next and used once. The second is the standing fix. Failing both,
 * the request joins a waiting list, which the next supplied answer or that request's own timer
 * ends. Answers found at request time are posted to the run loop; supplied answers and time-outs
 * call completions directly. resultOf turns an answer into a LocationResult, taking the address
 * from the answer or else from the gazetteer within kAddressRadius.
 */
#include "platform/LocationService.h"

#include "kit/Geometry.h"
#include "kit/Runtime.h"
#include "platform/Gazetteer.h"

#include <algorithm>

namespace platform {

LocationService& LocationService::shared() {
    return kit::Runtime::current().singleton<LocationService>();
}

void LocationService::supplyFix(LocationCoordinate coordinate, std::optional<std::string> address) {
    supply({coordinate, std::move(address), 0});
}

void LocationService::supplyFailure(int code) {
    supply({std::nullopt, std::nullopt, code});
}

void LocationService::supply(Answer answer) {
    // With nobody waiting, the answer is kept for the next request and replaces any earlier one
    // not yet taken.
    if (m_waiting.empty()) {
        m_next = std::move(answer);
        return;
    }
    // A completion may ask again; it then waits for the next fix.
    auto answered = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& waiting : answered)
        waiting->completion(resultOf(answer, waiting->withReGeocode));
}

LocationResult LocationService::resultOf(const Answer& answer, bool withReGeocode) {
    LocationResult result;
    // A missing coordinate means failure. The code passed to supplyFailure becomes both the error
    // code and its text: code 1 gives "locating failed (code 1)".
    if (!answer.coordinate) {
        result.error = LocationError{answer.failureCode,
                                     "locating failed (code " + std::to_string(answer.failureCode) + ")"};
        return result;
    }
    result.location = answer.coordinate;
    if (!withReGeocode)
        return result;
    auto address = answer.address ? answer.address
                                  : Gazetteer::shared().nearestAddress(*answer.coordinate, kAddressRadius);
    if (address)
        result.regeocode = ReGeocode{*address};
    return result;
}

void LocationService::requestLocation(bool withReGeocode, Completion completion) {
    std::optional<Answer> answer;
    if (m_next) {
        answer = std::move(m_next);
        // A moved-from optional still holds a value, so the reset is what makes m_next a one-time
        // answer.
        m_next.reset();
    } else if (m_standingFix) {
        answer = Answer{m_standingFix, std::nullopt, 0};
    }
    auto& loop = kit::Runtime::current().loop();
    if (answer) {
        // The result, including any gazetteer lookup, is computed now; the posted task only
        // delivers it.
        loop.post([result = resultOf(*answer, withReGeocode), completion = std::move(completion)] {
            completion(result);
        });
        return;
    }
    auto waiting = std::make_unique<Waiting>();
    waiting->withReGeocode = withReGeocode;
    waiting->completion = std::move(completion);
    // The timer holds a raw pointer. expire looks it up in m_waiting first, so a request that
    // supply already answered is ignored.
    waiting->timeout = loop.schedule(m_locationTimeout, [this, pointer = waiting.get()] { expire(pointer); });
    m_waiting.push_back(std::move(waiting));
}

void LocationService::expire(const Waiting* waiting) {
    const auto it =
        std::find_if(m_waiting.begin(), m_waiting.end(), [&](const auto& w) { return w.get() == waiting; });
    // Already answered by a supplied fix or failure.
    if (it == m_waiting.end())
        return;
    auto expired = std::move(*it);
    m_waiting.erase(it);
    LocationResult result;
    result.error = LocationError{kLocateFailed, "no position within " +
                                                    kit::describeNumber(m_locationTimeout.count()) + " s"};
    expired->completion(result);
}

} // namespace platform
