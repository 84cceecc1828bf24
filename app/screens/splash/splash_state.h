#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SplashBloc;

// The splash page's state: owns the bloc while the page is shown and turns its latest envelope into
// what the page draws. Once the start-up data is in, the page calls goToLoginPage after that frame.
class SplashState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    enum class Phase { Loading, Completed, Error };
    Q_ENUM(Phase)

    explicit SplashState(QObject* parent = nullptr);
    ~SplashState() override;

    Phase phase() const { return m_phase; }
    QString errorMessage() const { return m_errorMessage; }

    // 248 when the window is wider than 600, otherwise 148.
    Q_INVOKABLE static int logoSize(double windowWidth);

    // The page that replaces the splash: the shop list for a logged-in agent, otherwise the login.
    Q_INVOKABLE QUrl goToLoginPage() const;

    // After an error: asks for the start-up data again with a new bloc, back on the loading screen.
    Q_INVOKABLE void tryAgain();

    // How often a start-up that found no back office asks again by itself while the page is shown.
    static constexpr int kRetryMilliseconds = 5000;

signals:
    void changed();

private:
    void startBloc();
    void update();

    void retryQuietly();

    std::unique_ptr<SplashBloc> m_bloc;
    QTimer m_retry;
    // Asking again by itself keeps the error shown until the answer comes.
    bool m_quietRetry = false;
    Phase m_phase = Phase::Loading;
    QString m_errorMessage;
};
