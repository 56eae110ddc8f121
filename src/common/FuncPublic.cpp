#include "common/FuncPublic.h"

#include "common/StoreKey.h"
#include "kit/IndexedJsonObject.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/TextBound.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

kit::UserDefaults& preferences() {
    return kit::Runtime::current().userDefaults();
}

kit::CredentialStore& credentials() {
    return kit::Runtime::current().credentials();
}

// A number's standard string value: integral values without a fraction, others in the shortest form
// that reads back as the same number.
std::string textOfFloat(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

} // namespace

void FuncPublic::SaveDefaultInfo(const kit::Json& value, const std::string& key) {
    if (key != StoreKey::kPassword) {
        preferences().set(key, value);
        return;
    }
    if (value.is_null())
        credentials().remove(key);
    else if (value.is_string())
        credentials().set(key, value.get<std::string>());
    else
        throw std::invalid_argument("FuncPublic::SaveDefaultInfo: the password must be text, not " +
                                    std::string(value.type_name()));
}

void FuncPublic::SaveDictionary(const kit::Json& dictionary, const std::string& key) {
    SaveDefaultInfo(flattenedRecord(dictionary), key);
}

kit::Json FuncPublic::flattenedRecord(const kit::Json& dictionary) {
    kit::Json record = kit::Json::object();
    if (!dictionary.is_object())
        return record;
    kit::IndexedJsonObject entries(record);
    for (const auto& [entryKey, entry] : dictionary.items()) {
        if (!kit::isSecretParameter(entryKey))
            entries.set(entryKey, kit::TextBound::bounded(textOfEntry(entry)));
    }
    return record;
}

kit::Json FuncPublic::GetDefaultInfo(const std::string& key) {
    if (key != StoreKey::kPassword)
        return preferences().value(key);
    std::optional<std::string> password = credentials().get(key);
    return password ? kit::Json(*password) : kit::Json();
}

void FuncPublic::ChangeLoaclDic(const std::string& storeKey, const std::string& entryKey,
                                const kit::Json& value) {
    kit::Json dictionary = GetDefaultInfo(storeKey);
    if (!dictionary.is_object())
        dictionary = kit::Json::object();
    if (value.is_null())
        dictionary.erase(entryKey);
    else
        dictionary[entryKey] = value;
    SaveDefaultInfo(dictionary, storeKey);
}

std::string FuncPublic::IsNull(const kit::Json& dictionary, const std::string& key) {
    if (!dictionary.is_object())
        return "";
    auto it = dictionary.find(key);
    return it == dictionary.end() ? "" : textOfEntry(*it);
}

std::string FuncPublic::textOfEntry(const kit::Json& entry) {
    switch (entry.type()) {
    case kit::Json::value_t::string:
        return entry.get<std::string>();
    case kit::Json::value_t::boolean:
        return entry.get<bool>() ? "1" : "0";
    case kit::Json::value_t::number_integer:
        return std::to_string(entry.get<long long>());
    case kit::Json::value_t::number_unsigned:
        return std::to_string(entry.get<unsigned long long>());
    case kit::Json::value_t::number_float:
        return textOfFloat(entry.get<double>());
    default:
        return "";
    }
}
