/*
 * Builds the sign-in request body and handles its reply. parameters makes the body that send posts
 * as both request and context. finish then reads the reply, stores the records and unwinds the
 * navigation stack on success.
 */
#include "account/AccountSignIn.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "kit/NavigationController.h"

namespace account {

kit::Json AccountSignIn::parameters(const std::string& mobilenumber, const std::string& password) {
    kit::Json parameters = kit::Json::object();
    parameters["mobilenumber"] = mobilenumber;
    parameters["Password"] = password;
    return parameters;
}

bool AccountSignIn::finish(const kit::Json& obj, kit::ViewController& screen) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // The password comes from obj, which carries the sent context, not from the screen's fields.
    // If storing the reply fails, the sign-in counts as failed.
    if (ApiReply::isTrue(reply) &&
        RecordStore::storeSignInReply(reply, FuncPublic::IsNull(obj, "Password"))) {
        if (const auto navigation = screen.navigationController())
            navigation->popToRootViewController(false);
        return true;
    }
    ReplyNotice::show(reply, screen);
    return false;
}

} // namespace account
