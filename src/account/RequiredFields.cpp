/*
 * Checks the fields in the given order and stops at the first empty one, so only its notice is
 * shown.
 */
#include "account/RequiredFields.h"

#include "common/FuncPublic.h"

namespace account {

bool RequiredFields::filled(std::initializer_list<Field> fields, kit::ViewController& screen) {
    for (const Field& field : fields) {
        // Only an empty string fails; text made of spaces passes.
        if (field.text.empty()) {
            FuncPublic::ShowHUD(field.notice, screen);
            return false;
        }
    }
    return true;
}

} // namespace account
