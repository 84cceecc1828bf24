#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include "bench_support.h"
#include "catalogue.h"
#include "networking/custom_dio.h"
#include "my_app.h"
#include "screens/home/home_state.h"
#include "screens/home/product_list_model.h"
#include "screens/login/login_key.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/search_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "storage/database/product_search.h"
#include "storage/database/sqlite_connection.h"
#include "utils/app_settings.h"

// The selling screens under a large catalogue, each figure next to a baseline doing the same work
// without the till around it: the download against a bare keep-alive client fetching the same pages
// from the demo back office in its own process, the search and the scan against the same statements
// run directly on the file. The till side waits in a sleeping event loop, as the till does.
namespace {

constexpr const char* kCredential = "YmVuY2gtY3JlZGVudGlhbA==";

struct Sizes {
    std::int64_t products = 0;
    std::int64_t customers = 0;
};

// Sleeps in the event loop until `done` holds; it is checked whenever `sender` emits `signal`.
template <class Sender, class Signal, class Done> void sleepUntil(Sender* sender, Signal signal, Done done)
{
    if (done())
        return;
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    loop.exec();
}

template <class T> T waitFor(QFuture<T> future)
{
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

QString ms(double value)
{
    return QStringLiteral("%1 ms").arg(value, 0, 'f', value < 10 ? 2 : 1);
}

void reportPair(const char* what, double till, double baseline, const char* unit = "ms")
{
    const auto text = [unit](double value) {
        return QString::fromLatin1(unit) == QLatin1String("ms")
                   ? ms(value)
                   : QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(unit);
    };
    bench::report(what, QStringLiteral("till %1 | baseline %2 | ratio %3")
                            .arg(text(till), text(baseline))
                            .arg(baseline > 0 ? till / baseline : 0, 0, 'f', 2));
}

// The demo back office in a process of its own, on loopback.
class DemoProcess {
public:
    explicit DemoProcess(const Sizes& sizes)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("POS_API_CREDENTIAL"), QString::fromLatin1(kCredential));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(POS_DEMO_SERVER),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet"),
                         QStringLiteral("--products"), QString::number(sizes.products),
                         QStringLiteral("--customers"), QString::number(sizes.customers)});
        if (!m_process.waitForReadyRead(20000))
            qFatal("the demo back office did not start");
        const QByteArray line = m_process.readLine().trimmed();
        m_url = QStringLiteral("http://") + QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1));
    }
    ~DemoProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString url() const { return m_url; }

private:
    QProcess m_process;
    QString m_url;
};

// The pages the till asks for with `total` records: offsets 0, 20, ... up to the first at or past
// the total (the stop rule).
std::int64_t lastOffset(std::int64_t total)
{
    return (total + 19) / 20 * 20;
}

// One keep-alive connection asking for the pages of `path` one after the other, reading each body
// whole and nothing more.
class BareChain : public QObject {
public:
    BareChain(QNetworkAccessManager& network, QString url, std::int64_t total, HeaderList headers,
              std::function<void()> finished)
        : m_network(network)
        , m_url(std::move(url))
        , m_last(lastOffset(total))
        , m_headers(std::move(headers))
        , m_finished(std::move(finished))
    {
    }
    void start()
    {
        m_clock.start();
        next();
    }
    bool done() const { return m_done; }
    double elapsedMs() const { return m_elapsed; }

private:
    void next()
    {
        QUrl url(m_url);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("config_id"), QStringLiteral("1"));
        query.addQueryItem(QStringLiteral("offset"), QString::number(m_offset));
        query.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
        url.setQuery(query);
        QNetworkRequest request(url);
        for (const auto& [name, value] : m_headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = m_network.get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError || body.isEmpty())
                qFatal("the bare client's page failed: %s", qPrintable(reply->errorString()));
            if (m_offset >= m_last) {
                m_elapsed = bench::msSince(m_clock);
                m_done = true;
                m_finished();
                return;
            }
            m_offset += 20;
            next();
        });
    }

    QNetworkAccessManager& m_network;
    QString m_url;
    std::int64_t m_last;
    HeaderList m_headers;
    std::function<void()> m_finished;
    std::int64_t m_offset = 0;
    QElapsedTimer m_clock;
    double m_elapsed = 0;
    bool m_done = false;
};

