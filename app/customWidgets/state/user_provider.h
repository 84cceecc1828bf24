#pragma once

#include "state/app_wide.h"

#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"
#include "storage/SharedPref/my_shared_pref.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

class MyDatabase;
class QQmlEngine;

// The cashiers of the open shop (read once, at creation) and the one selling: the first cashier
// until the stored login reply has been read, then the last cashier named like the logged-in agent
// (the first one stays when none is). Also the agent's name, e-mail and picture from that reply.
class UserProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The cashiers have been read (an empty table counts).
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QStringList userNames READ userNames NOTIFY changed)
    Q_PROPERTY(bool hasSelected READ hasSelected NOTIFY changed)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY changed)
    Q_PROPERTY(QString selectedImage READ selectedImage NOTIFY changed)
    Q_PROPERTY(bool loginReplyRead READ loginReplyRead NOTIFY changed)
    Q_PROPERTY(QString agentName READ agentName NOTIFY changed)
    Q_PROPERTY(QString agentEmail READ agentEmail NOTIFY changed)
    Q_PROPERTY(QString agentPicture READ agentPicture NOTIFY changed)
    POS_APP_WIDE_OBJECT(UserProvider)

public:
    // A provider of its own over `database` and `prefs`, for tests; the application uses instance().
    UserProvider(MyDatabase& database, MySharedPref prefs, QObject* parent = nullptr);

    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_users.size()); }
    const std::vector<User>& users() const { return m_users; }
    QStringList userNames() const;
    const std::optional<User>& selected() const { return m_selected; }
    bool hasSelected() const { return m_selected.has_value(); }
    QString selectedName() const;
    const std::optional<std::string>& selectedImageText() const { return m_selectedImage; }
    QString selectedImage() const;

    bool loginReplyRead() const { return m_loginReplyRead; }
    const LoginResponse& agent() const { return m_agent; }
    QString agentName() const;
    QString agentEmail() const;
    QString agentPicture() const;

    // Selects `user` as the cashier of the sales; no PIN is asked.
    void setSelectedUser(const User& user);
    // The cashier chosen in the drop-down: selected, and its picture becomes the selected image.
    // An index outside the list changes nothing.
    Q_INVOKABLE void chooseUser(int index);

signals:
    void changed();

private:
    void fetchUserFromDb(MyDatabase& database);
    void readLoginReply();

    MySharedPref m_prefs;
    std::vector<User> m_users;
    std::optional<User> m_selected;
    std::optional<std::string> m_selectedImage;
    LoginResponse m_agent;
    bool m_loaded = false;
    bool m_loginReplyRead = false;
};
