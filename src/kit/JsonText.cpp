#include "kit/JsonText.h"

namespace kit {

std::string compactJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace kit
