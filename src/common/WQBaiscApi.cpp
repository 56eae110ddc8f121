/*
 * Turns each API operation into an HTTP request on the settings' base address, checks and decodes
 * the reply, and hands it to every caller waiting for it. get and downloadFileByUrl go through
 * onePerTap, which files the request in RequestsOnTheWire under its method, URL and body, so an
 * identical call made before the answer only adds its handlers to the first call's Callers; post
 * uses always and never joins another call. Each reply reaches answer, which ends the wire mark,
 * logs a failure and calls each handler once. replyFailure checks transport, status and content
 * type in that order, and jsonFailure then decodes the body.
 */
#include "common/WQBaiscApi.h"

#include "common/ApiReply.h"
#include "common/AppSettings.h"
#include "kit/HttpClient.h"
#include "kit/Log.h"
#include "kit/LogExcerpt.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

// Applied to every request, JSON or download.
const kit::Seconds kTimeout{60};
// Matched exactly against the reply's mimeType(); any other type fails a JSON request with
// BadContentType.
constexpr std::array<std::string_view, 5> kAcceptedContentTypes{"application/json", "text/html", "text/json",
                                                                "text/javascript", "text/plain"};
constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

std::string decimalText(double number) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), number);
    return std::string(text, result.ptr);
}

// Maps the transport's failure kinds one to one; Transport, and any kind the switch does not list,
// becomes Transport.
ApiError::Kind errorKind(kit::HttpError::Kind kind) {
    switch (kind) {
    case kit::HttpError::Kind::CannotConnect:
        return ApiError::Kind::CannotConnect;
    case kit::HttpError::Kind::TimedOut:
        return ApiError::Kind::TimedOut;
    case kit::HttpError::Kind::FileWrite:
        return ApiError::Kind::FileWrite;
    case kit::HttpError::Kind::TooLarge:
        return ApiError::Kind::TooLarge;
    case kit::HttpError::Kind::Transport:
        break;
    }
    return ApiError::Kind::Transport;
}

bool isAcceptedContentType(const std::string& mimeType) {
    for (auto accepted : kAcceptedContentTypes) {
        if (mimeType == accepted)
            return true;
    }
    return false;
}

// The failure of a reply, if any: transport first, then status, then (for JSON replies) content type.
std::optional<ApiError> replyFailure(const kit::HttpResponse& response, const std::string& url,
                                     bool checksContentType) {
    // Every error carries the reply's status and content type, whatever failed.
    auto failure = [&](ApiError::Kind kind, std::string message) {
        return ApiError{kind, response.status, response.contentType, std::move(message)};
    };
    // A transport failure is checked first, so a timed-out reply is never reported as a bad
    // status.
    if (response.error)
        return failure(errorKind(response.error->kind), response.error->message + " (" + url + ")");
    if (!response.hasSuccessStatus())
        return failure(ApiError::Kind::BadStatus,
                       "HTTP status " + std::to_string(response.status) + " from " + url);
    // Downloads pass false, because their body is a file of any type.
    if (checksContentType && !isAcceptedContentType(response.mimeType()))
        return failure(ApiError::Kind::BadContentType,
                       "content type \"" + response.contentType + "\" is not accepted from " + url);
    return std::nullopt;
}

// The reply as JSON, or why it cannot be used.
std::optional<ApiError> jsonFailure(const kit::HttpResponse& response, const std::string& url,
                                    kit::Json& reply) {
    if (auto error = replyFailure(response, url, true))
        return error;
    // The reply is written only once the body has decoded; on any failure it stays as the caller
    // passed it.
    std::optional<kit::Json> decoded = ApiReply::decode(response.body);
    if (!decoded)
        return ApiError{ApiError::Kind::NotJson, response.status, response.contentType,
                        "the reply from " + url + " is not a JSON object or array"};
    reply = std::move(*decoded);
    return std::nullopt;
}

} // namespace

WQBaiscApi& WQBaiscApi::sharedInstance() {
    return kit::Runtime::current().singleton<WQBaiscApi>();
}

