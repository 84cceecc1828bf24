#pragma once

#include <exception>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "models/common/base_model.h"
#include "networking/api_error.h"
#include "networking/http_call.h"

namespace reply_detail {

// The replies that carry nothing beyond the base fields.
struct PlainReply : BaseModel {
    static BaseModel fromJson(const json::Json& object)
    {
        json::requireObject(object, "BaseModel");
        PlainReply reply;
        reply.readBase(object, "BaseModel");
        return reply;
    }
};

template <class R> R readRecord(const json::Json& object)
{
    if constexpr (std::is_same_v<R, BaseModel>)
        return PlainReply::fromJson(object);
    else
        return R::fromJson(object);
}

} // namespace reply_detail

// Reads an arrived reply with the record's reader; every failure is an ApiError.
template <class R> QCoro::Task<R> readReply(ArrivedReply reply)
{
    const QString operation = reply.operation;
    const json::Json object = co_await decodeArrived(std::move(reply));
    try {
        co_return reply_detail::readRecord<R>(object);
    } catch (const json::RecordError& error) {
        throw ApiError(ApiError::Kind::Record, operation,
                       QStringLiteral("the reply cannot be read: %1").arg(QString::fromUtf8(error.what())), 0,
                       error.record(), error.key());
    } catch (const json::Json::exception& error) {
        throw ApiError(ApiError::Kind::Record, operation,
                       QStringLiteral("the reply cannot be read: %1").arg(QString::fromUtf8(error.what())));
    }
}

// Sends the call and reads the reply with the record's reader; every failure is an ApiError.
template <class R> QCoro::Task<R> fetchRecord(HttpClient client, QString apiBase, HttpCall call)
{
    ArrivedReply reply = co_await receiveReply(std::move(client), std::move(apiBase), std::move(call));
    co_return co_await readReply<R>(std::move(reply));
}
