/*
 * Drives the login page from button press to next page. A press with both fields filled marks the
 * request as running, shrinks the button and starts a delay timer, and a coroutine then awaits the
 * server's answer. Acceptance sets the next page's address; a refusal or a failure restores the
 * button and shows a message. The display values share one signal, redrawn, which also goes with a
 * fresh check of both fields.
 */
#include "screens/login/login_state.h"

#include <QPointer>

#include "customWidgets/message_bar.h"
#include "networking/api_error.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/log.h"

LoginState::LoginState(QObject* parent)
    : LoginState(LoginBloc(), parent)
{
}

LoginState::LoginState(LoginBloc bloc, QObject* parent)
    : QObject(parent)
    , m_bloc(std::move(bloc))
{
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        // The reply may have come first: then the indicator never shows.
        if (m_requestRunning) {
            m_isLoading = true;
            redraw();
        }
    });
    // Both fields are empty at this point, so their error texts are set from the start.
    redraw();
}

void LoginState::setLoginName(const QString& text)
{
    // Returning on equal text keeps a two-way binding from signalling back and forth.
    if (text == m_loginName)
        return;
    m_loginName = text;
    emit loginNameChanged();
}

void LoginState::setPassword(const QString& text)
{
    if (text == m_password)
        return;
    m_password = text;
    emit passwordChanged();
}

double LoginState::cardWidth(double windowWidth)
{
    // A width of 600 still takes the second branch and gives 500, as a width of 1000 does through
    // the first.
    return windowWidth > 600 ? windowWidth / 2 : windowWidth / 1.2;
}

QUrl LoginState::backgroundImage(double windowWidth, double windowHeight)
{
    // A square window gets the upright image, since the comparison is strict.
    return QUrl(windowWidth > windowHeight ? QStringLiteral("qrc:/assets/images/full_screen_bg.png")
                                           : QStringLiteral("qrc:/assets/images/full_screen_bg_v.png"));
}

bool LoginState::loginButtonPressed()
{
    if (m_requestRunning)
        return false;
    // The redraw is what brings up the error under the empty field.
    if (m_loginName.isEmpty() || m_password.isEmpty()) {
        redraw();
        return false;
    }
    handleLoginButtonClick();
    return true;
}

// The checks for empty fields and for a running request lie in loginButtonPressed, not here.
void LoginState::handleLoginButtonClick()
{
    qCDebug(lcLogin) << "handleLoginButtonClick ->";
    m_busy = true;
    m_requestRunning = true;
    redraw();
    // State and timer are set before the call because a coroutine starts running at once and could
    // finish inside it; its own resets must come last.
    m_progressDelay.start();
    requestLogin(m_loginName, m_password);
}

QCoro::Task<void> LoginState::requestLogin(QString loginName, QString password)
{
    QPointer<LoginState> self(this);
    std::optional<BaseModel> reply;
    try {
        reply = co_await m_bloc.prepareLoginAPI(std::move(loginName), std::move(password));
    } catch (const ApiError& error) {
        qCWarning(lcLogin).noquote() << "Login:" << error.message();
    } catch (const std::exception& error) {
        qCWarning(lcLogin).noquote() << "Login failed:" << error.what();
    }
    // The page may be destroyed during the wait. The pointer is then null, and no member may be
    // touched from here on.
    if (!self)
        co_return;
    m_requestRunning = false;
    m_progressDelay.stop();
    if (reply && reply->accepted()) {
        // The busy state is left on, so the button stays shrunk while the page is being replaced.
        updateDataAndGotoHome();
        emit replied(true);
        co_return;
    }
    // Without a reply the text is empty, and finishRefused falls back to the general message.
    finishRefused(reply ? QString::fromStdString(reply->message.value_or(std::string())) : QString());
    emit replied(false);
}

void LoginState::finishRefused(const QString& serverMessage)
{
    m_isLoading = false;
    m_busy = false;
    redraw();
    MessageBar::instance().showError(serverMessage.isEmpty() ? translate(QStringLiteral("somethingWentWrong"))
                                                             : serverMessage);
}

void LoginState::updateDataAndGotoHome()
{
    MySharedPref().setIsLoggedIn();
    m_nextPage = Pages::address(Pages::ShopSelection);
    emit nextPageChanged();
}

void LoginState::togglePasswordVisibility()
{
    m_passwordHidden = !m_passwordHidden;
    redraw();
}

void LoginState::redraw()
{
    const QString missing = translate(QStringLiteral("pleaseFillField"));
    m_loginNameError = m_loginName.isEmpty() ? missing : QString();
    m_passwordError = m_password.isEmpty() ? missing : QString();
    emit redrawn();
}
