#pragma once

#include "kit/Json.h"

#include <string>

// The application's shared utility class.
class FuncPublic {
public:
    // ---- Store operations --------------------------------------------------------------------------
    // Lasting state outside the message database: the preferences store of the runtime, except the key
    // "password", which goes to the credential store. Every write is on disk before the call returns.
    // Records are read again each time they are needed, never kept or changed in place.

    // Stores the value under the key; a null value removes the key. The password must be text.
    static void SaveDefaultInfo(const kit::Json& value, const std::string& key);
    // Stores a new dictionary with the same keys whose values went through IsNull, so a stored record
    // holds text only. Anything but a dictionary is stored as an empty record.
    static void SaveDictionary(const kit::Json& dictionary, const std::string& key);
    // The stored value, or null when absent.
    static kit::Json GetDefaultInfo(const std::string& key);
    // Sets one entry of the dictionary stored under storeKey (a null value removes the entry) and stores
    // the whole dictionary back. The value is stored as given, without flattening. When no dictionary
    // is stored, it starts from an empty one.
    static void ChangeLoaclDic(const std::string& storeKey, const std::string& entryKey,
                               const kit::Json& value);
    // The flattening rule for one entry: "" when missing, null, a list or a dictionary; a text as it is;
    // a number or boolean as its decimal text.
    static std::string IsNull(const kit::Json& dictionary, const std::string& key);
};
