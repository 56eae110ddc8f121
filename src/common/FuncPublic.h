#pragma once

#include "kit/Json.h"

#include <memory>
#include <string>

namespace kit {
class ViewController;
}
namespace platform {
class AlertViewDelegate;
}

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

    // ---- Gateway support: shared spinner, throttled network alerts, digest --------------------------
    // The state lives in ActivitySpinner and NetworkAlertThrottle.

    // Starts the process's one spinner over the screen's view (ActivitySpinner::start).
    static void StartActivityAnimation(kit::ViewController& screen);
    static void StopActivityAnimation();
    // An alert with the title, the message, the delegate and one button "确定", unless it is a network
    // alert that NetworkAlertThrottle holds back.
    static void ShowAlert(const std::string& message, const std::string& title,
                          std::weak_ptr<platform::AlertViewDelegate> delegate);
    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string md5(const std::string& text);
    // ---- End of gateway support ---------------------------------------------------------------------
};
