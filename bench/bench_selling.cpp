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
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include "bench_support.h"
#include "catalogue.h"
#include "customWidgets/navigator.h"
#include "my_app.h"
#include "networking/custom_dio.h"
#include "screens/common/background_work.h"
#include "screens/common/pages.h"
#include "screens/home/home_state.h"
#include "screens/home/page_list.h"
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
// without the till around it: the download with the real selling screen drawing against a bare
// keep-alive client fetching the same pages, as many at a time, from the demo back office in its own
// process; the search and the scan against the same statements run directly on the file. The till
// side waits in a sleeping event loop, as the till does.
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

// The pages of `path` over one manager's keep-alive connections, as many in flight as the till keeps
// (each reply read whole and nothing more), from the first page to the last.
class BareList : public QObject {
public:
    BareList(QNetworkAccessManager& network, QString url, std::int64_t total, HeaderList headers,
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
        for (std::size_t each = 0; each < pagelist::PagesAhead::kPagesAhead; ++each)
            askNext();
    }
    bool done() const { return m_done; }
    double elapsedMs() const { return m_elapsed; }

private:
    void askNext()
    {
        if (m_next > m_last)
            return;
        QUrl url(m_url);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("config_id"), QStringLiteral("1"));
        query.addQueryItem(QStringLiteral("offset"), QString::number(m_next));
        query.addQueryItem(QStringLiteral("limit"), QString::number(HomeBloc::kPageSize));
        url.setQuery(query);
        m_next += HomeBloc::kPageSize;
        QNetworkRequest request(url);
        for (const auto& [name, value] : m_headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = m_network.get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError || body.isEmpty())
                qFatal("the bare client's page failed: %s", qPrintable(reply->errorString()));
            m_received += HomeBloc::kPageSize;
            if (m_received > m_last) {
                m_elapsed = bench::msSince(m_clock);
                m_done = true;
                m_finished();
                return;
            }
            askNext();
        });
    }

    QNetworkAccessManager& m_network;
    QString m_url;
    std::int64_t m_last;
    HeaderList m_headers;
    std::function<void()> m_finished;
    std::int64_t m_next = 0;
    std::int64_t m_received = 0;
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
    std::unique_ptr<BareList> products;
    std::unique_ptr<BareList> customers;
    const auto finished = [&] {
        if (products->done() && customers->done())
            loop.quit();
    };
    products = std::make_unique<BareList>(network, url + QStringLiteral("/kestrun/pos/products"),
                                          sizes.products, headers, finished);
    customers = std::make_unique<BareList>(network, url + QStringLiteral("/kestrun/pos/customers"),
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

QString currentPageName()
{
    QQuickItem* page = Navigator::instance().currentItem();
    return page ? page->objectName() : QString();
}

// The till's own root in a window of 1280x720, signed in to the shop; each download opens the real
// selling screen (the dashboard, its Home tab and product grid bound to the page's HomeState) over an
// empty store. The window counts the frames it draws.
class TillScreen {
public:
    TillScreen(const QString& serverUrl, const QString& dataDir)
    {
        MySharedPref prefs = signedIn(serverUrl, dataDir);
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        m_window->resize(1280, 720);
        if (const auto failed = MyApp::start(*m_engine, *m_window, dataDir))
            qFatal("the till did not start: %s", qPrintable(*failed));
        m_window->show();
        // Drawn on the render thread with OpenGL.
        QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, [this] { ++m_frames; });
        if (!QTest::qWaitFor([] { return currentPageName() == QLatin1String("shopSelectionPage"); }, 30000))
            qFatal("the till stopped at \"%s\"", qPrintable(currentPageName()));
    }
    ~TillScreen() { BackgroundWork::settle(std::chrono::seconds(10)); }

    QString graphicsApi() const
    {
        switch (m_window->rendererInterface()->graphicsApi()) {
        case QSGRendererInterface::Software:
            return QStringLiteral("Qt's software renderer");
        case QSGRendererInterface::OpenGL:
            return QStringLiteral("OpenGL");
        default:
            return QStringLiteral("another graphics API");
        }
    }

    // From opening the selling screen over an empty store to the last page's rows in its grid; the
    // frames drawn meanwhile go to `frames`.
    double downloadMs(int& frames)
    {
        emptyStore();
        m_frames = 0;
        QElapsedTimer timer;
        timer.start();
        HomeState* home = openSellingScreen();
        sleepUntil(home, &HomeState::changed, [&] {
            const auto& latest = home->bloc().latest();
            return latest.status == Status::COMPLETED && latest.isLoading.value_or(false);
        });
        sleepUntil(home->products(), &CatalogueGridModel::countChanged,
                   [&] { return home->products()->count() == home->bloc().received(); });
        const double elapsed = bench::msSince(timer);
        frames = m_frames;
        home->bloc().stopDownloads();
        if (home->products()->count() == 0)
            qFatal("the till showed no products");
        // The page leaves for the shop's list, so that nothing of this round draws in the next.
        Navigator::instance().replace(Pages::ShopSelection);
        BackgroundWork::settle(std::chrono::seconds(30));
        return elapsed;
    }

    // The selling screen over the catalogue stored before, until its first tile has its product.
    void openStored()
    {
        HomeState* home = openSellingScreen();
        CatalogueGridModel* tiles = home->products();
        sleepUntil(tiles, &CatalogueGridModel::countChanged, [&] { return tiles->count() > 0; });
        tiles->data(tiles->index(0), ProductListModel::DisplayNameRole);
        sleepUntil(tiles, &CatalogueGridModel::pageRead, [&] { return tiles->productAt(0) != nullptr; });
        m_window->grabWindow();
        home->bloc().stopDownloads();
    }

private:
    // The dashboard in place of the shop list; its Home tab's state.
    static HomeState* openSellingScreen()
    {
        Navigator::instance().replace(Pages::Dashboard);
        QQuickItem* page = Navigator::instance().currentItem();
        auto* home = page ? page->findChild<HomeState*>() : nullptr;
        if (!home)
            qFatal("the selling screen has no Home tab");
        return home;
    }

    static void emptyStore()
    {
        MyDatabase& store = MyDatabase::db();
        waitFor(store.deleteProduct());
        waitFor(store.getCartProducts()); // the store's queue is empty: its file can be written
        Connection direct(store.filePath().toStdString());
        direct.exec("DELETE FROM customers");
    }

    // The window goes first: its items belong to the engine.
    std::unique_ptr<QQmlEngine> m_engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickWindow> m_window = std::make_unique<QQuickWindow>();
    std::atomic<int> m_frames = 0;
};

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Paired rounds, the order of the two sides alternating: the figure is the median of the rounds'
// ratios, beside each side's median; on a shared machine one round of either side can take half as
// long again as the next.
void catalogueDownload(const QString& dataDir, const Sizes& sizes, int rounds, const QString& renderer)
{
    DemoProcess server(sizes);
    const QByteArray loginKey = makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")).toLatin1();
    TillScreen till(server.url(), dataDir);
    bench::report(qPrintable(QStringLiteral("download of %1 products (%2 customers alongside)")
                                 .arg(sizes.products)
                                 .arg(sizes.customers)),
                  QStringLiteral("%1, selling screen 1280x720").arg(till.graphicsApi()));
    const double before = bench::statusMiB("VmRSS");
    const QString loadBefore = loadAverage();
    std::vector<double> tills;
    std::vector<double> bares;
    std::vector<double> ratios;
    std::vector<double> framesPerSecond;
    double firstPeak = 0;
    for (int round = 0; round < rounds; ++round) {
        double tillMs = 0;
        double bareMs = 0;
        int frames = 0;
        if (round % 2 == 0) {
            bareMs = bareDownloadMs(server.url(), sizes, loginKey);
            tillMs = till.downloadMs(frames);
        } else {
            tillMs = till.downloadMs(frames);
            bareMs = bareDownloadMs(server.url(), sizes, loginKey);
        }
        // Later rounds keep some of what the earlier ones left: the first download is the till's own.
        if (round == 0)
            firstPeak = bench::statusMiB("VmHWM");
        tills.push_back(tillMs / 1000.0);
        bares.push_back(bareMs / 1000.0);
        ratios.push_back(tillMs / bareMs);
        framesPerSecond.push_back(frames * 1000.0 / tillMs);
        if (qEnvironmentVariableIsSet("POS_BENCH_EACH_ROUND"))
            std::printf("round %d: till %.2f s, baseline %.2f s, %d frames\n", round + 1, tillMs / 1000,
                        bareMs / 1000, frames);
    }
    bench::report(qPrintable(QStringLiteral("  all pages shown, median of %1 paired rounds").arg(rounds)),
                  QStringLiteral("till %1 s | baseline %2 s | ratio %3 (rounds %4 to %5)")
                      .arg(bench::percentile(tills, 0.5), 0, 'f', 2)
                      .arg(bench::percentile(bares, 0.5), 0, 'f', 2)
                      .arg(bench::percentile(ratios, 0.5), 0, 'f', 2)
                      .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                      .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2));
    bench::report("  frames drawn while downloading",
                  QStringLiteral("%1 per second (median; rounds %2 to %3)")
                      .arg(bench::percentile(framesPerSecond, 0.5), 0, 'f', 1)
                      .arg(*std::min_element(framesPerSecond.begin(), framesPerSecond.end()), 0, 'f', 1)
                      .arg(*std::max_element(framesPerSecond.begin(), framesPerSecond.end()), 0, 'f', 1));
    bench::report("  memory, the till's whole process",
                  QStringLiteral("peak %1 MiB in the first round, %2 MiB in all (%3 MiB before the first)")
                      .arg(firstPeak, 0, 'f', 0)
                      .arg(bench::statusMiB("VmHWM"), 0, 'f', 0)
                      .arg(before, 0, 'f', 0));
    bench::report("  load average (1, 5, 15 min) before / after",
                  loadBefore + QStringLiteral(" / ") + loadAverage());
    // The same screen over the catalogue the last round stored, in a process of its own.
    QProcess::execute(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("opened"), QStringLiteral("--renderer"), renderer,
                       QStringLiteral("--folder"), dataDir, QStringLiteral("--products"),
                       QString::number(sizes.products), QStringLiteral("--customers"),
                       QString::number(sizes.customers)});
}

