/*
 * Shows the shell's widgets in small QML scenes and checks their geometry, visibility and state.
 * Each test builds its own ShellScene and finds the inner parts of a widget by object name. What
 * arrives through the event loop, such as a loaded picture or an opened dialog, is awaited with
 * the QTRY macros; the rest is compared at once. MessageBar and Navigator are shared by the
 * process, so the tests that use them hide the bar or close the dialog before they end.
 */
#include "shell_fixture.h"

#include "message_bar.h"

#include <QTcpServer>
#include <QTemporaryDir>

namespace {
// The status is an enum of the QML Image type, read here as a plain number through the property
// system.
int imageStatus(QQuickItem* image)
{
    return image->property("status").toInt();
}
// These follow the order of Image.status in QML. The missing 2 is Loading, a passing state that no
// test expects as its result.
constexpr int kImageNull = 0;
constexpr int kImageReady = 1;
constexpr int kImageError = 3;
} // namespace

class TestShellWidgets : public QObject {
    Q_OBJECT

private slots:
    // The box is what the margins leave of 200 x 40. A margin of 8 takes 16 from each direction,
    // which gives 184 x 24 at (8, 8). A startMargin of 20 takes only from the left, which gives
    // 180 x 40 at (20, 0).
    void textViewMargins_data()
    {
        // The options are QML source, pasted into the TextView's body by the test.
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QRectF>("box");
        // The TextView is 200 x 40.
        QTest::newRow("margin 8 beats startMargin 20")
            << QByteArray("margin: 8; startMargin: 20") << QRectF(8, 8, 184, 24);
        QTest::newRow("startMargin 20 alone")
            << QByteArray("margin: 0; startMargin: 20") << QRectF(20, 0, 180, 40);
    }

