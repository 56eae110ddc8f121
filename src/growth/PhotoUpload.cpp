/*
 * Sends one multipart POST at a time to the upload server and turns the response into a decoded
 * reply or a failure. send refuses while a request is pending, reads the server address from
 * AppSettings, builds the body with MultipartBody and logs the masked address and size. finish
 * runs from the HTTP callback. With no answer it shows the network alert; otherwise it decodes a
 * 2xx body and passes it on, or passes nullptr after the no-data alert. Destroying the object
 * cancels a pending request.
 */
#include "growth/PhotoUpload.h"

#include "common/ApiReply.h"
#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "common/NetworkAlertThrottle.h"
#include "growth/MultipartBody.h"
#include "kit/HttpClient.h"
#include "kit/Log.h"
#include "kit/LogExcerpt.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/TextTrim.h"

#include <utility>

void PhotoUpload::showNetworkAlert() {
    FuncPublic::ShowAlert("无法与服务器通讯，请连接到移动数据网络或者WIFI",
                          NetworkAlertThrottle::kNetworkTitle, {});
}

PhotoUpload::~PhotoUpload() {
    m_request.cancel();
}

// True whenever a request was started or a missing server was reported; false only while a request
// is pending.
bool PhotoUpload::send(const std::string& action, const kit::Json& parameters, Completion completion) {
    if (isSending())
        return false;
    const std::string& server = kit::Runtime::current().singleton<AppSettings>().uploadServerUrl;
    if (server.empty()) {
        kit::log("PhotoUpload: no upload server is set; " + action + " is not sent");
        showNetworkAlert();
        completion(nullptr);
        return true;
    }
    // Throws std::invalid_argument out of send when parameters is not an object, before any
    // request is made or any alert shows.
    MultipartBody multipart = MultipartBody::generateFormDataFromPostDictionary(parameters);
    kit::HttpRequest request;
    request.method = "POST";
    request.url = server + action;
    request.headers = {{"Content-Type", multipart.contentType()}};
    request.body = std::move(multipart.body);
    request.timeout = kit::Seconds(kTimeoutSeconds);
    kit::log("PhotoUpload: " + kit::maskSecretsInAddress(request.url) + kit::sizeNote(request.body.size()));
    m_request = kit::Runtime::current().http().send(
        std::move(request), [action, completion = std::move(completion)](const kit::HttpResponse& response) {
            finish(response, action, completion);
        });
    return true;
}

void PhotoUpload::finish(const kit::HttpResponse& response, const std::string& action,
                         const Completion& completion) {
    // A too-large response still counts as an answer: it skips the network alert, logs its error
    // message and ends in the no-data alert below.
    if (response.error && response.error->kind != kit::HttpError::Kind::TooLarge) {
        kit::log("PhotoUpload: " + action + " got no answer");
        showNetworkAlert();
        completion(nullptr);
        return;
    }
    // An answer outside 2xx is no verdict of the upload, whatever its body says.
    const std::optional<kit::Json> reply = response.error || !response.hasSuccessStatus()
                                               ? std::nullopt
                                               : ApiReply::decode(kit::trimmedOfSpace(response.body));
    if (response.error)
        kit::log("PhotoUpload: " + action + " answered, but " + response.error->message);
    else
        kit::log("PhotoUpload: " + action + " answered " + std::to_string(response.status) + " " +
                 (reply ? ApiReply::forLog(*reply, ApiReply::Obj::Plain) : kit::bodyForLog(response.body)) +
                 kit::sizeNote(response.body.size()));
    if (!reply) {
        FuncPublic::ShowAlert(NetworkAlertThrottle::kNoDataMessage, "", {});
        completion(nullptr);
        return;
    }
    // The reply lives only for this call, so the completion must copy what it keeps.
    completion(&*reply);
}
