#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include "models/splash/splash_response.h"
#include "networking/response.h"
#include "storage/SharedPref/my_shared_pref.h"

class MyDatabase;

// Fetches the start-up data on every start and stores the countries and the order settings.
// The page listens to `changed` and reads `latest`; after dispose() nothing more is sent.
class SplashBloc : public QObject {
    Q_OBJECT

public:
    // Sends the loading envelope and starts the request at once.
    explicit SplashBloc(MySharedPref prefs, MyDatabase& database, QObject* parent = nullptr);

    const Response<SplashResponse>& latest() const { return m_latest; }
    // The last error came without a usable reply (the back office down or answering nonsense), so
    // asking again may help; a refusal is the back office's answer and stays.
    bool worthRetrying() const { return m_worthRetrying; }

    QCoro::Task<void> callTheAPI();
    void handleResponse(const SplashResponse& reply);
    void dispose();

signals:
    void changed();

private:
    void send(Response<SplashResponse> envelope);

    MySharedPref m_prefs;
    MyDatabase& m_database;
    Response<SplashResponse> m_latest;
    bool m_closed = false;
    bool m_worthRetrying = false;
};