std::string WQBaiscApi::requestUrlWithAction(const std::string& action) {
    // The whole base address, path included, as the gateway uses it; its closing "/" is the action's.
    std::string_view base = kit::Runtime::current().singleton<AppSettings>().apiBaseUrl;
    // One trailing slash is dropped because the action brings its own: a base ending ".../vlo2/"
    // and "/SettingAction_delete.action" give ".../vlo2/SettingAction_delete.action"; a base
    // without the slash is used as it is.
    if (base.ends_with('/'))
        base.remove_suffix(1);
    return std::string(base) + action;
}

std::shared_ptr<WQBaiscApi::Callers>
WQBaiscApi::onePerTap(const kit::HttpRequest& request, ApiSuccessHandler success, ApiFailureHandler failure) {
    auto& wire = RequestsOnTheWire<Callers>::shared();
    // The key is the method, the full URL and the body; a GET's URL carries its query, so the same
    // action with other parameters is a separate request.
    RequestsOnTheWire<Callers>::Key key{{}, request.method + " " + request.url, request.body};
    // When found, the earlier call's Callers gets these handlers and this call sends nothing, so
    // one reply answers both.
    if (auto earlier = wire.find(key)) {
        kit::log("WQBaiscApi: " + request.method + " " + kit::maskSecretsInAddress(request.url) +
                 " is on the wire; this call waits for its answer");
        earlier->handlers.push_back({std::move(success), std::move(failure)});
        return nullptr;
    }
    auto callers = always(std::move(success), std::move(failure));
    // The mark stays in Callers until answer ends it, which frees the key for the next identical
    // call.
    callers->onTheWire = wire.put(std::move(key), callers);
    return callers;
}

std::shared_ptr<WQBaiscApi::Callers> WQBaiscApi::always(ApiSuccessHandler success,
                                                        ApiFailureHandler failure) {
    // No mark is put on the wire, so no later call can join these callers.
    auto callers = std::make_shared<Callers>();
    callers->handlers.push_back({std::move(success), std::move(failure)});
    return callers;
}

void WQBaiscApi::answer(Callers& callers, const std::optional<ApiError>& error, const kit::Json& reply) {
    // Ended first: a handler may send the same request again.
    callers.onTheWire.end();
    // std::exchange leaves the list empty: the handlers run from the local copy, and a second
    // answer on the same Callers would call no one.
    const std::vector<Callers::Handlers> handlers = std::exchange(callers.handlers, {});
    // Every failure is logged before the callers hear of it.
    if (error)
        kit::log("WQBaiscApi: " + error->message);
    // Each entry gets its failure or its success handler; an empty one is skipped, not replaced by
    // the other.
    for (const auto& handler : handlers) {
        if (error && handler.failure)
            handler.failure(*error);
        else if (!error && handler.success)
            handler.success(reply);
    }
}

void WQBaiscApi::get(const std::string& action, const QueryEncoder::Parameters& parameters,
                     ApiSuccessHandler success, ApiFailureHandler failure) {
    kit::HttpRequest request;
    request.method = "GET";
    // The "?" is added even when there are no parameters.
    request.url = requestUrlWithAction(action) + "?" + QueryEncoder::encode(parameters);
    auto callers = onePerTap(request, std::move(success), std::move(failure));
    // Null means an identical GET is on the wire and its answer will reach these handlers; nothing
    // more is sent.
    if (!callers)
        return;
    // The URL with its query is logged only through maskSecretsInAddress, since the sign-in passes
    // the password as a query parameter.
    kit::log("WQBaiscApi GET " + kit::maskSecretsInAddress(request.url));
    sendExpectingJson(std::move(request), std::move(callers));
}

void WQBaiscApi::post(const std::string& action, const QueryEncoder::Parameters& parameters,
                      ApiSuccessHandler success, ApiFailureHandler failure) {
    kit::HttpRequest request;
    request.method = "POST";
    request.url = requestUrlWithAction(action);
    // Form encoding: the parameters go in the body, not the URL.
    request.headers.emplace_back("Content-Type", kFormContentType);
    request.body = QueryEncoder::encode(parameters);
    // The bodies are the user's messages and voice recordings: the log says only how long they are.
    kit::log("WQBaiscApi POST " + kit::maskSecretsInAddress(request.url) +
             kit::sizeNote(request.body.size()));
    // The uploads are the user's messages: each is new content.
    sendExpectingJson(std::move(request), always(std::move(success), std::move(failure)));
}

