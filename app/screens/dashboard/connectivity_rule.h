#pragma once

#include <QNetworkInformation>

// Which message a change of the network connection gives: "online" when the till gets a connection
// after having none (or not knowing), "offline" when it loses it. Moves between connected states
// (a local network, the internet) and unknown states say nothing.
class ConnectivityRule {
public:
    using Reachability = QNetworkInformation::Reachability;
    enum class Message { None, Online, Offline };

    explicit ConnectivityRule(Reachability start);

    Message next(Reachability now);

private:
    enum class Link { Unknown, Connected, Disconnected };
    static Link linkOf(Reachability reachability);

    Link m_last;
};
