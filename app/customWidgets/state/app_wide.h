#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QObject>

#include <exception>
#include <utility>

#include "utils/log.h"

// The one instance of an application-wide state object: made on first use, kept to the end of the run
// (QML gets it without taking it over).
template <class T> T& appWideInstance()
{
    static T* const object = new T;
    return *object;
}

template <class T> T* appWideForQml()
{
    T* object = &appWideInstance<T>();
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

// Runs `apply` on the owner's thread once `future` has its result, then `after` whatever came of it;
// a failure is logged with `what` and leaves the owner as it was. Always reached through the event
// loop, never from inside the caller, so observers connected right after the call hear of the result.
// The result is moved out, never copied (a search can bring tens of thousands of records), and nothing
// runs once the owner is gone.
template <class R, class Apply, class After>
void whenSettled(QObject* owner, QFuture<R> future, const char* what, Apply apply, After after)
{
    auto* watcher = new QFutureWatcher<R>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner,
                     [watcher, what, apply = std::move(apply), after = std::move(after)]() mutable {
                         watcher->deleteLater();
                         QFuture<R> done = watcher->future();
                         try {
                             if (done.isCanceled() && done.resultCount() == 0) {
                                 // A failed read is cancelled too: this rethrows its failure, if any.
                                 done.waitForFinished();
                                 qCWarning(lcAppState).noquote() << what << "could not be read: cancelled";
                             }
                             else
                                 apply(done.takeResult());
                         } catch (const std::exception& error) {
                             qCWarning(lcAppState).noquote() << what << "could not be read:" << error.what();
                         } catch (...) {
                             qCWarning(lcAppState).noquote() << what << "could not be read";
                         }
                         after();
                     });
    watcher->setFuture(std::move(future));
}

template <class R, class Apply> void whenLoaded(QObject* owner, QFuture<R> future, const char* what, Apply apply)
{
    whenSettled(owner, std::move(future), what, std::move(apply), [] {});
}

#define POS_APP_WIDE_OBJECT(Type)                                                                            \
public:                                                                                                      \
    static Type& instance()                                                                                  \
    {                                                                                                        \
        return appWideInstance<Type>();                                                                      \
    }                                                                                                        \
    static Type* create(QQmlEngine*, QJSEngine*)                                                             \
    {                                                                                                        \
        return appWideForQml<Type>();                                                                        \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type();                                                                                                  \
    friend Type& appWideInstance<Type>();
