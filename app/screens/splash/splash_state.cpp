#include "screens/splash/splash_state.h"

#include "customWidgets/store_notices.h"
#include "screens/common/pages.h"
#include "screens/splash/splash_bloc.h"
#include "storage/database/my_database.h"

SplashState::SplashState(QObject* parent)
    : QObject(parent)
{
    startBloc();
    store_notices::watch(MyDatabase::db(), this);
}

void SplashState::startBloc()
{
    if (m_bloc)
        m_bloc->dispose();
    m_bloc = std::make_unique<SplashBloc>(MySharedPref(), MyDatabase::db());
    connect(m_bloc.get(), &SplashBloc::changed, this, &SplashState::update);
    update();
}

void SplashState::tryAgain()
{
    if (m_phase == Phase::Error)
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
    return MySharedPref().isLoggedIn() ? pages::shopSelection() : pages::login();
}

void SplashState::update()
{
    const auto& latest = m_bloc->latest();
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
    emit changed();
}
