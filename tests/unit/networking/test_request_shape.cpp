#include <QTest>

#include "networking/custom_dio.h"
#include "networking/http_call.h"

// How an operation's parts become the address and headers that go out.
class TestRequestShape : public QObject {
    Q_OBJECT

private slots:
    void address_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "https://erp.example.com"
                               << "/kestrun/pos/splashdata" << QStringList()
                               << "https://erp.example.com/kestrun/pos/splashdata";
        QTest::newRow("base with trailing slash")
            << "https://erp.example.com/"
            << "/kestrun/pos/dashboard" << QStringList() << "https://erp.example.com/kestrun/pos/dashboard";
        QTest::newRow("doubled slashes in base path")
            << "https://erp.example.com//backoffice//"
            << "/kestrun/pos/login" << QStringList() << "https://erp.example.com/backoffice/kestrun/pos/login";
        QTest::newRow("query in order")
            << "http://127.0.0.1:8000"
            << "/kestrun/pos/products" << QStringList{"config_id", "3", "offset", "40", "limit", "20"}
            << "http://127.0.0.1:8000/kestrun/pos/products?config_id=3&offset=40&limit=20";
    }

    void address()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QString, expected);
        HttpCall call{"op", "GET", path, {}, std::nullopt, {}};
        for (qsizetype i = 0; i + 1 < query.size(); i += 2)
            call.query.append({query[i], query[i + 1]});
        QCOMPARE(requestUrl(QString(), base, call).toString(), expected);
    }

    void defaultHeadersInOrder()
    {
        const HeaderList headers = CustomDio::defaultHeaders("Q1JFRA==", "a2V5");
        const HeaderList expected{{"Authorization", "Basic Q1JFRA=="},
                                  {"Accept", "application/json"},
                                  {"content-type", "text/plain"},
                                  {"Login", "a2V5"}};
        QCOMPARE(headers, expected);
        QCOMPARE(CustomDio::defaultHeaders("c", QString()).last(),
                 (QPair<QByteArray, QByteArray>("Login", "")));
    }

    void operationContentTypeReplacesTheDefaultInPlace()
    {
        const HeaderList defaults = CustomDio::defaultHeaders("c", "k");
        const HeaderList login = requestHeaders(defaults, "application/x-www-form-urlencoded");
        QCOMPARE(login.size(), defaults.size());
        QCOMPARE(login[2],
                 (QPair<QByteArray, QByteArray>("content-type", "application/x-www-form-urlencoded")));
        QCOMPARE(requestHeaders(defaults, {}), defaults);
    }
};

QTEST_GUILESS_MAIN(TestRequestShape)
#include "test_request_shape.moc"
