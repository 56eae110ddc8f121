#pragma once

namespace platform {

// Where a toast stands in the view it is shown on.
enum class ToastPosition { Top, Center, Bottom };

} // namespace platform
