#include "screens/login/login_bloc.h"

#include "networking/custom_dio.h"
#include "screens/login/login_key.h"

LoginBloc::LoginBloc(MySharedPref prefs)
    : m_prefs(std::move(prefs))
{
}

QCoro::Task<BaseModel> LoginBloc::prepareLoginAPI(QString loginName, QString password)
{
    m_prefs.setLoginKey(makeLoginKey(loginName, password));
    const APIClient client = co_await CustomDio::getClient();
    co_return co_await client.loginPage();
}
