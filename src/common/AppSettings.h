#pragma once

#include "kit/Json.h"

#include <string>

// Addresses and service credentials. None of them is compiled in: they come from watchapp.json and
// command-line flags (and, in tests, from the test's own values).
struct AppSettings {
    // The API server's base address; its path ends in "/vlo2/".
    std::string apiBaseUrl;
    std::string uploadServerUrl;
    std::string faqServerUrl;
    // The side service that the gateway's "POSTtwo" reaches.
    std::string sideServiceUrl;
    // Secret that signs gateway requests; empty until configured.
    std::string requestSigningSecret;

    // One key for the map kit, the geographic search service and the location service.
    std::string mapApiKey;
    std::string pushAppKey;
    std::string shareAppKey;
    std::string weiboAppKey;
    std::string weiboAppSecret;
    std::string weiboRedirectUrl;
    std::string qzoneAppKey;
    std::string qzoneAppSecret;
    std::string qqAppId;
    std::string wechatAppId;

    // Fills the fields present in `json` (same names as the fields); unknown names are an error.
    static AppSettings fromJson(const kit::Json& json, AppSettings defaults);
    static AppSettings fromJson(const kit::Json& json) { return fromJson(json, AppSettings()); }
};
