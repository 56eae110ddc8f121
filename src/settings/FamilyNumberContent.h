#pragma once

#include <string>
#include <string_view>

// A family number's setting content: the number, "_" and a role digit (1 "爸爸", 2 "妈妈", 3 "家人").
struct FamilyNumberContent {
    static constexpr std::size_t kNumberLength = 11;
    static constexpr std::size_t kRoleOffset = 12;
    // Role digits; kOtherRole is written when the role is none of the three names.
    static constexpr int kDadRole = 1;
    static constexpr int kMumRole = 2;
    static constexpr int kFamilyRole = 3;
    static constexpr int kOtherRole = 4;

    // Characters 0–10.
    std::string number;
    // The integer value of the text from character 12; 0 when it holds none.
    int role = 0;

    static FamilyNumberContent read(std::string_view content);
    static std::string build(std::string_view number, int role);
    // The role's name, "" for an unknown role.
    static std::string_view roleName(int role);
    // The role digit of a name: 1 "爸爸", 2 "妈妈", 3 "家人", 4 anything else.
    static int roleOfName(std::string_view name);
};
