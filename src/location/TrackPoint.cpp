/*
 * Turns one server row into a track point, or into nothing when the row cannot be placed on the
 * map.
 */
#include "location/TrackPoint.h"

#include "common/FuncPublic.h"
#include "common/NumberValue.h"
#include "location/PositionReport.h"

std::optional<TrackPoint> TrackPoint::read(const kit::Json& row) {
    if (!row.is_object())
        return std::nullopt;
    const auto latitude = NumberValue::exact(row.value("latitude", kit::Json()));
    const auto longitude = NumberValue::exact(row.value("longitude", kit::Json()));
    if (!latitude || !longitude)
        return std::nullopt;
    TrackPoint point;
    point.coordinate = {*latitude, *longitude};
    // Out-of-range numbers reject the row too; the text fields are then read without further
    // checks.
    if (!point.coordinate.isValid())
        return std::nullopt;
    point.locationaddress = FuncPublic::IsNull(row, "locationaddress");
    point.createdatetime = FuncPublic::IsNull(row, "createdatetime");
    point.howObtained = PositionReport::describeLocationType(row.value("locationtype", kit::Json()));
    return point;
}

std::string TrackPoint::subtitle() const {
    // E.g. a time "08:15" gives "08:15   (" followed by the description and ")".
    return createdatetime + "   (" + howObtained + ")";
}
