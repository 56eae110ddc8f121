#pragma once

#include "platform/ServiceApiKey.h"

namespace platform {

// Stands where the geographic search service stood; for now it keeps the program's API key.
class GeoSearchService : public ServiceApiKey {};

} // namespace platform
