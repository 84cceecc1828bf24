#pragma once

#include <QString>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "networking/api_error.h"

// The result of one operation, or the error it failed with. QCoro::waitFor never returns when the
// awaited task throws, so the exception is caught inside a coroutine first.
template <class R> struct ApiOutcome {
    std::optional<R> value;
    std::optional<ApiError> error;
    QString otherFailure; // anything that is not an ApiError is a fault of the client itself
};

template <class R> QCoro::Task<ApiOutcome<R>> captureOutcome(QCoro::Task<R> task)
{
    ApiOutcome<R> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (const ApiError& error) {
        outcome.error = error;
    } catch (const std::exception& error) {
        outcome.otherFailure = QString::fromUtf8(error.what());
    }
    co_return outcome;
}

template <class R> ApiOutcome<R> outcomeOf(QCoro::Task<R> task)
{
    return QCoro::waitFor(captureOutcome(std::move(task)));
}
