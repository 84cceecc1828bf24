/*
 * Loads the cashiers asynchronously, then the stored login reply, and derives the selected cashier
 * from both. Until the read settles the object is usable but empty, and each stage announces
 * itself with changed(). The getters turn optional fields into text for QML at each call.
 */
#include "state/user_provider.h"

#include "storage/database/my_database.h"
#include "utils/optional_text.h"

UserProvider::UserProvider()
{
    fetchUserFromDb(MyDatabase::db());
}

UserProvider::UserProvider(MyDatabase& database, MySharedPref prefs, QObject* parent)
    : QObject(parent)
    , m_prefs(std::move(prefs))
{
    fetchUserFromDb(database);
}

void UserProvider::fetchUserFromDb(MyDatabase& database)
{
    // The agent's name is looked for among the cashiers once they are in, whatever came of the read.
    whenSettled(
        this, database.getUsers(), "The cashiers",
        [this](std::vector<User> users) {
            m_users = std::move(users);
            m_loaded = true;
            // A cashier selected before the read finished is not replaced by the first one here.
            if (!m_selected && !m_users.empty())
                m_selected = m_users.front();
            emit changed();
        },
        [this] { readLoginReply(); });
}

void UserProvider::readLoginReply()
{
    m_agent = m_prefs.getUserData();
    m_loginReplyRead = true;
    // Runs to the end without a break, so with the same name at indexes 1 and 4 the one at 4 is
    // selected. The check on user.name keeps a cashier without a name from matching an agent
    // without one.
    for (const User& user : m_users) {
        if (user.name && user.name == m_agent.agent_name)
            m_selected = user;
    }
    // Observers hear of it at once, so the page never shows one cashier while orders carry another.
    emit changed();
}

QStringList UserProvider::userNames() const
{
    QStringList names;
    for (const User& user : m_users)
        names << optionalText(user.name);
    return names;
}

QString UserProvider::selectedName() const
{
    return m_selected ? optionalText(m_selected->name) : QString();
}

QString UserProvider::selectedImage() const
{
    return optionalText(m_selectedImage);
}

void UserProvider::setSelectedUser(const User& user)
{
    m_selected = user;
    emit changed();
}

void UserProvider::chooseUser(int index)
{
    if (index < 0 || index >= count())
        return;
    const User& user = m_users[static_cast<std::size_t>(index)];
    // Set before setSelectedUser emits changed(), so observers reread the cashier and the picture
    // together.
    m_selectedImage = user.agentProfileImage;
    setSelectedUser(user);
}

QString UserProvider::agentName() const
{
    return optionalText(m_agent.agent_name);
}

QString UserProvider::agentEmail() const
{
    return optionalText(m_agent.agent_email);
}

QString UserProvider::agentPicture() const
{
    return optionalText(m_agent.agentProfileImage);
}
