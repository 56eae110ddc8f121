/*
 * Sends one form request, guards it with a time-out timer and routes its outcome. A reply goes to
 * the screen's reply method, and any other outcome ends in an alert or silence. gateway registers
 * the request with SGGateway so that it outlives the caller's handle. Both the HTTP completion and
 * the timer hold the request weakly and end in endIfDone, which releases it only once the
 * connection is done and no timer is pending. Any unanswered callback fires there first.
 */
#include "common/SGGatewayApi.h"

#include "common/ApiReply.h"
#include "common/AppSettings.h"
#include "common/FormData.h"
#include "common/FuncPublic.h"
#include "common/NetworkAlertThrottle.h"
#include "common/SGGateway.h"
#include "kit/HttpClient.h"
#include "kit/Log.h"
#include "kit/LogExcerpt.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/TextTrim.h"
#include "kit/ViewController.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Requests for this action run without the spinner.
constexpr std::string_view kUnspunAction = "UpdateAPNSDevice.aspx";
// Old actions whose bare reply values are wrapped into an object before decoding.
constexpr std::array<std::string_view, 3> kLegacyActions{"InsertSuggestInfo.aspx", "UpdateAPNSDevice.aspx",
                                                         "InsertBookComment.aspx"};
// Actions whose reply "obj" is a secret.
constexpr std::array<std::string_view, 1> kSecretReplyActions{"UserAction_addICode.action"};
// The parameter whose presence asks for signing, and which receives the signature.
constexpr std::string_view kSignatureParameter = "code";
// Values equal to this text are left out of the signed text.
constexpr std::string_view kUnsignedValue = "nn";

// Strings give their raw text, and other values their JSON form: 5 gives "5", true gives "true".
std::string textOf(const kit::Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

template <std::size_t N>
bool isListed(const std::array<std::string_view, N>& actions, const std::string& act) {
    return std::find(actions.begin(), actions.end(), act) != actions.end();
}

// A null value counts as an empty dictionary. Any other non-object throws, before the request has
// been kept by the gateway.
kit::Json dictionaryOrEmpty(kit::Json value, const char* role) {
    if (value.is_null())
        return kit::Json::object();
    if (!value.is_object())
        throw std::invalid_argument(std::string("SGGatewayApi: the ") + role + " must be a dictionary, not " +
                                    value.type_name());
    return value;
}

} // namespace

SGGatewayApi::~SGGatewayApi() {
    kit::log("释放：" + _act);
}

void SGGatewayApi::gateway(std::weak_ptr<kit::ViewController> target, ReplyMethod func, kit::Json obj,
                           kit::Json obj_post, const std::string& action, const std::string& HTTPMethod,
                           OnTheWire::Mark onTheWire) {
    // The parameters are checked before the context, so the context is not taken over when the
    // parameters are invalid.
    kit::Json parameters = dictionaryOrEmpty(std::move(obj_post), "parameter dictionary");
    _objDo = dictionaryOrEmpty(std::move(obj), "context dictionary");
    m_onTheWire = std::move(onTheWire);
    // This requires that the request is already owned by a shared_ptr. From here on the gateway's
    // entry keeps it alive until endIfDone releases it.
    SGGateway::defaultGateway().keep(shared_from_this());

    if (action != kUnspunAction) {
        if (auto screen = target.lock())
            FuncPublic::StartActivityAnimation(*screen);
    }
    std::weak_ptr<SGGatewayApi> weakSelf = weak_from_this();
    // The timer starts before any early return, so every path ends through delayer or a cancelled
    // timer.
    scheduleTimeOut(kTimeoutSeconds);
    _mvReturn = std::move(target);
    _returnFunction = std::move(func);

    // The "t" parameter, when present, only relabels the logs. The URL still uses the action.
    if (auto t = parameters.find("t"); t != parameters.end())
        _act = textOf(*t);
    else
        _act = action;

    const AppSettings& settings = kit::Runtime::current().singleton<AppSettings>();
    _mUrl = settings.apiBaseUrl + action;
    // Signing happens before the body is built, so the digest ends up in the sent form.
    if (parameters.contains(kSignatureParameter))
        signParameters(parameters);
    const std::string body = FormData::generateFormDataFromPostDictionary(parameters);

    const bool sideService = HTTPMethod == "POSTtwo";
    kit::HttpRequest request;
    request.method = "POST";
    request.headers.emplace_back("Content-Length", std::to_string(body.size()));
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = body;
    // Any method text other than "POST" and "POSTtwo" also puts the body in the address as its
    // query, while still sending it as the body.
    if (HTTPMethod == "POST") {
        request.url = _mUrl;
    } else if (sideService) {
        request.url = settings.sideServiceUrl + action;
    } else {
        request.url = _mUrl + "?" + body;
    }

    kit::log(kit::maskSecretsInAddress(_mUrl) + "?" + kit::queryForLog(body));
    // With no server address nothing can answer: the network alert comes at once, not after 20 seconds.
    if ((sideService ? settings.sideServiceUrl : settings.apiBaseUrl).empty()) {
        kit::log("SGGatewayApi: no server address is set; " + _act + " is not sent");
        connectionEnded();
        scheduleTimeOut(0);
        return;
    }
    // The completion holds the request weakly. If the request has been released, a late answer is
    // dropped.
    m_connection = kit::Runtime::current().http().send(std::move(request),
                                                       [weakSelf](const kit::HttpResponse& response) {
                                                           if (auto self = weakSelf.lock())
                                                               self->connectionDidFinish(response);
                                                       });
}

