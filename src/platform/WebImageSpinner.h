#pragma once

#include "kit/ActivityIndicator.h"

#include <memory>

namespace platform {

// The spinner that turns inside a view while its web image loads, found again by its tag.
struct WebImageSpinner {
    static constexpr int kTag = 123;
    static constexpr double kSide = 70;

    // A black spinner of 70 x 70 centred in `view`, added to it, turning.
    static std::shared_ptr<kit::ActivityIndicator> addTo(kit::View& view);
    // The first spinner with the tag among the view's descendants (never the view itself); null if none.
    static std::shared_ptr<kit::ActivityIndicator> findIn(const kit::View& view);
    // Stops the spinner found in the view and takes it out.
    static void removeFrom(const kit::View& view);
};

} // namespace platform