// The memory of the selling screen opened over a stored catalogue, with the till as the download has it.
void storedOpened(const QString& dataDir, const Sizes& sizes)
{
    DemoProcess server(sizes);
    TillScreen till(server.url(), dataDir);
    const double before = bench::statusMiB("VmRSS");
    till.openStored();
    bench::report("  memory, the stored catalogue opened (another process)",
                  QStringLiteral("peak %1 MiB (%2 MiB with the till started, before opening)")
                      .arg(bench::statusMiB("VmHWM"), 0, 'f', 0)
                      .arg(before, 0, 'f', 0));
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

// The value of `--name value` in the arguments, before the application parses them.
QString argumentAfter(int argc, char** argv, const char* name)
{
    for (int at = 1; at + 1 < argc; ++at) {
        if (qstrcmp(argv[at], name) == 0)
            return QString::fromLocal8Bit(argv[at + 1]);
    }
    return {};
}

// The download runs once per renderer: "opengl", what the till gets from Qt on a machine with a
// display (Mesa's software OpenGL where there is no graphics card), or "software", Qt's software
// renderer. False when the renderer cannot run here.
bool chooseRenderer(const QString& section, const QString& renderer)
{
    const bool tillScreen = section == QLatin1String("download") || section == QLatin1String("opened");
    if (!tillScreen || renderer == QLatin1String("software")) {
        qputenv("QT_QUICK_BACKEND", "software");
        // The till's screen draws on the display when there is one, as the till does.
        const bool display = tillScreen && !qEnvironmentVariableIsEmpty("DISPLAY");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
        return true;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        bench::report("download, OpenGL renderer",
                      QStringLiteral("skipped: it needs an X server (run under xvfb-run -a)"));
        return false;
    }
    // The offscreen platform draws no OpenGL of its own: the till's platform, over the X server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_QUICK_BACKEND");
    return true;
}

void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("section"), QStringLiteral("download, search, cart or grid"));
    parser.addOption(
        {QStringLiteral("products"), QStringLiteral("Products in the catalogue."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("customers"), QStringLiteral("Customers to download."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Data folder (default: a temporary one)."),
                      QStringLiteral("PATH")});
    parser.addOption({QStringLiteral("renderer"),
                      QStringLiteral("The download's renderer: opengl or software."),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("rounds"), QStringLiteral("The download's paired rounds (3)."), QStringLiteral("N")});
}

// Runs each section, and the download with each renderer, in a process of its own.
int runEach(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(application);
    const QString section = parser.positionalArguments().value(0);
    const QStringList sections = section.isEmpty()
                                     ? QStringList{QStringLiteral("download"), QStringLiteral("search"),
                                                   QStringLiteral("cart"), QStringLiteral("grid")}
                                     : QStringList{section};
    const QStringList rest = QCoreApplication::arguments().mid(section.isEmpty() ? 1 : 2);
    int failed = 0;
    for (const QString& each : sections) {
        if (each != QLatin1String("download")) {
            failed |= QProcess::execute(QCoreApplication::applicationFilePath(), QStringList{each} + rest);
            continue;
        }
        for (const char* name : {"opengl", "software"})
            failed |= QProcess::execute(
                QCoreApplication::applicationFilePath(),
                QStringList{each, QStringLiteral("--renderer"), QString::fromLatin1(name)} + rest);
    }
    return failed;
}

} // namespace

// `bench_selling` runs every section with its default sizes, each in a process of its own so that
// the memory figures of one are not the leftovers of another; `bench_selling <section> [--products N]
// [--customers N]` runs one. Sections: download, search (with typing and the scan), cart, grid. The
// download runs once with each renderer unless `--renderer opengl|software` names one; `--rounds N`
// sets its paired rounds (3).
int main(int argc, char** argv)
{
    const QString section = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString renderer = argumentAfter(argc, argv, "--renderer");
    if (section.isEmpty() || section.startsWith(QLatin1Char('-')) ||
        (section == QLatin1String("download") && renderer.isEmpty()))
        return runEach(argc, argv);
    if (!chooseRenderer(section, renderer))
        return 0;
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(application);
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
        const int rounds =
            parser.isSet(QStringLiteral("rounds")) ? parser.value(QStringLiteral("rounds")).toInt() : 3;
        catalogueDownload(folder, sizes, rounds, renderer);
        return 0;
    }
    if (section == QLatin1String("opened")) {
        storedOpened(folder, sizes);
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
