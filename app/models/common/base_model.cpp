#include "models/common/base_model.h"

void BaseModel::readBase(const json::Json& object, std::string_view record)
{
    message = json::readText(object, record, "message");
    success = json::readBool(object, record, "success");
    responseCode = json::readInteger(object, record, "responseCode");
}

void BaseModel::writeBase(json::Json& object) const
{
    object["message"] = json::write(message);
    object["success"] = json::write(success);
    object["responseCode"] = json::write(responseCode);
}
