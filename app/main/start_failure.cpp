/*
 * Puts the failure message into the given window and blocks in a local event loop until the user
 * closes it. It does its own QML and locale setup, since start-up may have failed before that was
 * done.
 */
#include "start_failure.h"

#include "my_app.h"
#include "tr.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <memory>

void showStartFailure(QQmlEngine& engine, QQuickWindow& window, const QString& message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    MyApp::registerQmlModules();
    // A style already chosen is kept, because it cannot change once controls have loaded.
    if (QQuickStyle::name().isEmpty())
        QQuickStyle::setStyle(QStringLiteral("Material"));
    engine.addImportPath(QStringLiteral("qrc:/"));
    MyApp::applyLocale();

    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/VeltPos/Main/StartFailure.qml")));
    // Owns the view until this function returns; setParentItem below only places it in the scene.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("message"), message}}, engine.rootContext()));
    auto* view = qobject_cast<QQuickItem*>(object.get());
    if (!view)
        return;
    view->setParentItem(window.contentItem());
    if (window.title().isEmpty())
        window.setTitle(QString::fromLatin1(MyApp::kTitle));
    window.setColor(Qt::white);

    QEventLoop loop;
    // The signal is declared in QML, so it can be connected only by name.
    QObject::connect(view, SIGNAL(closeClicked()), &loop, SLOT(quit()));
    // Hiding the window must end the loop too, or the process would go on waiting with nothing on
    // screen.
    QObject::connect(&window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
        if (!visible)
            loop.quit();
    });
    window.show();
    loop.exec();
}