    void textViewMargins()
    {
        QFETCH(QByteArray, options);
        QFETCH(QRectF, box);
        ShellScene scene;
        QQuickItem* root =
            scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { TextView { objectName: 'view';"
                       " width: 200; height: 40; text: 'Cash'; " +
                       options + " } }");
        QVERIFY(root);
        auto* textBox = scene.find("textViewBox");
        QVERIFY(textBox);
        QCOMPARE(QRectF(textBox->position(), textBox->size()), box);
    }

    void textViewEndsLongTextWithEllipsis()
    {
        ShellScene scene;
        // The text is far too long for a width of 90, so it must be cut on its single line.
        // Wrapping would raise lineCount, and plain overflow would leave truncated false.
        QVERIFY(scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { TextView { width: 90; height: 30;"
                           " text: 'Wholemeal sourdough loaf with sunflower seeds, sliced' } }"));
        auto* label = scene.find("textViewText");
        QVERIFY(label);
        QVERIFY(label->property("truncated").toBool());
        QCOMPARE(label->property("lineCount").toInt(), 1);
        QVERIFY(label->property("contentWidth").toReal() <= 90);
    }

    void imageViewFallsBackToThePlaceholder_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<int>("pictureStatus");

        // Listening without a port number lets the system choose a free one. Once the server is
        // closed again, a connection to that port is refused, which gives a quick failure without
        // any outside network.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QByteArray refused = "'http://127.0.0.1:" + QByteArray::number(closed.serverPort()) + "/p.png'";
        closed.close();

        // The rows run after this function has returned, so the folder is static to keep the file
        // in existence until then.
        static QTemporaryDir temp;
        QFile notAPicture(temp.filePath(QStringLiteral("not-a-picture.png")));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        // If the file were read, this text would fail to decode and the status would be 3, not the
        // expected 0. The two cases can therefore be told apart.
        notAPicture.write("plain text, not PNG data");
        notAPicture.close();

        QTest::newRow("empty") << QByteArray("''") << kImageNull;
        QTest::newRow("absent") << QByteArray("undefined") << kImageNull;
        QTest::newRow("unreachable") << refused << kImageError;
        // Pictures come only from the back office's kind of address: a local file is not even read.
        QTest::newRow("a local file")
            << "'" + QUrl::fromLocalFile(notAPicture.fileName()).toEncoded() + "'" << kImageNull;
    }

    // An unusable address must lead to the same view whatever the cause: the placeholder visible
    // and loaded, the picture hidden. Only the picture's own status differs between the rows.
    void imageViewFallsBackToThePlaceholder()
    {
        QFETCH(QByteArray, address);
        QFETCH(int, pictureStatus);
        ShellScene scene;
        QVERIFY(
            scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { ImageView { width: 120; height: 90;"
                       " address: " +
                       address + " } }"));
        auto* picture = scene.find("imageViewPicture");
        auto* placeholder = scene.find("imageViewPlaceholder");
        QVERIFY(picture && placeholder);
        // Loading can take several turns of the event loop, so the status is polled until it
        // matches or the wait runs out.
        QTRY_COMPARE(imageStatus(picture), pictureStatus);
        QTRY_COMPARE(imageStatus(placeholder), kImageReady);
        QVERIFY(placeholder->isVisible());
        QVERIFY(!picture->isVisible());
        QCOMPARE(placeholder->size(), QSizeF(120, 90));
        // The painted size can differ from the item's size when the proportions are kept. Equal
        // values show that the placeholder fills the whole 120 x 90.
        QCOMPARE(placeholder->property("paintedWidth").toReal(), 120.0);
        QCOMPARE(placeholder->property("paintedHeight").toReal(), 90.0);
    }

    // An empty message still gives a panel with its heading; only the message line is hidden.
    void errorPanel_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("empty message") << QString();
        QTest::newRow("with message") << QStringLiteral("The server did not answer");
    }

    void errorPanel()
    {
        QFETCH(QString, message);
        ShellScene scene;
        QQuickItem* root = scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { id: page }");
        QVERIFY(root);
        QVariant made;
        // showErrorMessage() is called from QML, so a helper object with one function is compiled
        // for it. It has to use the scene's engine, since the panel it makes joins that scene.
        QQmlComponent maker(&scene.engine());
        maker.setData("import QtQuick\nimport VeltPos.Widgets\nQtObject { function make(p, m) {"
                      " return CommonWidgets.showErrorMessage(p, m) } }",
                      QUrl(QStringLiteral("qrc:/shell-test/Maker.qml")));
        std::unique_ptr<QObject> helper(maker.create());
        // Without this check a mistake in the helper's QML would only show up later as a failed
        // call on a null object.
        QVERIFY2(helper, qPrintable(maker.errorString()));
        QVERIFY(QMetaObject::invokeMethod(helper.get(), "make", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, QVariant::fromValue(root)),
                                          Q_ARG(QVariant, message)));

        auto* heading = scene.find("errorPanelHeading");
        auto* text = scene.find("errorPanelMessage");
        QVERIFY(heading && text);
        QCOMPARE(heading->property("text").toString(), QStringLiteral("error"));
        QVERIFY(heading->isVisible());
        QCOMPARE(text->isVisible(), !message.isEmpty());
        auto* panel = scene.find("errorPanel");
        QCOMPARE(panel->x(), 50.0);
        // 50 is left free on each side: in a root 480 wide the panel is 380 wide.
        QCOMPARE(panel->width(), root->width() - 100);
    }