// The product pages, with the customer pages alongside as the till fetches them.
double bareDownloadMs(const QString& url, const Sizes& sizes, const QByteArray& loginKey)
{
    const HeaderList headers =
        CustomDio::defaultHeaders(QString::fromLatin1(kCredential), QString::fromLatin1(loginKey));
    QNetworkAccessManager network;
    QEventLoop loop;
    std::unique_ptr<BareChain> products;
    std::unique_ptr<BareChain> customers;
    const auto finished = [&] {
        if (products->done() && customers->done())
            loop.quit();
    };
    products = std::make_unique<BareChain>(network, url + QStringLiteral("/kestrun/pos/products"),
                                           sizes.products, headers, finished);
    customers = std::make_unique<BareChain>(network, url + QStringLiteral("/kestrun/pos/customers"),
                                            sizes.customers, headers, finished);
    products->start();
    customers->start();
    loop.exec();
    return products->elapsedMs();
}

MySharedPref signedIn(const QString& serverUrl, const QString& dataDir)
{
    AppSettings settings;
    settings.serverUrl = serverUrl;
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
    return prefs;
}

// The Home tab's state, grid model included, from an empty table to the last page shown.
double tillDownloadMs(const QString& url, const QString& dataDir)
{
    MySharedPref prefs = signedIn(url, dataDir);
    MyDatabase database(dataDir);
    CategoryProvider categories(database);
    waitFor(database.database());
    QElapsedTimer timer;
    timer.start();
    HomeState home(std::make_unique<HomeBloc>(prefs, database), categories);
    sleepUntil(&home, &HomeState::changed, [&] {
        const auto& latest = home.bloc().latest();
        return latest.status == Status::COMPLETED && latest.isLoading.value_or(false);
    });
    sleepUntil(home.products(), &CatalogueGridModel::countChanged,
               [&] { return home.products()->count() == home.bloc().received(); });
    const double elapsed = bench::msSince(timer);
    home.bloc().stopDownloads();
    if (home.products()->count() == 0)
        qFatal("the till showed no products");
    return elapsed;
}

void catalogueDownload(const QString& dataDir, const Sizes& sizes)
{
    DemoProcess server(sizes);
    const QString label = QStringLiteral("download of %1 products (%2 customers alongside)")
                              .arg(sizes.products)
                              .arg(sizes.customers);
    bench::report(qPrintable(label), QString());
    const QByteArray loginKey = makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")).toLatin1();
    // Alternated, so neither side has the warmer server; the best of three, since on a shared machine
    // one round of either side can take half as long again as the next. A large catalogue once.
    const int rounds = sizes.products > 200000 ? 1 : 3;
    std::vector<double> till;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(bareDownloadMs(server.url(), sizes, loginKey));
        QTemporaryDir folder(dataDir + QStringLiteral("/download-XXXXXX"));
        till.push_back(tillDownloadMs(server.url(), folder.path()));
    }
    reportPair("  all pages shown (best round)", *std::min_element(till.begin(), till.end()) / 1000.0,
               *std::min_element(bare.begin(), bare.end()) / 1000.0, "s");
}

