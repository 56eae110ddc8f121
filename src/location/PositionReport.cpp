/*
 * Reads one position report object. Both coordinates must be exact numbers that form a valid
 * coordinate, or no position is returned. The address and time are read through
 * FuncPublic::IsNull, and the fix type becomes a readable phrase. The battery level falls back to
 * 0.
 */
#include "location/PositionReport.h"

#include "common/FuncPublic.h"
#include "common/NumberValue.h"
#include "kit/JsonNumber.h"

namespace {

const kit::Json& entry(const kit::Json& report, const char* key) {
    // A shared null value returned for absent keys, so that entry can return a reference.
    static const kit::Json kMissing;
    const auto found = report.find(key);
    return found == report.end() ? kMissing : *found;
}

} // namespace

std::optional<PositionReport> PositionReport::read(const kit::Json& report) {
    if (!report.is_object())
        return std::nullopt;
    const auto latitude = NumberValue::exact(entry(report, "gdlatitude"));
    const auto longitude = NumberValue::exact(entry(report, "gdlongitude"));
    if (!latitude || !longitude)
        return std::nullopt;
    PositionReport position;
    position.coordinate = {*latitude, *longitude};
    if (!position.coordinate.isValid())
        return std::nullopt;
    position.locationaddress = FuncPublic::IsNull(report, "locationaddress");
    position.createdatetime = FuncPublic::IsNull(report, "createdatetime");
    position.howObtained = describeLocationType(entry(report, "locationtype"));
    // A missing or non-numeric battery level gives 0.
    position.dl = NumberValue::exact(entry(report, "dl")).value_or(0);
    return position;
}

std::string PositionReport::describeLocationType(const kit::Json& locationtype) {
    return kit::JsonNumber::integerValue(locationtype) == 1 ? "采用卫星定位" : "采用网络定位";
}

std::string PositionReport::timeAndWay() const {
    return createdatetime + "(" + howObtained + ")";
}
