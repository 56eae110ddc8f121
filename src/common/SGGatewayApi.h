#pragma once

#include "common/RequestsOnTheWire.h"
#include "kit/HttpRequestHandle.h"
#include "kit/Json.h"
#include "kit/Timer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kit {
struct HttpResponse;
class ViewController;
} // namespace kit

// One form POST to the API server. It spins the shared spinner over its screen, waits at most 20
// seconds, and hands a JSON reply to the screen's reply method inside the caller's context dictionary
// under "apiReturnData". No answer in time, and an answer that is not JSON, end in throttled alerts
// instead: "没有数据!" also for an answer with a status outside 2xx and one cut at the HTTP client's
// limit, at once; with no server address set, the time-out comes at once. The gateway keeps the request until
// both its timer and its connection are done, and ends the connection at the time-out. It never keeps its
// screen alive: a reply whose screen is gone is not handed over, though a reply that is not JSON still shows
// its alert.
class SGGatewayApi : public std::enable_shared_from_this<SGGatewayApi> {
public:
    static constexpr double kTimeoutSeconds = 20.0;
    using OnTheWire = RequestsOnTheWire<SGGatewayApi>;

    // Calls the reply method of `target` with the context dictionary.
    using ReplyMethod = std::function<void(kit::ViewController& target, kit::Json& obj)>;

    SGGatewayApi() = default;
    ~SGGatewayApi();
    SGGatewayApi(const SGGatewayApi&) = delete;
    SGGatewayApi& operator=(const SGGatewayApi&) = delete;

    // Sends `action` with the text parameters `obj_post`; `obj` is the context dictionary (null counts
    // as empty). The request takes both over. `HTTPMethod` "POST" reaches the API server, "POSTtwo" the
    // side service; any other text also repeats the body as the address's query. Held by a shared_ptr,
    // once. `onTheWire` (empty for new content) ends when the request no longer awaits its reply. Throws
    // std::invalid_argument when `obj` or `obj_post` is not a dictionary.
    void gateway(std::weak_ptr<kit::ViewController> target, ReplyMethod func, kit::Json obj,
                 kit::Json obj_post, const std::string& action, const std::string& HTTPMethod,
                 OnTheWire::Mark onTheWire);

    // True from sending until the connection ends or the time-out fires; false again while the reply
    // method runs.
    bool isAwaitingReply() const { return !m_connectionDone && !DelayerErro; }
    // Called once when the request ends without having called its reply method: an answer that is not a
    // reply (not JSON, empty, a status outside 2xx, too long), no answer in time, a broken connection, or a
    // screen gone. Replaces an earlier one.
    void whenUnanswered(std::function<void()> unanswered) { m_unanswered = std::move(unanswered); }

private:
    void signParameters(kit::Json& parameters) const;
    void connectionDidFinish(const kit::HttpResponse& response);
    void connectionDidFinishLoading(std::string_view receivedBufferData);
    // A body that is not a reply as the log shows it: never that of an action whose reply is a secret.
    std::string bodyForLog(std::string_view text) const;
    // An answer came that holds no reply to hand over: "没有数据!".
    void replyCannotBeRead(const std::string& why);
    // The connection is over, whatever it brought: the request no longer awaits its reply.
    void connectionEnded();
    // The time-out timer (replacing any earlier one), which ends in delayer().
    void scheduleTimeOut(double seconds);
    void delayer();
    // Lets the gateway release the request once the timer and the connection are both done.
    void endIfDone();

    // The label for logs: the parameter "t" when given, else the action.
    std::string _act;
    std::weak_ptr<kit::ViewController> _mvReturn;
    ReplyMethod _returnFunction;
    std::string _mUrl;
    kit::Json _objDo;
    kit::Timer DelayerTimer_;
    bool DelayerErro = false;
    bool m_connectionDone = false;
    OnTheWire::Mark m_onTheWire;
    bool m_replied = false;
    std::function<void()> m_unanswered;
    // Ended at the time-out, so that a server that never answers holds no connection.
    kit::HttpRequestHandle m_connection;
};
