/*
 * Reduces each reachability value to connected, disconnected or unknown, and gives a message when
 * a known link differs from the last one kept.
 */
#include "screens/dashboard/connectivity_rule.h"

ConnectivityRule::ConnectivityRule(Reachability start)
    : m_last(linkOf(start))
{
}

ConnectivityRule::Message ConnectivityRule::next(Reachability now)
{
    const Link link = linkOf(now);
    // Unknown leaves m_last alone: Online, Unknown, Online is silent, while Online, Unknown,
    // Disconnected gives Offline.
    if (link == Link::Unknown || link == m_last)
        return Message::None;
    m_last = link;
    return link == Link::Connected ? Message::Online : Message::Offline;
}

ConnectivityRule::Link ConnectivityRule::linkOf(Reachability reachability)
{
    switch (reachability) {
    case Reachability::Disconnected:
        return Link::Disconnected;
    case Reachability::Local:
    case Reachability::Site:
    case Reachability::Online:
        return Link::Connected;
    case Reachability::Unknown:
        break;
    }
    return Link::Unknown;
}
