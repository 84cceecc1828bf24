/*
 * Checks the three ways to make a Response and the text that toString gives for the result. The
 * first test reads the fields directly. The second takes its rows from responses that were already
 * turned into text, so its body has nothing left to do but compare two strings.
 */
#include <QTest>

#include "models/common/base_model.h"
#include "models/loginModel/session.h"
#include "networking/response.h"

class TestResponse : public QObject {
    Q_OBJECT

private slots:
    void envelopes()
    {
        const auto loading = Response<int>::loading();
        QCOMPARE(loading.status, Status::LOADING);
        QCOMPARE(loading.message, QString("loading"));
        // The optional is set and holds false here, which is not the same as the empty optional
        // that completed(5) leaves.
        QCOMPARE(loading.isLoading, std::optional<bool>(false));
        QVERIFY(!loading.data);

        const auto done = Response<int>::completed(5);
        QCOMPARE(done.status, Status::COMPLETED);
        QCOMPARE(done.data, std::optional<int>(5));
        QVERIFY(!done.isLoading);
        QCOMPARE(Response<int>::completed(5, true).isLoading, std::optional<bool>(true));

        const auto failed = Response<int>::error("no server");
        QCOMPARE(failed.status, Status::ERROR);
        QCOMPARE(failed.message, QString("no server"));
        QCOMPARE(failed.isLoading, std::optional<bool>(false));
        QVERIFY(!failed.data);
    }

    void textForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // An absent payload prints as null, and the spaces around the line breaks are part of the
        // expected text.
        QTest::newRow("loading") << Response<QString>::loading().toString()
                                 << "Status : Status.LOADING \n Message : loading \n Data : null";
        QTest::newRow("error") << Response<QString>::error("Something went wrong").toString()
                               << "Status : Status.ERROR \n Message : Something went wrong \n Data : null";
        // completed carries no message, so two spaces are left between its colon and the line
        // break.
        QTest::newRow("text data") << Response<QString>::completed("ok").toString()
                                   << "Status : Status.COMPLETED \n Message :  \n Data : ok";
        // With session_id alone set, the record prints as JSON in which the unset fields still
        // appear, as null.
        Session session;
        session.session_id = 4;
        QTest::newRow("record data")
            << Response<Session>::completed(session).toString()
            << "Status : Status.COMPLETED \n Message :  \n Data : "
               "{\"message\":null,\"success\":null,\"responseCode\":null,"
               "\"session_id\":4,\"login_number\":null,\"config\":null,\"users\":null}";
    }

    void textForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_GUILESS_MAIN(TestResponse)
#include "test_response.moc"
