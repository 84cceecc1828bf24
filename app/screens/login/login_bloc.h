#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "models/common/base_model.h"
#include "storage/SharedPref/my_shared_pref.h"

// Checks the agent's credentials with the server.
class LoginBloc {
public:
    explicit LoginBloc(MySharedPref prefs = MySharedPref());

    // Asks the server with the login key of these credentials and stores the key only when the
    // login is accepted. Throws ApiError when no usable reply arrives; a refused login is a reply
    // with "success" false (and leaves the stored key as it was).
    QCoro::Task<BaseModel> prepareLoginAPI(QString loginName, QString password);

private:
    MySharedPref m_prefs;
};
