/*
 * Runs start-up requests one bloc at a time and turns the current bloc's envelope into the phase
 * and error text that the page shows. A failure worth repeating arms a one-shot timer, which asks
 * again with a new bloc; tryAgain does the same on demand.
 */
#include "screens/splash/splash_state.h"

#include "customWidgets/store_notices.h"
#include "screens/common/pages.h"
#include "screens/splash/splash_bloc.h"
#include "storage/database/my_database.h"

SplashState::SplashState(QObject* parent)
    : QObject(parent)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &SplashState::retryQuietly);
    startBloc();
    store_notices::watch(MyDatabase::db(), this);
}

void SplashState::startBloc()
{
    if (m_bloc)
        m_bloc->dispose();
    m_bloc = std::make_unique<SplashBloc>(MySharedPref(), MyDatabase::db());
    // The bloc sent its loading envelope inside its constructor, before this connection existed,
    // so update() is called by hand to pick it up.
    connect(m_bloc.get(), &SplashBloc::changed, this, &SplashState::update);
    update();
}

void SplashState::tryAgain()
{
    if (m_phase != Phase::Error)
        return;
    // A timer left running would replace the new bloc in the middle of its request.
    m_retry.stop();
    m_quietRetry = false;
    startBloc();
}

void SplashState::retryQuietly()
{
    m_quietRetry = true;
    startBloc();
}

SplashState::~SplashState()
{
    m_bloc->dispose();
}

int SplashState::logoSize(double windowWidth)
{
    return windowWidth > 600 ? 248 : 148;
}

QUrl SplashState::goToLoginPage() const
{
    return Pages::address(MySharedPref().isLoggedIn() ? Pages::ShopSelection : Pages::Login);
}

void SplashState::update()
{
    const auto& latest = m_bloc->latest();
    // The flag stays set until the answer comes, so the loading envelope of a quiet retry leaves
    // phase and message as they were.
    if (latest.status == Status::LOADING && m_quietRetry)
        return;
    m_quietRetry = false;
    switch (latest.status) {
    case Status::LOADING:
        m_phase = Phase::Loading;
        break;
    case Status::COMPLETED:
        m_phase = Phase::Completed;
        break;
    case Status::ERROR:
        m_phase = Phase::Error;
        break;
    }
    m_errorMessage = latest.status == Status::ERROR ? latest.message : QString();
    // The 5000 ms count from this error, not from the start of the failed request.
    if (latest.status == Status::ERROR && m_bloc->worthRetrying())
        m_retry.start();
    emit changed();
}
