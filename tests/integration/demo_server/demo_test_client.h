#pragma once

#include "demo_server.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>
#include <utility>
#include <vector>

// Talks to an in-process demo back office the way the till does: real HTTP on 127.0.0.1.
class DemoTestClient {
public:
    static constexpr const char* kCredential = "dGVzdC1jcmVkZW50aWFsLTAx";

    struct Reply {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QByteArray body;
        demo::Json json() const;
    };

    explicit DemoTestClient(std::int64_t products = 120, std::int64_t customers = 120);

    static QByteArray loginKey(const QString& login, const QString& password);

    // The till's default headers, in its order; `extra` replaces or follows them.
    std::vector<std::pair<QByteArray, QByteArray>> tillHeaders(const QByteArray& loginKey) const;

    Reply send(const QByteArray& method, const QString& target, const QByteArray& body,
               const std::vector<std::pair<QByteArray, QByteArray>>& headers);
    // A till request with the demo agent's key.
    Reply call(const QByteArray& method, const QString& target, const QByteArray& body = {});
    // The control interface, with the API credential it asks for.
    demo::Json control(const QByteArray& method, const QString& path, const QByteArray& body = {});

    demo::DemoServer& server() { return *m_server; }

private:
    std::unique_ptr<demo::DemoServer> m_server;
    QNetworkAccessManager m_network;
};
