#pragma once

#include "demo_state.h"
#include "http_server.h"

#include <QObject>

#include <memory>

namespace demo {

// The demo back office: the till's server operations with seeded data, the pictures they point at,
// and the control interface tests use to read what was sent and to inject faults.
class DemoServer : public QObject {
    Q_OBJECT
public:
    explicit DemoServer(DemoOptions options, QObject* parent = nullptr);
    ~DemoServer() override;

    bool listen(quint16 port);
    quint16 port() const { return m_http.port(); }
    QString errorString() const { return m_http.errorString(); }
    QString baseUrl() const;
    const BodyBudget& bodyBudget() const { return m_http.bodyBudget(); }

    DemoState& state() { return *m_state; }

private:
    HttpResponse handle(const HttpRequest& request);
    HttpResponse handleOperation(const HttpRequest& request);
    // The picture at an /images/ path: a drawn one for a product, the grey square otherwise.
    QByteArray picture(const QString& path) const;

    std::unique_ptr<DemoState> m_state;
    HttpServer m_http;
};

} // namespace demo
