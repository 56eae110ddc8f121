/*
 * Reads back the number that submit stored under kParameter in the request's context.
 */
#include "account/NumberSubmission.h"

#include "common/FuncPublic.h"

namespace account {

std::string NumberSubmission::sentNumber(const kit::Json& obj) {
    return FuncPublic::IsNull(obj, kParameter);
}

} // namespace account
