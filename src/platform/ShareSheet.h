#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Everything a share sheet is shown with, as the share service takes it: the content, each service's
// own version of it, the authorisation and sheet options, and the services offered, in their order.
struct ShareSheet {
    // The content every service shares unless its unit says otherwise.
    struct Content {
        std::string content;
        std::string defaultContent;
        // A local image file.
        std::string imagePath;
        std::string title;
        std::string url;
        std::string description;
        // The service's media type code.
        int mediaType = 0;
    };
    // One service's version: fields left unset are taken from the content.
    struct Unit {
        std::string service;
        std::optional<std::string> title;
        std::optional<std::string> url;
        std::optional<int> mediaType;
    };
    struct Authorization {
        bool autoAuthorize = false;
        // The service's authorisation view style code.
        int viewStyle = 0;
        // Services on which the share service offers its own official account for following.
        std::vector<std::string> followOfficialAccountOn;
    };

    Content content;
    std::vector<Unit> units;
    Authorization authorization;
    std::string title;
    std::vector<std::string> services;
    bool statusBarTips = false;
};

} // namespace platform
