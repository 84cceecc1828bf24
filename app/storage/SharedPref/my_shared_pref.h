#pragma once

#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"
#include "models/splash/splash_response.h"

#include <QString>

#include <QCoroTask>

#include <concepts>
#include <cstdint>
#include <memory>

class LoginKeyVault;
class PreferenceStore;

// The accessor of the till's preferences. Every instance made with the default constructor sees the
// same store, the one of this run's data folder. Getters read memory; setters return at once and reach
// disk (and the credential store, for the login key) in the order issued. Start-up awaits load() once
// before anything reads the login key.
class MySharedPref {
public:
    MySharedPref();
    MySharedPref(std::shared_ptr<PreferenceStore> store, std::shared_ptr<LoginKeyVault> vault);

    QCoro::Task<void> load();
    // Writes the file and waits until the credential store has answered every change issued so far;
    // a normal exit awaits this so a last login or logout is not lost.
    QCoro::Task<void> settle();
    // Makes the application's normal quit wait for settle() of the shared store, so a login or logout
    // just before closing reaches the credential store (each answer is bounded by the vault's time-out).
    static void settleWhenQuitting();

    QString getLoginKey() const;
    void setLoginKey(const QString& loginKey);

    // False also when the flag survived a restart but the login key did not.
    bool isLoggedIn() const;
    void setIsLoggedIn();

    void setInitalData(const SplashResponse& splash);

    void saveAgentData(const LoginResponse& agent);
    LoginResponse getUserData() const;
    QString getsAgentName() const;

    void saveShopNameAndId(const POSConfig& shop);
    QString getShopName() const;
    std::int64_t getShopId() const;
    void setConfigId(std::int64_t id);
    std::int64_t getConfigId() const;

    void saveSession(const Session& session);
    std::int64_t getSessionId() const;
    std::int64_t getLoginNumber() const;
    std::int64_t getUserId() const;

    void saveLastOrderId(std::int64_t number);
    std::int64_t getLastOrderId() const;

    void setAppOpened(bool flag);
    bool getAppOpened() const;

    void setTotalCash(double amount);
    double getTotalCash() const;
    void setTotalBank(double amount);
    double getTotalBank() const;

    // Removes every preference, the login key included. The local database is not touched.
    void logout();

    // Writes "MySharedPref-> " and the value's text to the debug log; a record is written as its type
    // name, so no personal data or credential reaches the log through here.
    static void logCustom(const QString& value);
    static void logCustom(const char* value) { logCustom(QString::fromUtf8(value)); }
    static void logCustom(bool value);
    static void logCustom(std::int64_t value);
    template <std::integral T>
    requires(!std::same_as<T, bool>) static void logCustom(T value)
    {
        logCustom(static_cast<std::int64_t>(value));
    }
    static void logCustom(double value);
    static void logCustom(const SplashResponse&) { logCustom("SplashResponse"); }
    static void logCustom(const LoginResponse&) { logCustom("LoginResponse"); }
    static void logCustom(const POSConfig&) { logCustom("POSConfig"); }
    static void logCustom(const Session&) { logCustom("Session"); }

private:
    std::shared_ptr<PreferenceStore> m_store;
    std::shared_ptr<LoginKeyVault> m_vault;
};
