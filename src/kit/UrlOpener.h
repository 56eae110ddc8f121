#pragma once

#include <string>

namespace kit {

// Hands an address to the system: "tel:" dials, "http:" opens the browser. The application object
// checks the address's form before it gets here.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns whether the system accepted the address.
    virtual bool openURL(const std::string& url) = 0;
};

} // namespace kit
