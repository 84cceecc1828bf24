#include "my_app.h"

#include "helper/app_localization_delegate.h"
#include "navigator.h"
#include "picture_cache.h"
#include "till_fonts.h"
#include "tr.h"
#include "utils/app_settings.h"
#include "utils/log.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <memory>

void importApplicationQmlModules();

namespace {

void addFonts()
{
    for (const char* weight : {"Regular", "Medium", "Bold"}) {
        const QString file = QStringLiteral(":/assets/font/Roboto-%1.ttf").arg(QLatin1String(weight));
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcApp) << "Font" << file << "could not be added";
    }
}

void usePictureCache(QQmlEngine& engine, const QString& dataDir)
{
    // The engine does not own its factory, and keeps using it as long as it lives.
    static std::unique_ptr<PictureCacheFactory> factory;
    if (engine.networkAccessManagerFactory())
        return;
    factory = std::make_unique<PictureCacheFactory>(QDir(dataDir).filePath(QStringLiteral("picture_cache")));
    engine.setNetworkAccessManagerFactory(factory.get());
}

} // namespace

void MyApp::registerQmlModules()
{
    importApplicationQmlModules();
}

QString MyApp::applyLocale()
{
    const QString code = runLanguage(AppSettings::current().language);
    QLocale::setDefault(QLocale(code));
    // Widgets, dialogs of the platform and painters follow the application; Qt Quick items follow
    // the mirroring that the root sets from Tr.rightToLeft.
    QGuiApplication::setLayoutDirection(isRightToLeft(code) ? Qt::RightToLeft : Qt::LeftToRight);
    Tr::instance().setLanguage(code);
    tillfonts::use(code);
    return code;
}

std::optional<QString> MyApp::start(QQmlEngine& engine, QQuickWindow& window, const QString& dataDir)
{
    registerQmlModules();
    // The style can be set only before the first control loads; a second start in the same process
    // keeps the one already in use.
    if (QQuickStyle::name() != QLatin1String("Material"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    // Our QML modules are built in as resources under qrc:/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    addFonts();
    applyLocale();
    if (!Tr::instance().loaded())
        qCWarning(lcApp) << "No translations for" << Tr::instance().locale() << "- texts stay empty";
    usePictureCache(engine, dataDir);

    // The host names its window; only a window without a name gets ours.
    if (window.title().isEmpty())
        window.setTitle(QString::fromLatin1(kTitle));
    window.setColor(Qt::white);

    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kRootQml)));
    QObject* object = component.beginCreate(engine.rootContext());
    auto* root = qobject_cast<QQuickItem*>(object);
    if (!root) {
        delete object;
        return QStringLiteral("The root of the interface cannot be built: %1").arg(component.errorString());
    }
    root->setParent(window.contentItem());
    root->setParentItem(window.contentItem());
    component.completeCreate();

    if (!Navigator::instance().showFirstPage())
        qCWarning(lcApp) << "No first screen is built in; the window stays blank";
    return std::nullopt;
}
