/*
 * Fetches the start-up data as soon as it is constructed and keeps the outcome as an envelope
 * announced by changed. An accepted reply goes to the database and the preferences before
 * completion is signalled; a refused one passes on the server's message, and a failed request
 * gives a general or a connection text.
 */
#include "screens/splash/splash_bloc.h"

#include <QPointer>

#include "networking/api_error.h"
#include "networking/custom_dio.h"
#include "screens/common/failure_text.h"
#include "screens/common/translate.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"
#include "utils/log.h"

SplashBloc::SplashBloc(MySharedPref prefs, MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_prefs(std::move(prefs))
    , m_database(database)
{
    // No listener can be connected during construction, so this serves to put the loading envelope
    // in m_latest.
    send(Response<SplashResponse>::loading());
    callTheAPI();
}

QCoro::Task<void> SplashBloc::callTheAPI()
{
    QPointer<SplashBloc> self(this);
    std::optional<SplashResponse> reply;
    QString failure = generalFailureText();
    try {
        const APIClient client = co_await CustomDio::getClient();
        reply = co_await client.splashData();
    } catch (const ApiError& error) {
        qCWarning(lcStartup).noquote() << "Start-up data:" << error.message();
        if (error.kind() == ApiError::Kind::NoConnection || error.kind() == ApiError::Kind::TimedOut)
            failure = translate(QStringLiteral("serverUnreachable")).arg(AppSettings::current().serverUrl);
    } catch (const std::exception& error) {
        qCWarning(lcStartup).noquote() << "Start-up data failed:" << error.what();
    }
    if (!self)
        co_return;
    // Set before the outcome is sent, so listeners see this attempt's value. A refused reply
    // counts as not worth retrying, since an answer did arrive.
    m_worthRetrying = !reply;
    if (reply)
        handleResponse(*reply);
    else
        send(Response<SplashResponse>::error(failure));
}

void SplashBloc::handleResponse(const SplashResponse& reply)
{
    if (!reply.accepted()) {
        send(Response<SplashResponse>::error(QString::fromStdString(reply.message.value_or(std::string()))));
        return;
    }
    std::vector<Country> countries = reply.countries.value_or(std::vector<Country>());
    // Neither store is waited for; the database logs its own failures.
    m_database.insertCounty(countries);
    m_prefs.setInitalData(reply);
    send(Response<SplashResponse>::completed(reply));
}

void SplashBloc::dispose()
{
    m_closed = true;
}

void SplashBloc::send(Response<SplashResponse> envelope)
{
    // Holds back only the envelope: an accepted reply arriving after dispose is still stored while
    // the object lives.
    if (m_closed)
        return;
    m_latest = std::move(envelope);
    emit changed();
}
