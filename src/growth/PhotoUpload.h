#pragma once

#include "kit/HttpRequestHandle.h"
#include "kit/Json.h"

#include <functional>
#include <string>

namespace kit {
struct HttpResponse;
}

// One multipart POST of a composer to the upload server (its base address followed by the action), on
// the HTTP client with a 60-second time-out. One upload at a time. A failure is told with the gateway's
// alerts: no answer gives the network alert; an answer that is not JSON, one with a status outside 2xx
// and one too large to keep give "没有数据!".
class PhotoUpload {
public:
    static constexpr double kTimeoutSeconds = 60;

    // The decoded reply, or nothing when the upload failed (the alert is already showing).
    using Completion = std::function<void(const kit::Json* reply)>;

    PhotoUpload() = default;
    ~PhotoUpload();
    PhotoUpload(const PhotoUpload&) = delete;
    PhotoUpload& operator=(const PhotoUpload&) = delete;

    bool isSending() const { return m_request.isPending(); }
    // Starts the upload of `parameters` (see MultipartBody). False when one is already out; without an
    // upload server set, nothing is sent, the network alert shows and `completion` gets nothing at once.
    bool send(const std::string& action, const kit::Json& parameters, Completion completion);

    // The gateway's alert for no answer.
    static void showNetworkAlert();

private:
    static void finish(const kit::HttpResponse& response, const std::string& action,
                       const Completion& completion);

    kit::HttpRequestHandle m_request;
};
