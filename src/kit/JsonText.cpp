#include "kit/JsonText.h"

namespace kit {

std::string compactJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string validUtf8(const std::string& text) {
    // The JSON writer's replacement is the one the stores would need; reading its output back gives the
    // text unescaped.
    return Json::parse(compactJsonText(Json(text))).get<std::string>();
}

} // namespace kit
