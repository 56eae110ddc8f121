/*
 * Reads the reply envelope through success, which gives the "success" member of an object or null
 * otherwise; isTrue and isOne differ only in which values count. returnData and takeReturnData
 * read the gateway's context dictionary, and forLog chooses how much of a reply a log line shows.
 */
#include "common/ApiReply.h"

#include "kit/JsonReader.h"
#include "kit/SecretMask.h"
#include "kit/TextTruth.h"

namespace {
const kit::Json* success(const kit::Json& reply) {
    if (!reply.is_object())
        return nullptr;
    auto it = reply.find("success");
    return it == reply.end() ? nullptr : &*it;
}
} // namespace

std::optional<kit::Json> ApiReply::decode(std::string_view body) {
    std::optional<kit::Json> reply = kit::JsonReader::parse(body);
    // A bare value such as 5 or "ok" gives nothing, even though it parses.
    if (!reply || !(reply->is_object() || reply->is_array()))
        return std::nullopt;
    return reply;
}

bool ApiReply::isTrue(const kit::Json& reply) {
    const kit::Json* value = success(reply);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    if (value->is_string())
        return kit::isTrueText(value->get_ref<const std::string&>());
    return false;
}

bool ApiReply::isOne(const kit::Json& reply) {
    const kit::Json* value = success(reply);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // The text "1" is the number 1 sent as text, as isTrue reads it too.
    if (value->is_string())
        return value->get_ref<const std::string&>() == "1";
    // Only a number equal to 1, so 2 is false here though isTrue takes it.
    return value->is_number() && value->get<double>() == 1;
}

std::string ApiReply::message(const kit::Json& reply) {
    if (!reply.is_object())
        return {};
    auto it = reply.find("msg");
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const kit::Json& ApiReply::returnData(const kit::Json& context) {
    // A static null gives callers a reference that outlives this call when the key is missing.
    static const kit::Json kAbsent;
    if (!context.is_object())
        return kAbsent;
    const auto reply = context.find("apiReturnData");
    return reply == context.end() ? kAbsent : *reply;
}

kit::Json ApiReply::takeReturnData(kit::Json& context) {
    if (!context.is_object())
        return kit::Json();
    const auto reply = context.find("apiReturnData");
    return reply == context.end() ? kit::Json() : std::move(*reply);
}

std::string ApiReply::forLog(const kit::Json& reply, Obj obj) {
    if (obj == Obj::Plain)
        return kit::jsonStartForLog(reply);
    // A secret reply that is not an object has no "obj" to mask, so none of it is shown.
    if (!reply.is_object())
        return "(not shown: it holds a secret)";
    return kit::jsonStartForLog(reply, "obj");
}
