#pragma once

#include "platform/ServiceApiKey.h"

namespace platform {

// Stands where the location service stood; for now it keeps the program's API key.
class LocationService : public ServiceApiKey {};

} // namespace platform
