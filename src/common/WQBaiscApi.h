#pragma once

#include "common/ApiError.h"
#include "common/QueryEncoder.h"
#include "common/RequestsOnTheWire.h"
#include "kit/HttpRequest.h"
#include "kit/Json.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The decoded reply: an ApiReply object, a bare array or a bare object (null for a finished download).
using ApiSuccessHandler = std::function<void(const kit::Json& reply)>;
using ApiFailureHandler = std::function<void(const ApiError& error)>;
// Bytes received so far divided by the bytes the reply announced; NaN when it announced none.
using DownloadProgressHandler = std::function<void(double fraction)>;

// The block-based API client: watch commands, switches, quiet times, the safe-area save, message uploads,
// the silent sign-in and the voice download. GET operations send their parameters as a query, the two
// uploads as a form body; a reply counts only within 60 seconds, with a status from 200 to 299, an accepted
// content type and a JSON body. Handlers run on the run loop; the client shows nothing itself.
//
// A command is one per tap (RequestsOnTheWire): while an operation with the same parameters is on the
// wire, a second call sends nothing and waits for that same answer, which then reaches both callers'
// handlers; once the answer has come, whatever it was, the operation goes again. A download is one per
// server path: a second call waits for the first, and nothing is written to its own saved path. The
// message uploads are new content and always go.
class WQBaiscApi {
public:
    static WQBaiscApi& sharedInstance();
    // The API base address from the settings (which ends in "/vlo2/") and the action, which begins with
    // "/": the same address as the gateway's for that action.
    static std::string requestUrlWithAction(const std::string& action);

    // User
    void updateByMobile(const std::string& mobile, const std::string& password, ApiSuccessHandler success,
                        ApiFailureHandler failure);

    // SysSetting
    void getPMSwitchBySn(const std::string& sn, const std::string& settingtype, ApiSuccessHandler success,
                         ApiFailureHandler failure);
    void savePositionAndMonitorSwitchBySn(const std::string& sn, const std::string& settingtype,
                                          const std::string& settingcontent, ApiSuccessHandler success,
                                          ApiFailureHandler failure);
    void findWatchBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure);
    void offWatchBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure);
    void getStepBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure);

    // WatchCommand
    void callQueryBillBySn(const std::string& sn, const std::string& param, ApiSuccessHandler success,
                           ApiFailureHandler failure);
    void callListenBySn(const std::string& sn, const std::string& phone, ApiSuccessHandler success,
                        ApiFailureHandler failure);
    void callPositionBySn(const std::string& sn, const std::string& phone, ApiSuccessHandler success,
                          ApiFailureHandler failure);
    // `voice` is MBBase64::base64Encoding of the AMR bytes; the form encoding escapes it once more.
    void uploadVoiceMessageBySn(const std::string& sn, const std::string& sendid, const std::string& voice,
                                unsigned timeLength, const std::string& message, ApiSuccessHandler success,
                                ApiFailureHandler failure);
    void uploadTxtMessageBySn(const std::string& sn, const std::string& sendid, const std::string& message,
                              ApiSuccessHandler success, ApiFailureHandler failure);

    // SafeArea: the numbers go as their shortest decimal text; "saferegionid" only when editing an area.
    void saveSafeAreaWithName(const std::string& name, const std::string& address, double longitude,
                              double latitude, double radius, const std::string& sn,
                              const std::optional<std::string>& saferegionid, ApiSuccessHandler success,
                              ApiFailureHandler failure);

    // contextual
    void getContextualListBySn(const std::string& sn, ApiSuccessHandler success, ApiFailureHandler failure);
    void saveContextualBySn(const std::string& sn, const std::string& settingcontent,
                            const std::string& settingtype, ApiSuccessHandler success,
                            ApiFailureHandler failure);
    void updateContextualBySettingId_settingcontent(const std::string& settingId,
                                                    const std::string& settingcontent,
                                                    ApiSuccessHandler success, ApiFailureHandler failure);
    void updateContextualBySettingId_settinginvalid(const std::string& settingId,
                                                    const std::string& settinginvalid,
                                                    ApiSuccessHandler success, ApiFailureHandler failure);
    void deleteContextualBySettingId(const std::string& settingId, ApiSuccessHandler success,
                                     ApiFailureHandler failure);

    // The largest download kept: downloads are voice messages, and a 60-s message at 12.2 kbit/s is under
    // 100 KB.
    static constexpr std::size_t kMaxDownloadBytes = 1024 * 1024;

    // WQDownFile: a POST of the server path `url` whose reply body is streamed to `savedPath`, replacing the
    // file there once the reply is complete and good. A body over kMaxDownloadBytes fails and leaves the
    // file as it was. Success gets a null value.
    void downloadFileByUrl(const std::string& url, const std::filesystem::path& savedPath,
                           ApiSuccessHandler success, ApiFailureHandler failure,
                           DownloadProgressHandler progress);

private:
    // The callers that one request answers: the first and those that waited for it.
    struct Callers {
        struct Handlers {
            ApiSuccessHandler success;
            ApiFailureHandler failure;
        };
        std::vector<Handlers> handlers;
        RequestsOnTheWire<Callers>::Mark onTheWire;
    };

    void get(const std::string& action, const QueryEncoder::Parameters& parameters, ApiSuccessHandler success,
             ApiFailureHandler failure);
    void post(const std::string& action, const QueryEncoder::Parameters& parameters,
              ApiSuccessHandler success, ApiFailureHandler failure);
    // Null when the same request is on the wire: the handlers then wait for its answer.
    static std::shared_ptr<Callers> onePerTap(const kit::HttpRequest& request, ApiSuccessHandler success,
                                              ApiFailureHandler failure);
    static std::shared_ptr<Callers> always(ApiSuccessHandler success, ApiFailureHandler failure);
    // Ends the request's mark, then gives every caller the reply, or the error when there is one.
    static void answer(Callers& callers, const std::optional<ApiError>& error, const kit::Json& reply);
    void sendExpectingJson(kit::HttpRequest request, std::shared_ptr<Callers> callers);
};
