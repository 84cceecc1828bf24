#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real till, twice on one data folder: the second says which process holds the folder and ends
// with a failure status; a till killed outright leaves nothing that stops the next one.
class TestOneTillPerFolder : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QTemporaryDir data;

    void startTill(QProcess& till)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.remove("POS_DATA_DIR");
        till.setProcessEnvironment(environment);
        // Nothing listens on port 9: the till starts on its sign-in page all the same.
        till.start(QStringLiteral(POSDESK_PATH), {"--data-dir", data.path(), "--server-url", "http://127.0.0.1:9"});
        QVERIFY(till.waitForStarted());
    }

    // The process id the folder's lock names; 0 when there is no lock.
    qint64 holder() const
    {
        QFile lock(QDir(data.path()).filePath("posdesk.lock"));
        if (!lock.open(QIODevice::ReadOnly))
            return 0;
        return lock.readLine().trimmed().toLongLong();
    }

private slots:
    void secondTillOnTheFolderIsRefused()
    {
        QProcess first;
        startTill(first);
        QTRY_COMPARE_WITH_TIMEOUT(holder(), first.processId(), 60000);

        QProcess second;
        startTill(second);
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY(second.exitCode() != 0);
        const QString errors = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Another till (process %1,").arg(first.processId())),
                 qPrintable(errors));
        QVERIFY2(errors.contains(data.path()), qPrintable(errors));
        QCOMPARE(first.state(), QProcess::Running);

        // Killed without a chance to clean up: the next till takes the folder over.
        first.kill();
        QVERIFY(first.waitForFinished(30000));
        QProcess third;
        startTill(third);
        QTRY_COMPARE_WITH_TIMEOUT(holder(), third.processId(), 60000);
        QCOMPARE(third.state(), QProcess::Running);
        third.terminate();
        if (!third.waitForFinished(30000)) {
            third.kill();
            third.waitForFinished();
        }
    }
};

QTEST_GUILESS_MAIN(TestOneTillPerFolder)
#include "test_one_till_per_folder.moc"
