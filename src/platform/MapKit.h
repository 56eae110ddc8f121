#pragma once

#include "platform/ServiceApiKey.h"

namespace platform {

// Stands where the map kit stood; for now it keeps the program's API key.
class MapKit : public ServiceApiKey {};

} // namespace platform
