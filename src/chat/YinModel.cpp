#include "chat/YinModel.h"

#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "kit/JsonNumber.h"

YinModel YinModel::messageModelWithDict(const kit::Json& dict) {
    YinModel model;
    model.time = FuncPublic::IsNull(dict, "createdatetime");
    model.nickname = FuncPublic::IsNull(dict, "nickname");
    model.iconurl = FuncPublic::IsNull(dict, "iconurl");
    model.voiceurl = FuncPublic::IsNull(dict, "voiceurl");
    model.voicelogid = FuncPublic::IsNull(dict, "voicelogid");
    model.timelength = kit::JsonNumber::integerValue(dict, "timelength");
    // Without a signed-in user (or a number of theirs) nothing counts as sent by them.
    const std::string own = RecordStore::userField("mobilenumber");
    model.type = !own.empty() && FuncPublic::IsNull(dict, "senderid") == own ? kSent : kReceived;
    return model;
}
