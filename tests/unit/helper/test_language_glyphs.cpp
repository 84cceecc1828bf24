#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "customWidgets/till_fonts.h"
#include "helper/app_localizations.h"
#include "screens/printing/receipt_assets.h"

namespace {

// The families the till names; a run drawn in any other came from the platform's own fallback.
const QStringList kTillFamilies{"Roboto", "Nimbus Sans", "Noto Sans Arabic UI", "Noto Naskh Arabic UI",
                                "WenQuanYi Micro Hei"};

QJsonObject languageFile(const QString& code)
{
    QFile file(AppLocalizations::languageFilePath(code));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// What is wrong with the text in this font: characters without a glyph, or drawn in a family the till
// does not name.
QStringList faults(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList found;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (run.glyphIndexes().contains(0))
            found << QStringLiteral("a character without a glyph in %1").arg(family);
        if (!kTillFamilies.contains(family))
            found << QStringLiteral("drawn in %1").arg(family);
    }
    return found;
}

} // namespace

// Every text of every language file, laid out in the fonts of the screens and of the receipt, on the
// fonts the dependency script installs.
class TestLanguageGlyphs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* weight : {"Regular", "Medium"})
            QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/assets/font/Roboto-%1.ttf").arg(weight)) >= 0);
    }

    void everyTextHasItsGlyphs_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"en", "ar", "es", "fr", "de", "it", "zh"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void everyTextHasItsGlyphs()
    {
        QFETCH(QString, code);
        tillfonts::use(code);
        // The style asks for Roboto by name alone; the application font and the receipt name the list.
        const QList<QPair<const char*, QFont>> fonts{{"style", QFont(QStringLiteral("Roboto"))},
                                                     {"application", QGuiApplication::font()},
                                                     {"receipt", receiptassets::regular(14, code)},
                                                     {"receipt amounts", receiptassets::medium(14, code)}};
        const QJsonObject table = languageFile(code);
        QVERIFY(table.size() > 100);
        QStringList failures;
        for (auto it = table.begin(); it != table.end(); ++it) {
            for (const auto& [name, font] : fonts) {
                for (const QString& fault : faults(it.value().toString(), font))
                    failures << QStringLiteral("%1 (%2 font): %3").arg(it.key(), name, fault);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

    // The language's own script comes first after the Latin face.
    void scriptFamiliesFollowTheLanguage()
    {
        QCOMPARE(tillfonts::families("Roboto", "ar").mid(0, 2), (QStringList{"Roboto", "Noto Sans Arabic UI"}));
        QCOMPARE(tillfonts::families("Roboto", "zh").mid(0, 2), (QStringList{"Roboto", "WenQuanYi Micro Hei"}));
        QCOMPARE(receiptassets::regular(14, "zh").families().mid(1, 1), QStringList{"WenQuanYi Micro Hei"});
    }
};

QTEST_MAIN(TestLanguageGlyphs)
#include "test_language_glyphs.moc"
