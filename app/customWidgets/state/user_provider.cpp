#include "state/user_provider.h"

#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"

namespace {
QString text(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}
} // namespace

UserProvider::UserProvider()
    : m_agent(MySharedPref().getUserData())
{
    whenLoaded(this, MyDatabase::db().getUsers(), "The cashiers", [this](std::vector<User> users) {
        m_users = std::move(users);
        m_loaded = true;
        emit changed();
    });
}

QString UserProvider::agentName() const
{
    return text(m_agent.agent_name);
}

QString UserProvider::agentEmail() const
{
    return text(m_agent.agent_email);
}

QString UserProvider::agentPicture() const
{
    return text(m_agent.agentProfileImage);
}
