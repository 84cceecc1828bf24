#include "screens/login/login_bloc.h"

#include "networking/custom_dio.h"
#include "screens/login/login_key.h"

LoginBloc::LoginBloc(MySharedPref prefs)
    : m_prefs(std::move(prefs))
{
}

QCoro::Task<BaseModel> LoginBloc::prepareLoginAPI(QString loginName, QString password)
{
    // The credential store is touched only for a key the server accepted: a desktop keyring may ask
    // the user to unlock it, which a mistyped password must not cause.
    const QString loginKey = makeLoginKey(loginName, password);
    const APIClient client = CustomDio::clientWithLoginKey(loginKey);
    BaseModel reply = co_await client.loginPage();
    if (reply.accepted())
        m_prefs.setLoginKey(loginKey);
    co_return reply;
}
