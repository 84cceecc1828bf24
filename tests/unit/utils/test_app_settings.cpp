/*
 * Tests how AppSettings::resolve merges command line, environment and settings file, and the
 * address helpers serverUrlProblem and collapseDoubledSlashes. The three sources are passed in as
 * arguments, so the tests build their own, with the file in a temporary directory. The address
 * rules are tables with one case a row.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "utils/app_settings.h"

class TestAppSettings : public QObject {
    Q_OBJECT

private slots:
    void commandLineWinsOverEnvironmentOverFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("posdesk.ini");
        {
            // The inner scope matters: QSettings writes pending values at the latest when
            // destroyed, so the file is complete before resolve reads it.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue("server_url", "https://file.example");
            file.setValue("api_credential", "from-file");
            file.setValue("receipt_phone", "111");
            file.setValue("receipt_web", "file.example");
            file.setValue("receipt_printer", "/dev/usb/lp0");
            file.setValue("language", "de");
        }
        // A default-constructed QProcessEnvironment is empty, so variables of the calling shell do
        // not get in.
        QProcessEnvironment environment;
        environment.insert("POS_SERVER_URL", "https://env.example");
        environment.insert("POS_RECEIPT_PHONE", "222");
        environment.insert("POS_DATA_DIR", "/tmp/env-data");
        environment.insert("POS_RECEIPT_PRINTER", "10.0.0.9:9100");
        environment.insert("POS_LANGUAGE", "zh");

        // Options appear both as "--name value" and as "--name=value". Language is de in the file,
        // zh in the environment and ar on the command line, so ar wins; the receipt phone has no
        // option here and takes 222 from the environment; the receipt web address is left with the
        // file's value.
        const AppSettings settings = AppSettings::resolve(
            {"posdesk", "--server-url", "https://cli.example", "--data-dir=/tmp/cli-data", "--receipt-printer",
             "10.0.0.7:9100", "--language", "ar"}, environment, ini);
        QCOMPARE(settings.serverUrl, QString("https://cli.example"));
        QCOMPARE(settings.apiCredential, QString("from-file"));
        QCOMPARE(settings.receiptPhone, QString("222"));
        QCOMPARE(settings.receiptWeb, QString("file.example"));
        QCOMPARE(settings.dataDir, QString("/tmp/cli-data"));
        QCOMPARE(settings.receiptPrinter, QString("10.0.0.7:9100"));
        QCOMPARE(settings.language, QString("ar"));

        // With neither option nor variable, the file's de comes through.
        environment.remove("POS_LANGUAGE");
        QCOMPARE(AppSettings::resolve({"posdesk"}, environment, ini).language, QString("de"));
    }

    void credentialIsNeverTakenFromTheCommandLine()
    {
        QTemporaryDir dir;
        // none.ini is not created, so the option is the one place a credential appears, and it
        // must leave the field empty. The data directory still gets a default.
        const AppSettings settings = AppSettings::resolve({"posdesk", "--api-credential", "secret"},
                                                          QProcessEnvironment(), dir.filePath("none.ini"));
        QVERIFY(settings.apiCredential.isEmpty());
        QVERIFY(!settings.dataDir.isEmpty());
    }

    void serverUrlRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://erp.example.com" << true;
        QTest::newRow("https with path") << "https://erp.example.com/base" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8000" << true;
        QTest::newRow("http loopback range") << "http://127.5.0.1:8000" << true;
        QTest::newRow("http localhost") << "http://localhost:8000" << true;
        QTest::newRow("http ipv6 loopback") << "http://[::1]:8000" << true;
        // Plain http is accepted for loopback hosts; a remote host needs https, even in a private
        // network range.
        QTest::newRow("http remote") << "http://erp.example.com" << false;
        QTest::newRow("http private range") << "http://192.168.1.5" << false;
        QTest::newRow("relative") << "erp.example.com" << false;
        QTest::newRow("ftp") << "ftp://erp.example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void serverUrlRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QCOMPARE(serverUrlProblem(url).isEmpty(), accepted);
    }

    void doubledSlashesAfterTheSchemeCollapse_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // A base ending in a slash joined to a path starting with one gives the doubled slash; the
        // pair after the scheme must stay.
        QTest::newRow("base ends with slash") << "https://erp.example//kestrun/pos" << "https://erp.example/kestrun/pos";
        QTest::newRow("clean") << "https://erp.example/kestrun" << "https://erp.example/kestrun";
        QTest::newRow("triple") << "http://127.0.0.1:1///a" << "http://127.0.0.1:1/a";
    }
    void doubledSlashesAfterTheSchemeCollapse()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(collapseDoubledSlashes(address), expected);
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "test_app_settings.moc"
