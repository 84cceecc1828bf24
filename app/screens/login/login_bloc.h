#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "models/common/base_model.h"
#include "storage/SharedPref/my_shared_pref.h"

// Checks the agent's credentials with the server.
class LoginBloc {
public:
    explicit LoginBloc(MySharedPref prefs = MySharedPref());

    // Stores the login key first, so the client built next carries it, then asks the server. Throws
    // ApiError when no usable reply arrives; a refused login is a reply with "success" false.
    QCoro::Task<BaseModel> prepareLoginAPI(QString loginName, QString password);

private:
    MySharedPref m_prefs;
};
