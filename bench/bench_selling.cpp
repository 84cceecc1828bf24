#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include "bench_support.h"
#include "catalogue.h"
#include "demo_server.h"
#include "screens/home/home_bloc.h"
#include "screens/home/product_list_model.h"
#include "screens/login/login_key.h"
#include "state/cart_count_notifier.h"
#include "state/search_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

// The selling screens under a large catalogue: the catalogue download, per-keystroke search next to
// the same query run directly on the file, tap to updated cart with a long cart, and memory of the
// product grid.
namespace {

constexpr const char* kCredential = "YmVuY2gtY3JlZGVudGlhbA==";

// Runs the event loop until `done` holds.
template <class Done> void spinUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void catalogueDownload(const QString& dataDir)
{
    demo::DemoOptions options;
    options.apiCredential = kCredential;
    options.productCount = 50000;
    options.customerCount = 100000;
    demo::DemoServer server(options);
    if (!server.listen(0)) {
        bench::report("catalogue download", QStringLiteral("demo server: ") + server.errorString());
        return;
    }
    AppSettings settings;
    settings.serverUrl = server.baseUrl();
    settings.apiCredential = QString::fromLatin1(kCredential);
    settings.dataDir = dataDir;
    AppSettings::setCurrent(settings);
    MySharedPref prefs;
    QCoro::waitFor(prefs.load());
    prefs.setLoginKey(makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")));
    POSConfig shop;
    shop.id = 1;
    shop.name = "Harbour Street";
    prefs.saveShopNameAndId(shop);

    MyDatabase database(dataDir);
    ProductListModel grid;
    QElapsedTimer timer;
    timer.start();
    double firstPage = -1;
    HomeBloc bloc(prefs, database);
    QObject::connect(&bloc, &HomeBloc::changed, &grid, [&] {
        const Response<HomeBloc::Products>& latest = bloc.latest();
        if (latest.status != Status::COMPLETED || !latest.data)
            return;
        grid.setProducts(*latest.data);
        if (firstPage < 0)
            firstPage = bench::msSince(timer);
    });
    spinUntil([&] {
        const auto& latest = bloc.latest();
        return latest.status == Status::COMPLETED && latest.isLoading.value_or(false);
    });
    const double all = bench::msSince(timer);
    bloc.stopDownloads();
    bench::report("catalogue download of 50 000 products: first page shown",
                  QStringLiteral("%1 ms").arg(firstPage, 0, 'f', 0));
    bench::report("catalogue download of 50 000 products: all shown",
                  QStringLiteral("%1 s (%2 tiles in the grid model)").arg(all / 1000.0, 0, 'f', 1).arg(grid.count()));
}

std::vector<Product> generatedProducts(std::int64_t count)
{
    const demo::Catalogue catalogue(count);
    std::vector<Product> products;
    products.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index)
        products.push_back(Product::fromJson(catalogue.product(index)));
    return products;
}

template <class T> T wait(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// The same statement the till runs, stepped to the end with every column read, on its own connection.
double directQueryMs(sqlite3* db, const char* where, const std::string& pattern, int binds)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT * FROM products WHERE ") + where;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    for (int i = 1; i <= binds; ++i)
        sqlite3_bind_text(statement, i, pattern.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            bytes += text ? static_cast<std::size_t>(sqlite3_column_bytes(statement, column)) : 0;
        }
    }
    sqlite3_finalize(statement);
    Q_UNUSED(bytes);
    return bench::msSince(timer);
}

void searchLatency(MyDatabase& database)
{
    const std::vector<QString> typed = {
        QStringLiteral("Zesty Ginger Ale 1"), QStringLiteral("PRD-0421"), QStringLiteral("Smoked Salmon 9"),
        QStringLiteral("2000000045"),         QStringLiteral("chocolate")};
    SearchProvider search(database);
    sqlite3* direct = nullptr;
    sqlite3_open_v2(database.filePath().toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr);

    std::vector<double> till;
    std::vector<double> plain;
    for (int round = 0; round < 3; ++round) {
        for (const QString& word : typed) {
            for (qsizetype length = 1; length <= word.size(); ++length) {
                const std::string text = word.left(length).toStdString();
                const bool digits = word.at(0).isDigit();
                bool published = false;
                const QMetaObject::Connection told =
                    QObject::connect(&search, &SearchProvider::changed, [&] { published = true; });
                QElapsedTimer timer;
                timer.start();
                search.queryProductFromDatabase(QString::fromStdString(text));
                spinUntil([&] { return published; });
                till.push_back(bench::msSince(timer));
                QObject::disconnect(told);
                plain.push_back(digits ? directQueryMs(direct, "barcode LIKE ?", "%" + text + "%", 1)
                                       : directQueryMs(direct, "display_name LIKE ? OR default_code LIKE ?",
                                                       "%" + text + "%", 2));
            }
        }
    }
    sqlite3_close(direct);
    const double tillP95 = bench::percentile(till, 0.95);
    const double plainP95 = bench::percentile(plain, 0.95);
    bench::report("search per keystroke, till: median / p95",
                  QStringLiteral("%1 ms / %2 ms (%3 keystrokes)")
                      .arg(bench::percentile(till, 0.5), 0, 'f', 2)
                      .arg(tillP95, 0, 'f', 2)
                      .arg(till.size()));
    bench::report("search per keystroke, direct query: median / p95",
                  QStringLiteral("%1 ms / %2 ms")
                      .arg(bench::percentile(plain, 0.5), 0, 'f', 2)
                      .arg(plainP95, 0, 'f', 2));
    bench::report("search p95 ratio till / direct", QString::number(tillP95 / plainP95, 'f', 2));

    // Scrolling through the matches of a first digit: each further page read by id.
    bool published = false;
    QObject::connect(&search, &SearchProvider::changed, [&] { published = true; });
    search.queryProductFromDatabase(QStringLiteral("2"));
    spinUntil([&] { return published; });
    std::vector<double> pages;
    int appended = 0;
    QObject::connect(&search, &SearchProvider::appended, [&] { ++appended; });
    for (int page = 1; page <= 50 && search.hasMore(); ++page) {
        QElapsedTimer timer;
        timer.start();
        search.loadMore();
        spinUntil([&] { return appended == page; });
        pages.push_back(bench::msSince(timer));
    }
    bench::report("search, next page of results: median / p95",
                  QStringLiteral("%1 ms / %2 ms (%3 pages of %4)")
                      .arg(bench::percentile(pages, 0.5), 0, 'f', 2)
                      .arg(bench::percentile(pages, 0.95), 0, 'f', 2)
                      .arg(pages.size())
                      .arg(SearchProvider::kPageSize));
}

