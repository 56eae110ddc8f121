#include "growth/MessageModel.h"

#include "common/FuncPublic.h"
#include "kit/JsonNumber.h"

std::optional<MessageModel> MessageModel::messageModelWithDict(const kit::Json& dict) {
    if (!dict.is_object())
        return std::nullopt;
    MessageModel model;
    model.text = FuncPublic::IsNull(dict, "content");
    model.time = FuncPublic::IsNull(dict, "createdatetime");
    model.type = static_cast<int>(kit::JsonNumber::integerValue(dict, "type") - 1);
    return model;
}
