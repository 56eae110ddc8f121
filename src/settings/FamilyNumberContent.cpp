/*
 * Reads and writes a family number's content string (number, "_", role digit), and maps role
 * digits to and from their names.
 */
#include "settings/FamilyNumberContent.h"

#include "settings/CharacterText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

FamilyNumberContent FamilyNumberContent::read(std::string_view content) {
    const CharacterText text(content);
    FamilyNumberContent entry;
    entry.number = text.substring(0, kNumberLength);
    const std::string roleText = text.substring(kRoleOffset);
    // strtol takes the leading digits and gives 0 when there are none; the clamp keeps a value
    // beyond int range from wrapping. For "12345678901_2", characters 0–10 give the number,
    // character 11 is the "_" that build writes, and the role is 2.
    const long role = std::strtol(roleText.c_str(), nullptr, 10);
    entry.role = static_cast<int>(std::clamp<long>(role, INT_MIN, INT_MAX));
    return entry;
}

std::string FamilyNumberContent::build(std::string_view number, int role) {
    return std::string(number) + "_" + std::to_string(role);
}

std::string_view FamilyNumberContent::roleName(int role) {
    switch (role) {
    case kDadRole:
        return "爸爸";
    case kMumRole:
        return "妈妈";
    case kFamilyRole:
        return "家人";
    default:
        return {};
    }
}

int FamilyNumberContent::roleOfName(std::string_view name) {
    // Only the three named roles are tried, so an empty name, which roleName gives for unknown
    // roles, also yields kOtherRole.
    for (int role : {kDadRole, kMumRole, kFamilyRole})
        if (name == roleName(role))
            return role;
    return kOtherRole;
}
