#pragma once

#include "state/app_wide.h"

#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;

// The cashiers of the open shop and the logged-in agent's name, e-mail and picture; starts with the
// stored cashiers and the agent data of the preferences.
class UserProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString agentName READ agentName NOTIFY changed)
    Q_PROPERTY(QString agentEmail READ agentEmail NOTIFY changed)
    Q_PROPERTY(QString agentPicture READ agentPicture NOTIFY changed)
    POS_APP_WIDE_OBJECT(UserProvider)

public:
    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_users.size()); }
    const std::vector<User>& users() const { return m_users; }
    const LoginResponse& agent() const { return m_agent; }
    QString agentName() const;
    QString agentEmail() const;
    QString agentPicture() const;

signals:
    void changed();

private:
    std::vector<User> m_users;
    LoginResponse m_agent;
    bool m_loaded = false;
};
