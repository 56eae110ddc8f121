#include "kit/LaidOutText.h"

#include "kit/TextBound.h"

#include <algorithm>
#include <iterator>

namespace kit {

namespace {

std::string withoutNuls(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != '\0'; });
    return kept;
}

} // namespace

LaidOutText LaidOutText::of(std::string_view text, std::size_t keptTail) {
    const std::string whole = withoutNuls(text);
    const std::size_t tail = withoutNuls(text.substr(text.size() - std::min(keptTail, text.size()))).size();
    // A text bounded for length has lost its tail: none is kept.
    return {TextBound::bounded(whole), TextBound::boundedLength(whole) == whole.size() ? tail : 0};
}

} // namespace kit