// The demo back office's catalogue, stored the way the download stores it (pages in transactions,
// indexed as they go), in larger pages.
void storeCatalogue(MyDatabase& database, std::int64_t count)
{
    const demo::Catalogue catalogue(count);
    QElapsedTimer timer;
    timer.start();
    constexpr std::int64_t kChunk = 20000;
    for (std::int64_t first = 0; first < count; first += kChunk) {
        std::vector<Product> products;
        for (std::int64_t index = first; index < std::min(count, first + kChunk); ++index)
            products.push_back(Product::fromJson(catalogue.product(index)));
        waitFor(database.insertProducts(products));
    }
    bench::report(qPrintable(QStringLiteral("storing %1 products with their index").arg(count)),
                  QStringLiteral("%1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

const std::vector<QString>& typedWords()
{
    static const std::vector<QString> words = {
        QStringLiteral("Zesty Ginger Ale 1"), QStringLiteral("PRD-0421"),  QStringLiteral("Smoked Salmon 9"),
        QStringLiteral("2000000045"),         QStringLiteral("chocolate"), QStringLiteral("oat m")};
    return words;
}

// Keystrokes the words above never type: common trigrams whose text is never in that order, texts
// found nowhere, and one or two characters of a barcode's digits (no barcode holds a dash).
const std::vector<QString>& adversarialWords()
{
    static const std::vector<QString> words = {
        QStringLiteral("Honey Hon"),       QStringLiteral("ale gi"), QStringLiteral("Street Harbour"),
        QStringLiteral("Quinoa crackers"), QStringLiteral("-9"),     QStringLiteral("-1"),
        QStringLiteral("99999999999")};
    return words;
}

productSearch::Field fieldOf(const QString& text)
{
    return SearchProvider::isNumeric(text) ? productSearch::Field::Barcode : productSearch::Field::NameOrCode;
}

// Each keystroke's query issued and its results published, next to the same page statement run on
// a connection of its own; the two alternate keystroke by keystroke. Every prefix of every word is a
// keystroke.
struct Keystrokes {
    std::vector<double> till;
    std::vector<double> plain;
};

void typeEachPrefix(SearchProvider& search, Connection& direct, const std::vector<QString>& words,
                    Keystrokes& into)
{
    for (const QString& word : words) {
        for (qsizetype length = 1; length <= word.size(); ++length) {
            const QString text = word.left(length);
            if (!SearchProvider::isMixed(text))
                continue;
            bool published = false;
            const auto told = QObject::connect(&search, &SearchProvider::changed, [&] { published = true; });
            QElapsedTimer timer;
            timer.start();
            search.queryProductFromDatabase(text);
            sleepUntil(&search, &SearchProvider::changed, [&] { return published; });
            into.till.push_back(bench::msSince(timer));
            QObject::disconnect(told);

            timer.restart();
            const auto rows = productSearch::page(direct, fieldOf(text), text.toStdString(), 0,
                                                  static_cast<int>(SearchProvider::kPageSize) + 1);
            into.plain.push_back(bench::msSince(timer));
            if (qEnvironmentVariableIsSet("POS_BENCH_EACH_KEY"))
                std::printf("%-20s %8.2f %8.2f\n", qPrintable(text), into.till.back(), into.plain.back());
        }
    }
}

void reportKeystrokes(const QString& what, const Keystrokes& keys)
{
    for (const auto& [name, fraction] : std::vector<std::pair<QString, double>>{
             {QStringLiteral("median"), 0.5}, {QStringLiteral("p95"), 0.95}, {QStringLiteral("worst"), 1.0}})
        reportPair(qPrintable(QStringLiteral("%1: %2 (%3 keys)").arg(what, name).arg(keys.till.size())),
                   bench::percentile(keys.till, fraction), bench::percentile(keys.plain, fraction));
}

void searchPerKeystroke(MyDatabase& database, std::int64_t count)
{
    SearchProvider search(database);
    Connection direct(database.filePath().toStdString());
    Keystrokes words;
    Keystrokes adversarial;
    for (int round = 0; round < 3; ++round) {
        typeEachPrefix(search, direct, typedWords(), words);
        typeEachPrefix(search, direct, adversarialWords(), adversarial);
    }
    Keystrokes all = words;
    all.till.insert(all.till.end(), adversarial.till.begin(), adversarial.till.end());
    all.plain.insert(all.plain.end(), adversarial.plain.begin(), adversarial.plain.end());
    const QString size = QString::number(count);
    reportKeystrokes(QStringLiteral("search per keystroke, %1 products, every key").arg(size), all);
    reportKeystrokes(QStringLiteral("search per keystroke, %1 products, adversarial keys").arg(size),
                     adversarial);
}

// Typing at 8 keys a second: from the last key of a word to its results published. The queries of
// the keys before it are dropped when a newer key overtakes them.
void typing(MyDatabase& database)
{
    SearchProvider search(database);
    std::vector<double> lastKey;
    for (int round = 0; round < 3; ++round) {
        for (const QString& word : typedWords()) {
            QEventLoop loop;
            QElapsedTimer sinceLast;
            qsizetype typed = 0;
            QTimer keys;
            keys.setInterval(125);
            QObject::connect(&keys, &QTimer::timeout, &loop, [&] {
                search.queryProductFromDatabase(word.left(++typed));
                if (typed == word.size()) {
                    keys.stop();
                    sinceLast.start();
                }
            });
            const auto told = QObject::connect(&search, &SearchProvider::changed, &loop, [&] {
                if (typed == word.size())
                    loop.quit();
            });
            keys.start();
            loop.exec();
            lastKey.push_back(bench::msSince(sinceLast));
            QObject::disconnect(told);
        }
    }
    bench::report("typing at 8 keys a second: last key to its results",
                  QStringLiteral("median %1 | p95 %2 | worst %3 (%4 words)")
                      .arg(ms(bench::percentile(lastKey, 0.5)), ms(bench::percentile(lastKey, 0.95)),
                           ms(bench::percentile(lastKey, 1.0)))
                      .arg(lastKey.size()));
}

// The scan: the product with the barcode, through the store, next to the same statement run directly.
void scan(MyDatabase& database, std::int64_t count)
{
    const demo::Catalogue catalogue(count);
    Connection direct(database.filePath().toStdString());
    Statement byBarcode(direct.handle(), "SELECT * FROM products WHERE barcode = ?");
    std::vector<double> till;
    std::vector<double> plain;
    for (std::int64_t n = 0; n < 200; ++n) {
        const std::int64_t index = (n * 7919 * 13) % count;
        const json::Json product = catalogue.product(index);
        if (!product["barcode"].is_string())
            continue;
        const std::string barcode = product["barcode"].get<std::string>();
        QElapsedTimer timer;
        timer.start();
        waitFor(database.getProductFromBarcode(barcode));
        till.push_back(bench::msSince(timer));
        timer.restart();
        byBarcode.reset();
        sqlite3_bind_text(byBarcode.handle(), 1, barcode.c_str(), -1, SQLITE_TRANSIENT);
        while (byBarcode.step()) {
        }
        plain.push_back(bench::msSince(timer));
    }
    reportPair("barcode scan: p95", bench::percentile(till, 0.95), bench::percentile(plain, 0.95));
}

void tapToCart(MyDatabase& database)
{
    CartCountNotifier cart(database);
    sleepUntil(&cart, &CartCountNotifier::changed, [&] { return cart.loaded(); });
    const demo::Catalogue catalogue(200);
    std::vector<ProductRef> tiles;
    for (std::int64_t index = 0; index < 200; ++index)
        tiles.push_back(std::make_shared<Product>(Product::fromJson(catalogue.product(index))));
    for (const ProductRef& tile : tiles)
        cart.addToCart(tile, false);

    std::vector<double> samples;
    for (int tap = 0; tap < 2000; ++tap) {
        QElapsedTimer timer;
        timer.start();
        cart.addToCart(tiles[static_cast<std::size_t>(tap * 37 % 200)], false);
        samples.push_back(bench::msSince(timer));
    }
    waitFor(database.getCartProducts()); // lets the table writes finish before the store closes
    bench::report("tap to updated cart, 200 lines: median / p95",
                  QStringLiteral("%1 / %2").arg(ms(bench::percentile(samples, 0.5)),
                                                ms(bench::percentile(samples, 0.95))));
}

// Takes `file` out of the page cache, as after a restart of the machine (written back first: dirty
// pages would stay).
void dropFromCache(const QString& file)
{
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (descriptor < 0)
        qFatal("cannot open %s", qPrintable(file));
    ::fdatasync(descriptor);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descriptor);
}

// What a start after a run that did not close the store adds: the whole file's check, out of cache.
double integrityCheckMs(const QString& file)
{
    dropFromCache(file);
    QElapsedTimer timer;
    timer.start();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(raw, "PRAGMA quick_check(1)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return bench::msSince(timer);
}

// The selling screen's grid opened over the stored catalogue (no server: the units request fails
// and the stored products are shown) with the till's own tile, then moved to 200 places from top to
// bottom; each figure runs until the tiles of that place show their products.
void openGrid(MyDatabase& database, const QString& dataDir, std::int64_t count)
{
    const double before = bench::statusMiB("VmRSS");
    MyApp::registerQmlModules();
    MySharedPref prefs = signedIn(QStringLiteral("http://127.0.0.1:9"), dataDir);
    CategoryProvider categories(database);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import VeltPos.Screens
        GridView {
            width: 711; height: 740
            cellWidth: width / 3; cellHeight: cellWidth / (1 - 90 / 1280)
            delegate: ProductLayout {
                width: 237; height: 255
            }
        })",
                      QUrl());
    QQuickWindow window;
    window.resize(711, 740);

    // The store is opened at the splash, before any screen; the file is out of cache, as at the first
    // start of the day.
    dropFromCache(database.filePath());
    QElapsedTimer timer;
    timer.start();
    waitFor(database.database());
    const double storeOpened = bench::msSince(timer);
    timer.restart();
    HomeState home(std::make_unique<HomeBloc>(prefs, database), categories);
    CatalogueGridModel* tiles = home.products();
    std::unique_ptr<QObject> grid(component.create());
    if (!grid)
        qFatal("grid: %s", qPrintable(component.errorString()));
    auto* item = qobject_cast<QQuickItem*>(grid.get());
    item->setProperty("model", QVariant::fromValue(tiles));
    item->setParentItem(window.contentItem());
    window.show();
    // Shown once the first tile has its product.
    const auto firstTileShown = [&](int row) { return tiles->productAt(row) != nullptr; };
    sleepUntil(tiles, &CatalogueGridModel::countChanged, [&] { return tiles->count() > 0; });
    tiles->data(tiles->index(0), ProductListModel::DisplayNameRole);
    sleepUntil(tiles, &CatalogueGridModel::pageRead, [&] { return firstTileShown(0); });
    window.grabWindow();
    const double open = bench::msSince(timer);
    home.bloc().stopDownloads();

    std::vector<double> moves;
    const double contentHeight = item->property("contentHeight").toDouble();
    for (double y = 0; y < contentHeight; y += contentHeight / 200) {
        timer.restart();
        item->setProperty("contentY", y);
        window.grabWindow();
        // The tile at the top left of the place, in content coordinates.
        int first = -1;
        QMetaObject::invokeMethod(item, "indexAt", Q_RETURN_ARG(int, first), Q_ARG(qreal, 10.0),
                                  Q_ARG(qreal, y + 10.0));
        sleepUntil(tiles, &CatalogueGridModel::pageRead, [&] { return first < 0 || firstTileShown(first); });
        window.grabWindow();
        moves.push_back(bench::msSince(timer));
    }
    const QString size = QString::number(count);
    bench::report(qPrintable(QStringLiteral("store of %1 products opened, out of cache (splash)").arg(size)),
                  ms(storeOpened));
    bench::report(qPrintable(QStringLiteral("selling screen over %1 stored products: open").arg(size)),
                  ms(open));
    bench::report("splash and \"Resume\" to the first tile, out of cache", ms(storeOpened + open));
    bench::report("  a whole-file check, out of cache (unclean exit)",
                  ms(integrityCheckMs(database.filePath())));
    bench::report(qPrintable(QStringLiteral("moving the grid to a new place, median / p95 / worst")),
                  QStringLiteral("%1 / %2 / %3")
                      .arg(ms(bench::percentile(moves, 0.5)), ms(bench::percentile(moves, 0.95)),
                           ms(*std::max_element(moves.begin(), moves.end()))));
    bench::report(qPrintable(QStringLiteral("selling screen over %1 stored products: memory").arg(size)),
                  QStringLiteral("peak %1 MiB (%2 MiB before opening, %3 tiles)")
                      .arg(bench::statusMiB("VmHWM"), 0, 'f', 0)
                      .arg(before, 0, 'f', 0)
                      .arg(tiles->count()));
}

} // namespace

