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
    // The customer-service centre and the about page: the service telephone, the official account's
    // name and the text its QR code encodes, the product's web site. A missing one hides what shows it.
    std::string serviceTelephone;
    std::string officialAccountName;
    std::string officialAccountQrText;
    std::string productSiteUrl;
    // The side service that the gateway's "POSTtwo" reaches.
    std::string sideServiceUrl;
    // Secret that signs gateway requests; empty until configured.
    std::string requestSigningSecret;

    // One key for the map kit, the geographic search service and the location service.
    std::string mapApiKey;
    // The map data server of the offline map packages (http or https, ending in "/"); unset: none.
    std::string offlineMapServerUrl;
    // Map tiles fetched on demand: an http(s) template with {z}, {x} and {y}; unset: none.
    std::string mapTileUrl;
    std::string pushAppKey;
    std::string shareAppKey;
    std::string weiboAppKey;
    std::string weiboAppSecret;
    std::string weiboRedirectUrl;
    std::string qzoneAppKey;
    std::string qzoneAppSecret;
    std::string qqAppId;
    std::string wechatAppId;
    // "none": the phone has no camera (opening it fails); anything else: a camera fed with pictures.
    std::string camera;
    // The phone's own position, "LAT,LON", that the location service reports; empty: none.
    std::string phoneLocation;

    // Fills the fields present in `json` (same names as the fields); unknown names are an error.
    static AppSettings fromJson(const kit::Json& json, AppSettings defaults);
    static AppSettings fromJson(const kit::Json& json) { return fromJson(json, AppSettings()); }
};