// Every value in the dictionary's order but "nn", then the secret, digested into "code".
void SGGatewayApi::signParameters(kit::Json& parameters) const {
    // With no secret set, the request is still signed, only logged, and the digest then covers the
    // values alone.
    const std::string& secret = kit::Runtime::current().singleton<AppSettings>().requestSigningSecret;
    if (secret.empty())
        kit::log("SGGatewayApi: " + _act + " carries \"code\" but no request signing secret is set");
    std::string signedText;
    // The order of the values is the order that items() yields. Values "1", "nn" and "2", in that
    // order, give "12" followed by the secret. The existing "code" value is included unless it is
    // "nn".
    for (const auto& [key, value] : parameters.items()) {
        const std::string text = textOf(value);
        if (text != kUnsignedValue)
            signedText += text;
    }
    parameters[std::string(kSignatureParameter)] = FuncPublic::md5(signedText + secret);
}

void SGGatewayApi::connectionDidFinish(const kit::HttpResponse& response) {
    // This runs first, so the on-the-wire mark ends on every outcome, including transport failures
    // that fall through every branch below.
    connectionEnded();
    // A transport failure is left to the timer, which reports it like silence. A reply that came but
    // cannot be used (cut at the client's limit, or a status outside 2xx) is reported at once.
    if (!response.error && response.hasSuccessStatus())
        connectionDidFinishLoading(response.body);
    else if (response.error && response.error->kind == kit::HttpError::Kind::TooLarge)
        replyCannotBeRead(response.error->message);
    else if (!response.error)
        replyCannotBeRead("HTTP status " + std::to_string(response.status) + ", " +
                          bodyForLog(kit::trimmedOfSpace(response.body)));
    // On success or an unreadable answer the timer has been cancelled, so the request is released
    // here. On a transport failure the timer is still active, and the release waits for delayer.
    endIfDone();
}

