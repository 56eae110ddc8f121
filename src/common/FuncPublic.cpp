/*
 * Keeps lasting key–value state. Every key goes to the runtime's preferences except
 * StoreKey::kPassword, which goes to the credential store, and GetDefaultInfo reads from the same
 * split. SaveDictionary stores flattenedRecord's output: entries with secret names are dropped,
 * each text is bounded, the entries the program reads are always kept, and the remaining entries
 * are kept in order until kMaxRecordBytes would be passed. ChangeLoaclDic is a read–modify–write
 * of one stored dictionary. textOfEntry is the one flattening rule shared by IsNull and
 * flattenedRecord.
 */
#include "common/FuncPublic.h"

#include "common/StoreKey.h"
#include "kit/IndexedJsonObject.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/TextBound.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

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
    // For example, 3.0 gives "3" and 0.1 gives "0.1" via to_chars. The 1e15 bound keeps the cast
    // to long long well within range, and NaN and infinities go to to_chars.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// The entries the program reads from a stored user record ("userid", "mobilenumber", "nickname",
// "iconurl") or watch record (the others).
bool isReadEntry(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kRead{
        "userid",           "mobilenumber", "nickname",    "iconurl",  "sn",
        "watchid",          "badynick",     "badyicon",    "usertype", "relationship",
        "watchphonenumber", "mobilename",   "equipmentId", "phone"};
    return std::find(kRead.begin(), kRead.end(), name) != kRead.end();
}

// An entry's share of the stored record: its name, its text, and the quotes and separators around them.
std::size_t storedBytes(std::string_view name, std::string_view text) {
    // The 6 covers two quotes around the name, two around the text, the colon and a comma. For
    // example, "sn" with "123" costs 2 + 3 + 6 = 11.
    return name.size() + text.size() + 6;
}

} // namespace

void FuncPublic::SaveDefaultInfo(const kit::Json& value, const std::string& key) {
    if (key != StoreKey::kPassword) {
        preferences().set(key, value);
        return;
    }
    // A null password removes the credential. Any type other than text throws, and nothing is
    // stored.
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
    // What the kept entries cost; the entries the program reads are counted first, as they are kept
    // whatever comes before them.
    std::size_t bytes = 0;
    // This first pass charges the read entries before any others, so they shrink what the rest may
    // use. If read entries already cost 16,000 bytes, only 384 remain for the others.
    for (const auto& [entryKey, entry] : dictionary.items())
        if (isReadEntry(entryKey))
            bytes += storedBytes(entryKey, kit::TextBound::bounded(textOfEntry(entry)));
    bool full = false;
    std::size_t dropped = 0;
    kit::IndexedJsonObject entries(record);
    for (const auto& [entryKey, entry] : dictionary.items()) {
        if (kit::isSecretParameter(entryKey))
            continue;
        std::string text = kit::TextBound::bounded(textOfEntry(entry));
        if (!isReadEntry(entryKey)) {
            const std::size_t cost = storedBytes(entryKey, text);
            // Once full is set it stays set, so a later, smaller entry is dropped too. The kept
            // unread entries are therefore always a leading run in dictionary order.
            full = full || bytes + cost > kMaxRecordBytes;
            if (full) {
                ++dropped;
                continue;
            }
            bytes += cost;
        }
        // Read entries skip the budget check; their cost was already counted in the first pass.
        entries.set(entryKey, std::move(text));
    }
    // Only the counts are logged, never the names or texts that were dropped.
    if (dropped > 0)
        kit::log("FuncPublic: a record kept " + std::to_string(record.size()) + " entries; " +
                 std::to_string(dropped) + " more would pass " + std::to_string(kMaxRecordBytes) + " bytes");
    return record;
}

kit::Json FuncPublic::GetDefaultInfo(const std::string& key) {
    if (key != StoreKey::kPassword)
        return preferences().value(key);
    std::optional<std::string> password = credentials().get(key);
    // A missing password comes back as a null Json, the same as an absent preference.
    return password ? kit::Json(*password) : kit::Json();
}

void FuncPublic::ChangeLoaclDic(const std::string& storeKey, const std::string& entryKey,
                                const kit::Json& value) {
    // A stored value that is not a dictionary, such as text, is replaced by an empty dictionary,
    // so its old content is lost on the save below.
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
    // A missing key gives "" just like a null entry, so callers cannot tell the two apart.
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
    // Null, arrays, objects and binary values all flatten to "".
    default:
        return "";
    }
}