void WQBaiscApi::sendExpectingJson(kit::HttpRequest request, std::shared_ptr<Callers> callers) {
    // Set here for JSON requests; the download sets its own.
    request.timeout = kTimeout;
    // As failures name it: without its query and its user part.
    auto url = kit::maskUsersInAddresses(request.url.substr(0, request.url.find('?')));
    kit::Runtime::current().http().send(
        std::move(request),
        [url = std::move(url), callers = std::move(callers)](const kit::HttpResponse& response) {
            kit::Json reply;
            // On failure the reply stays null and answer passes only the error.
            const std::optional<ApiError> error = jsonFailure(response, url, reply);
            answer(*callers, error, reply);
        });
}

// The mobile number and password go as the GET query "mobilenumber" and "Password", so identical
// sign-ins on the wire share one reply.
void WQBaiscApi::updateByMobile(const std::string& mobile, const std::string& password,
                                ApiSuccessHandler success, ApiFailureHandler failure) {
    get("/UserAction_userLoginFor2.action", {{"mobilenumber", mobile}, {"Password", password}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::getPMSwitchBySn(const std::string& sn, const std::string& settingtype,
                                 ApiSuccessHandler success, ApiFailureHandler failure) {
    get("/SettingAction_getPMSwitch.action", {{"equipmentId", sn}, {"settingtype", settingtype}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::savePositionAndMonitorSwitchBySn(const std::string& sn, const std::string& settingtype,
                                                  const std::string& settingcontent,
                                                  ApiSuccessHandler success, ApiFailureHandler failure) {
    get("/SettingAction_savePositionAndMonitorSwitch.action",
        {{"equipmentId", sn}, {"settingtype", settingtype}, {"settingcontent", settingcontent}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::findWatchBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure) {
    get("/OrderAction_findWatch.action", {{"equipmentId", sn}}, std::move(success), std::move(failure));
}

void WQBaiscApi::offWatchBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure) {
    get("/OrderAction_offWatch.action", {{"equipmentId", sn}}, std::move(success), std::move(failure));
}

void WQBaiscApi::getStepBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure) {
    get("/OrderAction_getStep.action", {{"equipmentId", sn}}, std::move(success), std::move(failure));
}

void WQBaiscApi::callQueryBillBySn(const std::string& sn, const std::string& param, ApiSuccessHandler success,
                                   ApiFailureHandler failure) {
    get("/OrderAction_getBill.action", {{"equipmentId", sn}, {"param", param}}, std::move(success),
        std::move(failure));
}

void WQBaiscApi::callListenBySn(const std::string& sn, const std::string& phone, ApiSuccessHandler success,
                                ApiFailureHandler failure) {
    get("/OrderAction_listeningToWatch.action", {{"equipmentId", sn}, {"mobilenumber", phone}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::callPositionBySn(const std::string& sn, const std::string& phone, ApiSuccessHandler success,
                                  ApiFailureHandler failure) {
    get("/OrderAction_getBadyPosition.action", {{"equipmentId", sn}, {"mobilenumber", phone}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::uploadVoiceMessageBySn(const std::string& sn, const std::string& sendid,
                                        const std::string& voice, unsigned timeLength,
                                        const std::string& message, ApiSuccessHandler success,
                                        ApiFailureHandler failure) {
    // The upload uses post, so it is never merged with another upload even when text and recording
    // are the same; the length goes as decimal text.
    post("/MessagesAction_addMessage.action",
         {{"equipmentId", sn},
          {"sendid", sendid},
          {"voicepath", voice},
          {"timelength", std::to_string(timeLength)},
          {"message", message}},
         std::move(success), std::move(failure));
}

void WQBaiscApi::uploadTxtMessageBySn(const std::string& sn, const std::string& sendid,
                                      const std::string& message, ApiSuccessHandler success,
                                      ApiFailureHandler failure) {
    post("/MessagesAction_addWritingMessage.action",
         {{"equipmentId", sn}, {"sendid", sendid}, {"message", message}}, std::move(success),
         std::move(failure));
}

void WQBaiscApi::saveSafeAreaWithName(const std::string& name, const std::string& address, double longitude,
                                      double latitude, double radius, const std::string& sn,
                                      const std::optional<std::string>& saferegionid,
                                      ApiSuccessHandler success, ApiFailureHandler failure) {
    // Every field but the id is always sent, with the three numbers as decimalText.
    QueryEncoder::Parameters parameters{{"saferegionname", name},
                                        {"saferegionaddress", address},
                                        {"longitude", decimalText(longitude)},
                                        {"latitude", decimalText(latitude)},
                                        {"radius", decimalText(radius)},
                                        {"equipmentId", sn}};
    if (saferegionid)
        parameters.emplace("saferegionid", *saferegionid);
    get("/SaferegionAction_save.action", parameters, std::move(success), std::move(failure));
}

void WQBaiscApi::getContextualListBySn(const std::string& sn, ApiSuccessHandler success,
                                       ApiFailureHandler failure) {
    get("/SettingAction_getProfilesList.action", {{"equipmentId", sn}}, std::move(success),
        std::move(failure));
}

void WQBaiscApi::saveContextualBySn(const std::string& sn, const std::string& settingcontent,
                                    const std::string& settingtype, ApiSuccessHandler success,
                                    ApiFailureHandler failure) {
    get("/SettingAction_saveSetting.action",
        {{"equipmentId", sn}, {"settingcontent", settingcontent}, {"settingtype", settingtype}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::updateContextualBySettingId_settingcontent(const std::string& settingId,
                                                            const std::string& settingcontent,
                                                            ApiSuccessHandler success,
                                                            ApiFailureHandler failure) {
    get("/SettingAction_updateSetting.action", {{"settingid", settingId}, {"settingcontent", settingcontent}},
        std::move(success), std::move(failure));
}

void WQBaiscApi::updateContextualBySettingId_settinginvalid(const std::string& settingId,
                                                            const std::string& settinginvalid,
                                                            ApiSuccessHandler success,
                                                            ApiFailureHandler failure) {
    get("/SettingAction_updateSettingInvalid.action",
        {{"settingid", settingId}, {"settinginvalid", settinginvalid}}, std::move(success),
        std::move(failure));
}

// This action names its parameter "id", not "settingid" as the other setting actions do.
void WQBaiscApi::deleteContextualBySettingId(const std::string& settingId, ApiSuccessHandler success,
                                             ApiFailureHandler failure) {
    get("/SettingAction_delete.action", {{"id", settingId}}, std::move(success), std::move(failure));
}

void WQBaiscApi::downloadFileByUrl(const std::string& url, const std::filesystem::path& savedPath,
                                   ApiSuccessHandler success, ApiFailureHandler failure,
                                   DownloadProgressHandler progress) {
    kit::HttpRequest request;
    request.method = "POST";
    // The server path is joined like an action, after the base with its trailing slash dropped.
    request.url = requestUrlWithAction(url);
    request.headers.emplace_back("Content-Type", kFormContentType);
    // One download per server path: where a second caller would have saved it does not matter.
    auto callers = onePerTap(request, std::move(success), std::move(failure));
    // A joining caller's progress handler is not kept; only the first call reports progress.
    if (!callers)
        return;
    request.downloadPath = savedPath;
    // A body over this fails as TooLarge through errorKind.
    request.maxDownloadBytes = kMaxDownloadBytes;
    request.timeout = kTimeout;
    auto address = kit::maskSecretsInAddress(request.url);
    kit::log("WQBaiscApi POST " + address + " -> " + savedPath.string());
    kit::Runtime::current().http().send(
        std::move(request),
        [address = std::move(address), callers = std::move(callers)](const kit::HttpResponse& response) {
            // No content-type check and no decoding: success gets a null Json, failure the
            // transport or status error.
            answer(*callers, replyFailure(response, address, false), kit::Json());
        },
        std::move(progress));
}