// `bench_selling` runs every section with its default sizes, each in a process of its own so that
// the memory figures of one are not the leftovers of another; `bench_selling <section> [--products N]
// [--customers N]` runs one. Sections: download, search (with typing and the scan), cart, grid.
int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("section"), QStringLiteral("download, search, cart or grid"));
    parser.addOption(
        {QStringLiteral("products"), QStringLiteral("Products in the catalogue."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("customers"), QStringLiteral("Customers to download."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Data folder (default: a temporary one)."),
                      QStringLiteral("PATH")});
    parser.process(application);
    const QString section = parser.positionalArguments().value(0);
    if (section.isEmpty()) {
        int failed = 0;
        for (const char* each : {"download", "search", "cart", "grid"})
            failed |= QProcess::execute(QCoreApplication::applicationFilePath(), {QString::fromLatin1(each)});
        return failed;
    }
    Sizes sizes;
    sizes.products = parser.value(QStringLiteral("products")).toLongLong();
    sizes.customers = parser.value(QStringLiteral("customers")).toLongLong();
    if (!parser.isSet(QStringLiteral("products")))
        sizes.products = section == QLatin1String("download") ? 50000 : 100000;
    if (!parser.isSet(QStringLiteral("customers")))
        sizes.customers = 100000;

    QTemporaryDir temporary;
    const QString folder =
        parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : temporary.path();
    if (section == QLatin1String("download")) {
        catalogueDownload(folder, sizes);
        return 0;
    }
    if (section == QLatin1String("grid")) {
        // Stored by another process, so that the peak memory is the screen's alone.
        QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("store"), QStringLiteral("--products"),
                           QString::number(sizes.products), QStringLiteral("--folder"), folder});
        MyDatabase database(folder);
        openGrid(database, folder, sizes.products);
        return 0;
    }
    MyDatabase database(folder);
    if (section == QLatin1String("cart")) {
        tapToCart(database);
        return 0;
    }
    storeCatalogue(database, sizes.products);
    if (section == QLatin1String("search")) {
        searchPerKeystroke(database, sizes.products);
        typing(database);
        scan(database, sizes.products);
    }
    return 0;
}
