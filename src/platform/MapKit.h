#pragma once

#include "platform/ServiceApiKey.h"

namespace platform {

// Stands where the map kit stood: it keeps the program's API key; its view is MapView.
class MapKit : public ServiceApiKey {};

} // namespace platform
