#pragma once

#include "kit/Json.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Stores and removals of several preference keys that UserDefaults::apply makes with one write of the
// file: a crash leaves all of them or none. The map ends as if each had been made alone, in the order
// they were added.
class UserDefaultsChanges {
public:
    // A null value removes the key, as UserDefaults::set does.
    UserDefaultsChanges& set(std::string key, Json value);
    UserDefaultsChanges& remove(std::string key);

    // The map after every change, or nullopt when none changes it (only absent keys removed). In time
    // proportional to the map and the changes: the ordered map finds a key by scanning the keys before
    // it, and closes the gap after every entry it erases.
    std::optional<Json> appliedTo(const Json& values) const;

private:
    std::vector<std::pair<std::string, Json>> m_changes;
};

} // namespace kit
