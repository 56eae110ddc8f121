#pragma once

namespace kit {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

// How a label or a button's title breaks or truncates text that does not fit.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

} // namespace kit
