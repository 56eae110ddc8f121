#pragma once

namespace kit {

// How an image view fits its image into its bounds.
enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

} // namespace kit
