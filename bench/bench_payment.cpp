/*
 * Times sales by driving the application's own pages from code. main() starts the server process,
 * then stores settings, login, shop, session and one payment method before MyApp::start() brings
 * up the pages in a single window. sell() works through the shared Navigator and cart: it opens
 * the payment page, fills in its PaymentState and stops the clock at a drawn frame of the
 * confirmation. The three runs share all of this and differ only in what answers at the server
 * address, so their order matters: the server is killed after the first.
 */
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <QCoroTask>

#include "bench_support.h"
#include "customWidgets/navigator.h"
#include "my_app.h"
#include "screens/login/login_key.h"
#include "screens/paymentSelection/payment_state.h"
#include "screens/paymentSelection/sale_recorder.h"
#include "state/cart_count_notifier.h"
#include "state/payment_provider.h"
#include "state/run_currency.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

// From "makePayment" to the confirmation on screen, through the real pages offscreen, against the demo
// back office in a process of its own on loopback, and with no back office at all.
namespace {

constexpr const char* kCredential = "YmOzF1gzG5JtHRTgaEusqW==";
constexpr int kSales = 40;

// Empty while no page is shown, which main() uses to tell when the first page is up.
QString currentPage()
{
    QQuickItem* page = Navigator::instance().currentItem();
    return page ? page->objectName() : QString();
}

void waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
{
    // A timeout ends the program, so a step that got stuck cannot pass as a slow sample.
    if (!QTest::qWaitFor(done, timeoutMs))
        qFatal("the till did not get there within %d ms", timeoutMs);
}

// Sleeps in the event loop, as the till does, until `page` is the current page and has been drawn.
void sleepUntilShown(QQuickWindow& window, const QString& page)
{
    QEventLoop loop;
    // Starts false and changes only with the signal, so the page must become current while the
    // loop below runs, not before this call.
    bool current = false;
    // The loop is the context object of both connections and of the timer. They end with it on
    // return, so no later page, frame or timeout reaches these local variables.
    QObject::connect(&Navigator::instance(), &Navigator::currentItemChanged, &loop,
                     [&] { current = currentPage() == page; });
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (current)
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, [&] { qFatal("no confirmation within 30 s"); });
    loop.exec();
}

// Five products, each added twice at 10 with tax, make 5 x 2 x 10 = 100, the amount that sell()
// types as cash.
void fillCart()
{
    CartCountNotifier& cart = CartCountNotifier::instance();
    for (int id = 1; id <= 5; ++id) {
        auto line = std::make_shared<Product>();
        line->id = id;
        line->display_name = "Item " + std::to_string(id);
        line->unit_price = "8";
        line->price_tax_inclusive = "10";
        cart.addToCart(line, false);
        cart.addToCart(line, false);
    }
    cart.setCustomer(Customer::fromJson({{"id", 5}, {"name", "Ada"}}));
}

// One sale per round: the payment page opened, Cash ticked and 100 typed, then timed from the press
// of "makePayment" to the confirmation being the page on screen.
std::vector<double> sell(QQuickWindow& window)
{
    std::vector<double> samples;
    for (int sale = 0; sale < kSales; ++sale) {
        fillCart();
        Navigator::instance().push(
            QUrl(QStringLiteral("qrc:/VeltPos/Screens/paymentSelection/PaymentSelectionPage.qml")));
        // The page must be current before its PaymentState is looked up, as the search starts from
        // the current item.
        waitFor([] { return currentPage() == QLatin1String("paymentSelectionPage"); });
        auto* state = Navigator::instance().currentItem()->findChild<PaymentState*>();
        waitFor([&] { return state->loaded(); });
        // Index 0 is Cash, the one method main() stores.
        state->toggleMethod(0);
        state->setAmount(0, QStringLiteral("100"));

        // Started once the form is filled, so opening the page and loading its methods are not
        // measured.
        QElapsedTimer timer;
        timer.start();
        state->makePayment();
        sleepUntilShown(window, QStringLiteral("orderConfirmPage"));
        samples.push_back(bench::msSince(timer));
        // Leaves the confirmation before the next sale; the sample is already taken, so closing it
        // is not timed.
        Navigator::instance().pop();
    }
    return samples;
}

void report(const char* what, const std::vector<double>& samples)
{
    bench::report(what, QStringLiteral("median %1 ms, p95 %2 ms (%3 sales)")
                            .arg(bench::percentile(samples, 0.5), 0, 'f', 1)
                            .arg(bench::percentile(samples, 0.95), 0, 'f', 1)
                            .arg(samples.size()));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QTemporaryDir dataDir;

    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The server gets the same credential that the till's settings carry below.
    environment.insert(QStringLiteral("POS_API_CREDENTIAL"), QString::fromLatin1(kCredential));
    server.setProcessEnvironment(environment);
    // Port 0 lets the system pick a free port, so the address has to be read from the server's
    // output.
    server.start(QStringLiteral(POS_DEMO_SERVER), {QStringLiteral("--port"), QStringLiteral("0")});
    if (!server.waitForReadyRead(10000)) {
        bench::report("payment", QStringLiteral("the demo back office did not start"));
        return 1;
    }
    const QByteArray line = server.readLine().trimmed();
    // Takes what follows the last space: a line ending in "host:4321" yields that part. With no
    // space at all, lastIndexOf() gives -1 and the whole line is used.
    const QString url = QStringLiteral("http://") + QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1));

    AppSettings settings;
    settings.serverUrl = url;
    settings.apiCredential = QString::fromLatin1(kCredential);
    settings.dataDir = dataDir.path();
    AppSettings::setCurrent(settings);
    MySharedPref prefs;
    // Loading is finished before the login, shop and session are written to the preferences.
    QCoro::waitFor(prefs.load());
    prefs.setLoginKey(makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")));
    POSConfig shop;
    shop.id = 1;
    prefs.saveShopNameAndId(shop);
    Session session;
    session.session_id = 7;
    session.login_number = 1;
    prefs.saveSession(session);
    MyDatabase::db().insertPayments({Payment::fromJson({{"id", 1}, {"name", "Cash"}, {"type", "cash"}})});

    auto engine = std::make_unique<QQmlEngine>();
    auto window = std::make_unique<QQuickWindow>();
    window->resize(1280, 720);
    if (MyApp::start(*engine, *window, dataDir.path()))
        return 1;
    window->show();
    waitFor([] { return !currentPage().isEmpty(); });
    RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
    // The cart finishes loading before sell() starts putting products into it.
    waitFor([] { return CartCountNotifier::instance().loaded(); });

    report("makePayment to confirmation, back office on loopback", sell(*window));
    server.kill();
    // Waits until the process has ended, so nothing listens on its port when the second run
    // starts.
    server.waitForFinished();
    report("makePayment to confirmation, back office down (refused)", sell(*window));

    // A back office that takes the connection and never answers: the wait is bounded.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    settings.serverUrl = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    AppSettings::setCurrent(settings);
    // The bound in the label is read from SaleRecorder, so it follows a change of the limit there.
    report(qPrintable(QStringLiteral("makePayment to confirmation, back office silent (bound %1 ms)")
                          .arg(SaleRecorder::uploadWait().count())),
           sell(*window));
    // The window goes first because it shows items that belong to the engine, and both go before
    // the application object.
    window.reset();
    engine.reset();
    return 0;
}
