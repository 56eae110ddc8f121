/*
 * Builds a Contact from a reply dictionary key by key, so each key that is present overwrites the
 * default, and picks the avatar image from iconpath.
 */
#include "settings/Contact.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"
#include "settings/SettingRecord.h"

#include <algorithm>
#include <limits>

namespace {

void readText(const kit::Json& dic, const char* key, std::string& field) {
    if (dic.contains(key))
        field = FuncPublic::IsNull(dic, key);
}

void readInteger(const kit::Json& dic, const char* key, unsigned& field) {
    if (!dic.contains(key))
        return;
    const long long value = kit::JsonNumber::integerValue(dic[key]);
    // The clamp turns -1 into 0, and turns any value above the unsigned maximum into that maximum.
    field = static_cast<unsigned>(std::clamp<long long>(value, 0, std::numeric_limits<unsigned>::max()));
}

} // namespace

Contact Contact::initWithDic(const kit::Json& dic, const std::string& watchid) {
    Contact contact;
    contact.watchid = watchid;
    // Anything other than an object gives a new entry that carries only watchid.
    if (!dic.is_object())
        return contact;
    readText(dic, "maillistid", contact.maillistid);
    readInteger(dic, "authority", contact.authority);
    readText(dic, "createdatetime", contact.createdatetime);
    readText(dic, "name", contact.name);
    readText(dic, "phone", contact.phone);
    readInteger(dic, "iconpath", contact.iconpath);
    readInteger(dic, "type", contact.type);
    readInteger(dic, "userType", contact.userType);
    return contact;
}

kit::ImagePtr Contact::avatar() const {
    const unsigned preset = iconpath <= kLastIconpath ? iconpath : 0;
    return kit::Image::named("relationship_type_" + std::to_string(preset) + "@2x.png");
}
