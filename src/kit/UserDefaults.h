#pragma once

#include "kit/Json.h"
#include "kit/JsonObjectFile.h"
#include "kit/UserDefaultsChanges.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kit {

// The application's preferences: a map from text keys to property-list values (text, boolean, number,
// dictionary, list) kept in one JSON file. Every change is on disk before the call returns, and a crash
// at any moment leaves the file holding either the old or the new map. Main thread only.
class UserDefaults {
public:
    // Far more than the preferences ever hold (records and lists of a few kilobytes each): a longer file
    // was not written by this program and is moved aside unread. A change that would make the file longer
    // is refused (logged), leaving the store as it was.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    // Loads what the file holds; the file and its folder are made at the first change.
    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, or null when the key is absent.
    Json value(const std::string& key) const;
    bool contains(const std::string& key) const;
    // A null value removes the key.
    void set(const std::string& key, Json value);
    void remove(const std::string& key);
    // Makes every change with one write of the file, or with none when no change alters the map. A list
    // of records is stored or removed this way: a write per record rewrites the whole file each time.
    void apply(const UserDefaultsChanges& changes);

    // Read as the phone's store reads them: a text "3" is 3, "YES" or "1" is true; absent is 0 / false.
    long long integerValue(const std::string& key) const;
    bool boolValue(const std::string& key) const;

    const Json& all() const { return m_values; }
    const std::filesystem::path& path() const { return m_file.path(); }

private:
    void replaceWith(Json values);

    JsonObjectFile m_file;
    Json m_values;
};

} // namespace kit
