/*
 * Runs a demo server inside the test process and sends it HTTP requests that look synchronous to
 * the caller. send() does the work: it spins the event loop until the reply finishes, which also
 * lets the server on the same thread answer. call() and control() differ only in the headers and
 * path they hand to it.
 */
#include "demo_test_client.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

demo::Json DemoTestClient::Reply::json() const
{
    // With exceptions turned off, a body that is not JSON gives a discarded value, for which
    // is_object() is false.
    return demo::Json::parse(body.begin(), body.end(), nullptr, false);
}

DemoTestClient::DemoTestClient(std::int64_t products, std::int64_t customers)
{
    demo::DemoOptions options;
    options.apiCredential = kCredential;
    options.productCount = products;
    options.customerCount = customers;
    m_server = std::make_unique<demo::DemoServer>(options);
    // Port 0 lets the system pick a free port.
    if (!m_server->listen(0))
        qFatal("demo server cannot listen: %s", qPrintable(m_server->errorString()));
}

QByteArray DemoTestClient::loginKey(const QString& login, const QString& password)
{
    const demo::Json fields{{"login", login.toStdString()}, {"pwd", password.toStdString()}};
    return QByteArray::fromStdString(fields.dump()).toBase64();
}

std::vector<std::pair<QByteArray, QByteArray>> DemoTestClient::tillHeaders(const QByteArray& key) const
{
    return {{"Authorization", QByteArray("Basic ") + kCredential},
            {"Accept", "application/json"},
            {"content-type", "text/plain"},
            {"Login", key}};
}

DemoTestClient::Reply DemoTestClient::send(const QByteArray& method, const QString& target,
                                           const QByteArray& body,
                                           const std::vector<std::pair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(QUrl(m_server->baseUrl() + target));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QBuffer* upload = new QBuffer;
    upload->setData(body);
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, upload);
    // The buffer must outlive the upload; as the reply's child it is deleted along with it.
    upload->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A timeout only warns; the result then holds whatever the reply has, with status 0 if no HTTP
    // status arrived.
    if (!reply->isFinished() && !finished.wait(20000))
        qWarning("no reply to %s %s", method.constData(), qPrintable(target));
    Reply result;
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

DemoTestClient::Reply DemoTestClient::call(const QByteArray& method, const QString& target,
                                           const QByteArray& body)
{
    return send(method, target, body, tillHeaders(loginKey("demo", "demo")));
}

demo::Json DemoTestClient::control(const QByteArray& method, const QString& path, const QByteArray& body)
{
    return send(method, "/__demo/" + path, body,
                {{"Authorization", QByteArray("Basic ") + kCredential}})
        .json();
}