void SGGatewayApi::connectionDidFinishLoading(std::string_view receivedBufferData) {
    // After the time-out has fired and its alert has shown, a late answer is ignored.
    if (DelayerErro)
        return;
    DelayerTimer_.cancel();
    std::string_view text = kit::trimmedOfSpace(receivedBufferData);
    // An empty body hides the spinner without an alert. The reply method is not called, so the
    // unanswered callback still fires.
    if (text.empty()) {
        FuncPublic::StopActivityAnimation();
        return;
    }
    kit::log("apiReturnOk:" + _act);
    std::string wrapped;
    // A legacy body of 1 becomes {"data":[{"result":1}]}.
    if (isListed(kLegacyActions, _act)) {
        wrapped = R"({"data":[{"result":)" + std::string(text) + "}]}";
        text = wrapped;
    }
    std::optional<kit::Json> reply = ApiReply::decode(text);
    // Once, and bounded: a list of 100 k rows is megabytes.
    if (!reply) {
        kit::log("[" + bodyForLog(text) + "]");
        FuncPublic::StopActivityAnimation();
        FuncPublic::ShowAlert(NetworkAlertThrottle::kNoDataMessage, "", {});
        return;
    }
    const bool secret = isListed(kSecretReplyActions, _act);
    kit::log("[" + ApiReply::forLog(*reply, secret ? ApiReply::Obj::Secret : ApiReply::Obj::Plain) + "]" +
             kit::sizeNote(text.size()));
    // The screen is checked only after decoding, so an undecodable answer still shows its alert
    // even when the screen is gone.
    auto target = _mvReturn.lock();
    if (!target) {
        kit::log("SGGatewayApi: the screen of " + _act + " is gone; its reply is dropped");
        FuncPublic::StopActivityAnimation();
        return;
    }
    kit::log("jsonDecode完成:" + _act);
    // This replaces any "apiReturnData" that the caller's context dictionary already held.
    _objDo["apiReturnData"] = std::move(*reply);
    kit::log("开始回调:" + _act);
    // This is set before the call, so that endIfDone skips the unanswered callback even if the
    // reply method throws or releases things.
    m_replied = true;
    _returnFunction(*target, _objDo);
    FuncPublic::StopActivityAnimation();
    kit::log("接口" + _act + "完成");
}

std::string SGGatewayApi::bodyForLog(std::string_view text) const {
    // Only the byte count is shown for secret actions, so a secret never reaches the log through
    // an error path.
    if (isListed(kSecretReplyActions, _act))
        return "(" + std::to_string(text.size()) + " bytes, not shown)";
    return kit::bodyForLog(text);
}

void SGGatewayApi::replyCannotBeRead(const std::string& why) {
    // The time-out has already reported this request, so a second alert is not shown.
    if (DelayerErro)
        return;
    DelayerTimer_.cancel();
    kit::log("SGGatewayApi: the reply to " + _act + " cannot be read: " + why);
    FuncPublic::StopActivityAnimation();
    FuncPublic::ShowAlert(NetworkAlertThrottle::kNoDataMessage, "", {});
}

void SGGatewayApi::connectionEnded() {
    m_connectionDone = true;
    // Ending the mark lets the same request be sent again. Ending an already ended mark does
    // nothing.
    m_onTheWire.end();
}

void SGGatewayApi::scheduleTimeOut(double seconds) {
    // Assigning replaces the earlier timer. The callback holds the request weakly, because the
    // gateway's entry is what keeps it alive.
    DelayerTimer_ =
        kit::Runtime::current().loop().schedule(kit::Seconds(seconds), [weakSelf = weak_from_this()] {
            if (auto self = weakSelf.lock())
                self->delayer();
        });
}

void SGGatewayApi::delayer() {
    DelayerTimer_.cancel();
    // The connection is cancelled here, so its completion cannot arrive after the alert.
    m_connection.cancel();
    connectionEnded();
    FuncPublic::StopActivityAnimation();
    kit::log("通信失败:" + _act);
    FuncPublic::ShowAlert("无法与服务器通讯，请连接到移动数据网络或者WIFI",
                          NetworkAlertThrottle::kNetworkTitle, {});
    // This is set after the alert, and blocks any later answer from showing a second alert or
    // calling the reply method.
    DelayerErro = true;
    endIfDone();
}

void SGGatewayApi::endIfDone() {
    // The request is kept while either side may still call back into it: an open connection or a
    // pending timer.
    if (!m_connectionDone || DelayerTimer_.isActive())
        return;
    if (!m_replied && m_unanswered)
        std::exchange(m_unanswered, nullptr)();
    // This may destroy this request. Every caller reaches here through a locked shared_ptr, which
    // keeps it alive until the caller returns.
    SGGateway::defaultGateway().release(this);
}
