#pragma once

#include "kit/Image.h"
#include "kit/Json.h"

#include <optional>
#include <string>

// Which face code stands for which face: face numbers written with three digits ("001") to codes ("/s001").
// The number is also the name of the face's bundle picture. The map comes from the bundle's property list
// for the user's language and is kept in the preferences under "FaceMap", where the rich-text views read it.
class FaceMap {
public:
    static constexpr const char* kStoreKey = "FaceMap";

    explicit FaceMap(kit::Json entries);

    // "_expression_cn" when the user's first language (item 0 of "AppleLanguages" in the preferences, else
    // the environment's LANG) is Chinese, "_expression_en" otherwise.
    static std::string propertyListName();
    // The bundle's map for the user's language; an empty map (and a log line) when the list is missing or
    // damaged.
    static FaceMap fromBundle();
    // The map kept in the preferences; empty until a face board has stored one.
    static FaceMap stored();
    void store() const;

    // The code of face number `key` ("001"), if the map has one.
    std::optional<std::string> code(const std::string& key) const;
    // The picture a face code stands for: the bundle picture named by the first key whose value is the
    // code; nullptr when no key has it or the bundle has no such picture.
    kit::ImagePtr picture(const std::string& code) const;
    const kit::Json& entries() const { return m_entries; }

private:
    kit::Json m_entries;
};
