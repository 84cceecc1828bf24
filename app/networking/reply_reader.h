#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "models/common/base_model.h"
#include "networking/api_error.h"
#include "networking/http_call.h"

namespace reply_detail {

// Pages of a download read straight from the text (see json::readPage).
template <class R>
concept ReadFromText = requires(std::string_view text) {
    { R::fromText(text) } -> std::same_as<R>;
};

template <class R> QCoro::Task<R> readArrivedRecord(ArrivedReply reply)
{
    if constexpr (ReadFromText<R>) {
        std::optional<R> record;
        const std::function<void(std::string_view)> read = [&record](std::string_view text) {
            record.emplace(R::fromText(text));
        };
        co_await readArrived(std::move(reply), read);
        co_return std::move(*record);
    } else {
        const json::Json object = co_await decodeArrived(std::move(reply));
        co_return R::fromJson(object);
    }
}

} // namespace reply_detail

// Reads an arrived reply with the record's reader; every failure is an ApiError.
template <class R> QCoro::Task<R> readReply(ArrivedReply reply)
{
    const QString operation = reply.operation;
    try {
        co_return co_await reply_detail::readArrivedRecord<R>(std::move(reply));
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