void tapToCart(MyDatabase& database)
{
    CartCountNotifier cart(database);
    while (!cart.loaded())
        QCoreApplication::processEvents();
    std::vector<ProductRef> tiles;
    for (Product& product : generatedProducts(200))
        tiles.push_back(std::make_shared<Product>(std::move(product)));
    for (const ProductRef& tile : tiles)
        cart.addToCart(tile, false);

    std::vector<double> samples;
    for (int tap = 0; tap < 2000; ++tap) {
        QElapsedTimer timer;
        timer.start();
        cart.addToCart(tiles[static_cast<std::size_t>(tap * 37 % 200)], false);
        samples.push_back(bench::msSince(timer));
    }
    wait(database.getCartProducts()); // lets the table writes finish before the store closes
    bench::report("tap to updated cart, 200 lines: median / p95",
                  QStringLiteral("%1 ms / %2 ms")
                      .arg(bench::percentile(samples, 0.5), 0, 'f', 3)
                      .arg(bench::percentile(samples, 0.95), 0, 'f', 3));
}

void gridMemory(std::int64_t count)
{
    const double before = bench::statusMiB("VmRSS");
    ProductListModel model;
    std::vector<ProductRef> records;
    for (Product& product : generatedProducts(count))
        records.push_back(std::make_shared<Product>(std::move(product)));
    model.setProducts(std::move(records));
    const double withRecords = bench::statusMiB("VmRSS");

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("products"), &model);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        GridView {
            property int alive: 0
            width: 711; height: 740
            cellWidth: width / 3; cellHeight: cellWidth / (1 - 90 / 1280)
            model: products
            delegate: Column {
                required property string displayName
                required property string priceText
                Component.onCompleted: GridView.view.alive++
                Component.onDestruction: GridView.view.alive--
                Rectangle { width: 200; height: 130; color: "#eee" }
                Text { text: displayName }
                Text { text: priceText; font.bold: true }
            }
        })",
                      QUrl());
    QQuickWindow window;
    window.resize(711, 740);
    std::unique_ptr<QObject> grid(component.create());
    if (!grid) {
        bench::report("grid", component.errorString());
        return;
    }
    auto* item = qobject_cast<QQuickItem*>(grid.get());
    item->setParentItem(window.contentItem());
    window.show();
    QCoreApplication::processEvents();
    int mostAlive = 0;
    const double contentHeight = item->property("contentHeight").toDouble();
    for (double y = 0; y < contentHeight; y += contentHeight / 400) {
        item->setProperty("contentY", y);
        window.grabWindow();
        mostAlive = std::max(mostAlive, item->property("alive").toInt());
    }
    bench::report("grid of products: records in memory",
                  QStringLiteral("%1 MiB for %2 records").arg(withRecords - before, 0, 'f', 1).arg(count));
    bench::report("grid of products: peak resident memory",
                  QStringLiteral("%1 MiB (tiles alive at most: %2)")
                      .arg(bench::statusMiB("VmHWM"), 0, 'f', 1)
                      .arg(mostAlive));
}

} // namespace

// Each section runs in a process of its own, so the memory figures of one are not the leftovers of
// another: `bench_selling` runs them all, `bench_selling <section>` one of them.
int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString section = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (section.isEmpty()) {
        int failed = 0;
        for (const char* each : {"download", "search", "cart", "grid"}) {
            failed |= QProcess::execute(QCoreApplication::applicationFilePath(),
                                        {QString::fromLatin1(each)});
        }
        return failed;
    }

    QTemporaryDir folder;
    if (section == QLatin1String("download")) {
        catalogueDownload(folder.path());
    } else if (section == QLatin1String("grid")) {
        gridMemory(50000);
    } else {
        MyDatabase database(folder.path());
        std::vector<Product> products = generatedProducts(section == QLatin1String("search") ? 100000 : 0);
        QElapsedTimer timer;
        timer.start();
        wait(database.insertProducts(products));
        if (section == QLatin1String("search")) {
            bench::report("storing 100 000 products", QStringLiteral("%1 s").arg(timer.elapsed() / 1000.0));
            searchLatency(database);
        } else {
            tapToCart(database);
        }
    }
    return 0;
}