    void progressPanelShowsTheAnimationAndText()
    {
        ShellScene scene;
        QVERIFY(scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { ProgressPanel {} }"));
        auto* animation = scene.find("loadingAnimation");
        QVERIFY(animation);
        QCOMPARE(animation->size(), QSizeF(50, 50));
        // Ready, with more than one frame: the file is in the form the player animates.
        QTRY_COMPARE(animation->property("status").toInt(), 2);
        QVERIFY(animation->property("endFrame").toInt() > animation->property("startFrame").toInt());
        QCOMPARE(scene.find("progressPanelText")->property("text").toString(), QStringLiteral("Loading ..."));
    }

    // A playing animation asks the window for frames even when hidden: a hidden one is no longer
    // there, so the idle till stays idle; shown again, the animation is there again.
    void hiddenLoadingAnimationDrawsNoFrames()
    {
        ShellScene scene;
        QVERIFY(scene.load("import QtQuick\nimport VeltPos.Widgets\n"
                           "Item { ProgressPanel { objectName: \"panel\" } }"));
        auto* panel = scene.find("panel");
        // The animation must be ready before the panel is hidden, so that the test removes one
        // that was really loaded.
        QTRY_COMPARE(scene.find("loadingAnimation")->property("status").toInt(), 2);

        panel->setVisible(false);
        // The item itself goes away, so it is looked up afresh at each try. A pointer kept from
        // before would dangle; the panel's stays valid because only its visibility changes.
        QTRY_VERIFY(!scene.find("loadingAnimation"));

        panel->setVisible(true);
        QTRY_VERIFY(scene.find("loadingAnimation"));
        // The animation that comes back is loaded again and has to reach the ready state anew.
        QTRY_COMPARE(scene.find("loadingAnimation")->property("status").toInt(), 2);
    }

    // The dialog may be closed by the program through Navigator.pop(), but not by the user's taps.
    void progressDialogIgnoresTapsAndClosesAsTopDialog()
    {
        ShellScene scene;
        QQuickItem* root = scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { id: page;"
                                      " property var dialog;"
                                      " function show() { dialog = DialogHelper.showProgressDialog(page) }"
                                      " function closeTop() { return Navigator.pop() } }");
        QVERIFY(root);
        QVERIFY(QMetaObject::invokeMethod(root, "show"));
        auto* dialog = root->property("dialog").value<QObject*>();
        QVERIFY(dialog);
        // The property opened turns true only after the opening transition, so the click below
        // meets a dialog that is fully there.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("width").toReal(), 120.0);
        QCOMPARE(dialog->property("height").toReal(), 120.0);
        QCOMPARE(dialog->property("modal").toBool(), true);

        // Under Qt's default close policy a press outside a popup closes it; this dialog must stay
        // open.
        QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(dialog->property("visible").toBool());

        QVariant closed;
        QVERIFY(QMetaObject::invokeMethod(root, "closeTop", Q_RETURN_ARG(QVariant, closed)));
        // The scene attaches no StackView, so a true result comes from closing the dialog and not
        // from leaving a page.
        QVERIFY(closed.toBool());
        // The dialog may be deleted once it is closed. The scene's property then reads as null,
        // and the first half of the condition keeps the old pointer from being used.
        QTRY_VERIFY(!root->property("dialog").value<QObject*>() || !dialog->property("visible").toBool());
    }

    void messageBarShowsOneBarAtATime()
    {
        ShellScene scene;
        QQuickItem* root = scene.load("import QtQuick\nimport VeltPos.Widgets\nItem { MessageBarView {} }");
        QVERIFY(root);
        // Two messages in a row, with no wait between them: the second must take the place of the
        // first and not stand beside it.
        MessageBar::instance().showError(QStringLiteral("Please select a customer"));
        MessageBar::instance().showInfo(QStringLiteral("Order sent"));

        int shown = 0;
        QQuickItem* bar = nullptr;
        // find() would return a single bar and miss a second visible one, so all the bars with
        // this name are counted.
        for (auto* candidate : root->findChildren<QQuickItem*>(QStringLiteral("messageBar"))) {
            if (candidate->isVisible()) {
                ++shown;
                bar = candidate;
            }
        }
        // A failed comparison leaves the test here, so bar is not null in the lines below.
        QCOMPARE(shown, 1);
        QCOMPARE(bar->property("color").value<QColor>(), QColor(Qt::black));
        QCOMPARE(scene.find("messageBarText")->property("text").toString(), QStringLiteral("Order sent"));
        // The bar's lower edge must touch the lower edge of the root.
        QCOMPARE(bar->y() + bar->height(), root->height());

        // The view must follow at once, without a wait. This also leaves the shared bar hidden for
        // whatever runs next.
        MessageBar::instance().hide();
        QVERIFY(!bar->isVisible());
    }
};

QTEST_MAIN(TestShellWidgets)
#include "test_shell_widgets.moc"
