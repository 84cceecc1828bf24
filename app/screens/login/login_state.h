#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include "models/common/base_model.h"
#include "screens/login/login_bloc.h"

// The login page's state: the two fields, the button that shrinks into a circle while the request
// runs, the progress indicator, and the field errors, which are worked out each time the page is
// redrawn (not on every keystroke).
class LoginState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString loginName READ loginName WRITE setLoginName NOTIFY loginNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY redrawn)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY redrawn)
    Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY redrawn)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY redrawn)
    Q_PROPERTY(int buttonRadius READ buttonRadius NOTIFY redrawn)
    Q_PROPERTY(QString loginNameError READ loginNameError NOTIFY redrawn)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY redrawn)
    // Set once the login is accepted; the page replaces itself by it after the current frame.
    Q_PROPERTY(QUrl nextPage READ nextPage NOTIFY nextPageChanged)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT)

public:
    static constexpr int kButtonWidth = 188;
    static constexpr int kBusyButtonWidth = 30;
    static constexpr int kButtonRadius = 8;
    static constexpr int kBusyButtonRadius = 100;
    static constexpr int kAnimationMs = 400;
    static constexpr int kProgressDelayMs = 400;

    explicit LoginState(QObject* parent = nullptr);
    LoginState(LoginBloc bloc, QObject* parent);

    QString loginName() const { return m_loginName; }
    void setLoginName(const QString& text);
    QString password() const { return m_password; }
    void setPassword(const QString& text);

    bool isLoading() const { return m_isLoading; }
    bool passwordHidden() const { return m_passwordHidden; }
    int buttonWidth() const { return m_busy ? kBusyButtonWidth : kButtonWidth; }
    QString buttonLabel() const { return m_busy ? QString() : QStringLiteral("Login"); }
    int buttonRadius() const { return m_busy ? kBusyButtonRadius : kButtonRadius; }
    QString loginNameError() const { return m_loginNameError; }
    QString passwordError() const { return m_passwordError; }
    QUrl nextPage() const { return m_nextPage; }
    int animationDuration() const { return kAnimationMs; }

    // The card: half the window above 600 wide, the window / 1.2 otherwise.
    Q_INVOKABLE static double cardWidth(double windowWidth);
    Q_INVOKABLE static QUrl backgroundImage(double windowWidth, double windowHeight);

    // The button: nothing happens while a field is empty; otherwise the request starts. True when sent.
    Q_INVOKABLE bool loginButtonPressed();
    Q_INVOKABLE void handleLoginButtonClick();
    Q_INVOKABLE void togglePasswordVisibility();
    void updateDataAndGotoHome();

    // True from the press until the reply (or the failure) has been handled.
    bool requestRunning() const { return m_requestRunning; }

signals:
    void loginNameChanged();
    void passwordChanged();
    void redrawn();
    void nextPageChanged();
    // The request has been answered; `accepted` tells how.
    void replied(bool accepted);

private:
    QCoro::Task<void> requestLogin(QString loginName, QString password);
    void finishRefused(const QString& serverMessage);
    void redraw();

    LoginBloc m_bloc;
    QString m_loginName;
    QString m_password;
    bool m_busy = false;
    bool m_isLoading = false;
    bool m_requestRunning = false;
    bool m_passwordHidden = true;
    QString m_loginNameError;
    QString m_passwordError;
    QUrl m_nextPage;
    QTimer m_progressDelay;
};
