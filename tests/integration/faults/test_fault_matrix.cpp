#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "customWidgets/message_bar.h"
#include "demo_server.h"
#include "networking/custom_dio.h"
#include "networking/http_timeouts.h"
#include "sample_customers.h"
#include "screens/balanceScreen/cash_close_data.h"
#include "screens/balanceScreen/closing_balance_state.h"
#include "screens/balanceScreen/opening_balance_state.h"
#include "screens/common/background_work.h"
#include "screens/common/failure_text.h"
#include "screens/customer/add_customer_state.h"
#include "screens/customer/edit_customer_state.h"
#include "screens/dashboard/selling_actions.h"
#include "screens/home/home_bloc.h"
#include "screens/login/login_key.h"
#include "screens/login/login_state.h"
#include "screens/paymentSelection/payment_block.h"
#include "screens/shopSelectionDashboard/shop_selection_state.h"
#include "screens/splash/splash_state.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/customer_text.h"
#include "state/order_uploader.h"
#include "state/payment_provider.h"
#include "state/user_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

using namespace std::chrono_literals;

namespace {

// What the cashier must get when an operation meets a fault.
enum class Outcome {
    Told,     // told in words, nothing stored changes, the request went out once
    Kept,     // the work is stored and waits for a later upload; the request went out once
    Retried,  // the till asked again by itself and got through; nothing stored is lost
    Quiet,    // a step in the background: nothing is told, nothing stored changes, asked once
    Proceeds, // the reply is an answer the flow goes on with
    Open,     // a fault of the till this table found, not mended yet: shown, not checked
};

constexpr const char* kFaults[] = {"no server", "reset",   "silence",    "500 page", "refused",
                                   "bare no",   "not JSON", "short body", "redirect"};
// The demo back office's fault modes, in the order of kFaults; "no server" has none.
constexpr const char* kModes[] = {"",        "reset", "silence",    "error_page", "refused",
                                  "refused_without_message", "html", "short_body", "redirect"};
constexpr int kFaultCount = 9;

constexpr auto T = Outcome::Told;
constexpr auto K = Outcome::Kept;
constexpr auto R = Outcome::Retried;
constexpr auto Q = Outcome::Quiet;
constexpr auto P = Outcome::Proceeds;
constexpr auto O = Outcome::Open;

struct Row {
    const char* operation;
    Outcome outcomes[kFaultCount];
};

// clang-format off
// The till's whole failure behaviour. A read whose connection is reset before any reply is sent once
// more by the network stack (a reset GET therefore gets through: R); a request that changes data is
// never sent twice by it. A refresh of the catalogue asks for the units first: without a server it
// stops there, before any product page, and the stored catalogue stays. A failed customer page ends
// the customer download until the Home tab opens again; the stored customers stay.
//                   no server  reset  silence  500 page  refused  bare no  not JSON  short body  redirect
const Row kMatrix[] = {
    {"splashData",       {T,        R,     T,       T,        T,       T,       T,        T,          T}},
    {"loginPage",        {T,        T,     T,       T,        T,       T,       T,        T,          T}},
    {"shopData",         {T,        R,     T,       T,        T,       T,       T,        T,          T}},
    {"shopSession",      {T,        R,     T,       T,        P,       P,       T,        T,          T}},
    {"payments",         {T,        R,     Q,       Q,        Q,       Q,       Q,        Q,          Q}},
    {"getPriceListData", {T,        R,     Q,       Q,        Q,       Q,       Q,        Q,          Q}},
    {"getCashOpen",      {T,        R,     T,       T,        P,       P,       T,        T,          T}},
    {"getCategories",    {T,        R,     T,       T,        P,       P,       T,        T,          T}},
    {"getProducts",      {Q,        R,     R,       R,        T,       T,       R,        R,          R}},
    {"getUOM",           {Q,        R,     Q,       Q,        Q,       Q,       Q,        Q,          Q}},
    {"getCustomers",     {Q,        R,     Q,       Q,        Q,       Q,       Q,        Q,          Q}},
    {"createCustomer",   {T,        T,     T,       T,        T,       T,       T,        T,          T}},
    {"editCustomer",     {T,        T,     T,       T,        T,       T,       T,        T,          T}},
    {"orderSync",        {K,        K,     K,       K,        K,       K,       K,        K,          K}},
    {"setCashOpen",      {T,        T,     T,       T,        T,       T,       T,        T,          T}},
    {"getCashClose",     {T,        R,     T,       T,        T,       T,       T,        T,          T}},
    {"setCashClose",     {T,        T,     T,       T,        T,       T,       T,        T,          T}},
};
// clang-format on

const char* letter(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Told: return "told";
    case Outcome::Kept: return "kept";
    case Outcome::Retried: return "retried";
    case Outcome::Quiet: return "quiet";
    case Outcome::Proceeds: return "proceeds";
    case Outcome::Open: return "OPEN";
    }
    return "?";
}

// What one run of an operation's caller left behind.
struct Seen {
    bool busy = false;  // a busy flag, progress indicator or spinner still on
    QString told;       // what the cashier reads: the message bar or the error panel
    QString lost;       // what stored data went missing, if any
    bool queued = false; // the work is stored for a later upload
};

constexpr std::int64_t kShop = 1;
const MoneyPlacement kDollar{QStringLiteral("$"), true};
const QString kServerWords = QStringLiteral("The back office refused the request (demo fault).");
// The error panel's heading, above the envelope's message (which a refusal may leave empty).
const QString kPanelHeading = QStringLiteral("error");

QString panel(bool error, const QString& message)
{
    return !error ? QString() : message.isEmpty() ? kPanelHeading : message;
}

template <class Item> int count(QFuture<std::vector<Item>> future)
{
    return int(future.result().size());
}

bool waitFor(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, 20000);
}

QString shown()
{
    return MessageBar::instance().shown() ? MessageBar::instance().text() : QString();
}

std::vector<Country> countries()
{
    Country belgium;
    belgium.id = 4;
    belgium.name = "Belgium";
    return {belgium};
}

void type(CustomerFormState& form)
{
    const customerform::Fields fields = sampleCustomerFields();
    for (int i = 0; i < customerform::FieldCount; ++i)
        form.setField(i, fields.texts[i]);
}

Seen pressSave(CustomerFormState& form)
{
    Seen seen;
    QSignalSpy replied(&form, &CustomerFormState::replied);
    if (form.save())
        replied.wait(20000);
    seen.busy = form.isLoading() || form.buttonText().isEmpty();
    seen.told = shown();
    if (form.fields() != sampleCustomerFields().texts)
        seen.lost = QStringLiteral("the typed fields");
    return seen;
}

Seen sendStatement(CashCountState& state, const std::function<void()>& send)
{
    send();
    waitFor([&] { return !state.busy(); });
    Seen seen;
    seen.busy = state.busy();
    seen.told = shown();
    return seen;
}

} // namespace

// Every server operation, started the way its screen starts it, against every fault the demo back
// office can inject: nothing crashes, nothing stays busy, the cashier is told in the till's own words,
// nothing stored is lost, and only the outcome's requests reach the back office.
class TestFaultMatrix : public QObject {
    Q_OBJECT

    QTemporaryDir m_dataDir;
    std::unique_ptr<demo::DemoServer> m_server;
    AppSettings m_settings;
    QStringList m_languageTexts;
    std::function<void()> m_arm;
    std::unique_ptr<CategoryProvider> m_prices;

    demo::DemoState& backOffice() { return m_server->state(); }

    // Every request the back office received since the cell was armed, as "GET /target".
    QStringList requestLines()
    {
        QStringList lines;
        const demo::Json log = backOffice().recorder.requestsJson();
        for (const auto& request : log["requests"])
            lines << QString::fromStdString(request["method"].get<std::string>() + " " +
                                            request["target"].get<std::string>());
        return lines;
    }

    // The demo back office's requests of one method and path.
    // How many times the first request to the path was sent: a download asks for later pages too,
    // which are other requests, not the faulted one sent again.

    int received(const QByteArray& method, const QString& path)
    {
        int n = 0;
        std::string first;
        const demo::Json log = backOffice().recorder.requestsJson();
        for (const auto& request : log["requests"]) {
            const std::string target = request["target"].get<std::string>();
            if (request["method"] != method.toStdString() || QString::fromStdString(target).section('?', 0, 0) != path)
                continue;
            if (first.empty())
                first = target;
            n += target == first ? 1 : 0;
        }
        return n;
    }

    // Words the cashier may read: the language file's texts (a text with a placeholder by its start),
    // the general failure text, and the back office's own words when it gave some.
    bool tillWords(const QString& text) const
    {
        if (text.isEmpty())
            return false;
        if (text == generalFailureText() || text == kPanelHeading || text.startsWith(kServerWords))
            return true;
        for (const QString& known : m_languageTexts) {
            const QString fixed = known.section(QLatin1Char('%'), 0, 0);
            if (text == known || (!fixed.isEmpty() && fixed != known && text.startsWith(fixed)))
                return true;
        }
        return false;
    }

    Seen splash()
    {
        const int countriesBefore = count(MyDatabase::db().getCountries());
        m_arm();
        SplashState state;
        waitFor([&] { return state.phase() != SplashState::Phase::Loading; });
        Seen seen;
        seen.busy = state.phase() == SplashState::Phase::Loading;
        seen.told = panel(state.phase() == SplashState::Phase::Error, state.errorMessage());
        if (count(MyDatabase::db().getCountries()) < countriesBefore)
            seen.lost = QStringLiteral("countries");
        return seen;
    }

    Seen login()
    {
        const QString key = makeLoginKey("demo", "demo");
        MySharedPref().setLoginKey(key);
        m_arm();
        LoginState state;
        state.setLoginName("demo");
        state.setPassword("demo");
        QSignalSpy replied(&state, &LoginState::replied);
        if (state.loginButtonPressed())
            replied.wait(20000);
        Seen seen;
        seen.busy = state.isLoading() || state.buttonLabel().isEmpty();
        seen.told = shown();
        if (MySharedPref().getLoginKey() != key)
            seen.lost = QStringLiteral("the login key");
        return seen;
    }

    Seen shopList()
    {
        m_arm();
        ShopSelectionState state;
        waitFor([&] { return state.phase() != ShopSelectionState::Phase::Loading; });
        Seen seen;
        seen.busy = state.phase() == ShopSelectionState::Phase::Loading;
        seen.told = panel(state.phase() == ShopSelectionState::Phase::Error, state.errorMessage());
        if (MySharedPref().getsAgentName().isEmpty())
            seen.lost = QStringLiteral("the agent");
        return seen;
    }

    // Opening shop 1 from the list: the session, cash-open and first category page are waited for,
    // payment methods, price lists and the later category pages follow in the background.
    Seen openShop()
    {
        ShopSelectionState state;
        if (!waitFor([&] { return state.phase() == ShopSelectionState::Phase::Completed; }))
            qFatal("the shop list did not arrive");
        MyDatabase& db = MyDatabase::db();
        const int cashiers = count(db.getUsers());
        const int categories = count(db.getCategories());
        const int methods = count(db.getPaymentMethods());
        const int prices = count(db.getPriceList());
        m_arm();
        QSignalSpy finished(&state, &ShopSelectionState::openingFinished);
        state.onResumeButtonClicked(0);
        finished.wait(20000);
        BackgroundWork::settle(20s);
        Seen seen;
        seen.busy = state.opening();
        seen.told = MessageBar::instance().kind() == MessageBar::Kind::Error ? shown() : QString();
        QStringList lost;
        if (count(db.getUsers()) < cashiers)
            lost << "cashiers";
        if (count(db.getCategories()) < categories)
            lost << "categories";
        if (count(db.getPaymentMethods()) < methods)
            lost << "payment methods";
        if (count(db.getPriceList()) < prices)
            lost << "price lists";
        seen.lost = lost.join(", ");
        return seen;
    }

    // The Home tab opening, which downloads the customers; or its sync button: units, then the
    // catalogue again.
    Seen home(bool customers)
    {
        MyDatabase& db = MyDatabase::db();
        const int products = count(db.getProducts());
        const int people = count(db.getCustomers());
        if (customers)
            m_arm();
        HomeBloc bloc(MySharedPref(), db, 10ms);
        QStringList failures;
        connect(&bloc, &HomeBloc::changed, this, [&] {
            if (bloc.latest().status == Status::ERROR)
                failures << bloc.latest().message;
        });
        waitFor([&] { return bloc.latest().status == Status::COMPLETED && bloc.latest().isLoading == true; });
        // The customer download the bloc starts is over before a catalogue fault is armed.
        if (!BackgroundWork::settle(20s))
            return Seen{.busy = true};
        if (!customers) {
            m_arm();
            QCoro::waitFor(bloc.getUOMList(true));
        }
        waitFor([&] { return !bloc.downloading() && bloc.latest().status != Status::LOADING; });
        BackgroundWork::settle(20s);
        Seen seen;
        seen.busy = bloc.downloading() || bloc.latest().status == Status::LOADING;
        seen.told = failures.isEmpty() ? shown() : failures.first();
        QStringList lost;
        if (count(db.getProducts()) < products)
            lost << "products";
        if (count(db.getCustomers()) < people)
            lost << "customers";
        seen.lost = lost.join(", ");
        bloc.stopDownloads();
        return seen;
    }

    Seen createCustomer()
    {
        AddCustomerState form(countries(), nullptr);
        type(form);
        m_arm();
        return pressSave(form);
    }

    Seen editCustomer()
    {
        Customer stored = sampleCustomer(5, "Grace Hopper", "+1 555 0100", "12 Harbour Street");
        EditCustomerState form(countries(), nullptr);
        form.setCustomer(customertext::write(stored));
        type(form);
        m_arm();
        return pressSave(form);
    }

    Seen sell()
    {
        CartCountNotifier& cart = CartCountNotifier::instance();
        waitFor([&] { return cart.loaded(); });
        cart.removeList();
        auto tea = std::make_shared<Product>();
        tea->id = 101;
        tea->display_name = "Tea";
        tea->unit_price = "20";
        tea->price_tax_inclusive = "25";
        tea->unitTax = "0.25";
        cart.addToCart(tea, false);
        PaymentProvider& payments = PaymentProvider::instance();
        auto cash = std::make_shared<Payment>();
        cash->id = 1;
        cash->name = "Cash";
        cash->type = "cash";
        payments.addPayment(cash);
        payments.updateReturn(0, cash, 25.0, "25");
        const int ordersBefore = count(MyDatabase::db().getOrders());
        m_arm();

        PaymentBlock bloc(MyDatabase::db(), OrderUploader::instance());
        const std::optional<OrderModel> order = QCoro::waitFor(
            bloc.orderSyncWithServer(cart, std::nullopt, payments, 0, UserProvider::instance()));
        Seen seen;
        const std::vector<StoredOrder> orders = MyDatabase::db().getOrders().result();
        if (!order || int(orders.size()) != ordersBefore + 1)
            seen.lost = QStringLiteral("the sale");
        else
            seen.queued = order->sync_status == "unsync" && orders.back().order.sync_status == "unsync";
        return seen;
    }

    Seen openingStatement()
    {
        MySharedPref().setAppOpened(true);
        const CashOpen figures = QCoro::waitFor([]() -> QCoro::Task<CashOpen> {
            const APIClient client = co_await CustomDio::getClient();
            co_return co_await client.getCashOpen(kShop);
        }());
        OpeningBalanceState opening(kDollar, nullptr);
        opening.start(figures);
        m_arm();
        Seen seen = sendStatement(opening, [&] { opening.openSession(); });
        if (!MySharedPref().getAppOpened())
            seen.lost = QStringLiteral("the pending opening");
        return seen;
    }

    Seen closingFigures()
    {
        MyDatabase& db = MyDatabase::db();
        CartCountNotifier cart(db);
        SellingActions actions(cart, db, *m_prices);
        m_arm();
        QCoro::waitFor(actions.openCashClosing(kShop));
        Seen seen;
        seen.busy = actions.busy();
        seen.told = shown();
        return seen;
    }

    Seen closingStatement()
    {
        const std::optional<CashClose> figures = QCoro::waitFor(getCashCloseData(kShop));
        if (!figures)
            qFatal("no closing figures");
        CashCount counted;
        ClosingBalanceState closing(counted, kDollar, nullptr);
        closing.start(*figures);
        closing.typeAmount(QStringLiteral("10"));
        m_arm();
        return sendStatement(closing, [&] { closing.closeSession(); });
    }

    struct Operation {
        QByteArray method;
        QString path;
        std::function<Seen()> run;
    };

    Operation operation(const QString& name)
    {
        const QString pos = QStringLiteral("/kestrun/pos");
        const QString cashOpen = pos + "/1/cashOpen";
        const QString cashClose = pos + "/1/cashClose";
        const std::map<QString, Operation> all{
            {"splashData", {"GET", pos + "/splashdata", [this] { return splash(); }}},
            {"loginPage", {"POST", pos + "/login", [this] { return login(); }}},
            {"shopData", {"GET", pos + "/dashboard", [this] { return shopList(); }}},
            {"shopSession", {"GET", pos + "/session", [this] { return openShop(); }}},
            {"payments", {"GET", pos + "/payment/method", [this] { return openShop(); }}},
            {"getPriceListData", {"GET", pos + "/pricelists", [this] { return openShop(); }}},
            {"getCashOpen", {"GET", cashOpen, [this] { return openShop(); }}},
            {"getCategories", {"GET", pos + "/categories", [this] { return openShop(); }}},
            {"getProducts", {"GET", pos + "/products", [this] { return home(false); }}},
            {"getUOM", {"GET", pos + "/product/uom", [this] { return home(false); }}},
            {"getCustomers", {"GET", pos + "/customers", [this] { return home(true); }}},
            {"createCustomer", {"POST", pos + "/customer/create", [this] { return createCustomer(); }}},
            {"editCustomer", {"PUT", pos + "/customer/update/5", [this] { return editCustomer(); }}},
            {"orderSync", {"POST", pos + "/sync/orders", [this] { return sell(); }}},
            {"setCashOpen", {"POST", cashOpen, [this] { return openingStatement(); }}},
            {"getCashClose", {"GET", cashClose, [this] { return closingFigures(); }}},
            {"setCashClose", {"POST", cashClose, [this] { return closingStatement(); }}},
        };
        return all.at(name);
    }

    // A port on this machine nobody listens on.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Empty when the cell behaved as its outcome says; otherwise what went wrong.
    QString runCell(const char* name, int fault, Outcome expected)
    {
        const Operation op = operation(QString::fromLatin1(name));
        backOffice().recorder.clear();
        backOffice().faults.clear();
        backOffice().resetBackOffice();
        MessageBar::instance().hide();
        const bool noServer = fault == 0;
        m_arm = [&] {
            backOffice().recorder.clear();
            MessageBar::instance().hide();
            if (noServer) {
                AppSettings away = m_settings;
                away.serverUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
                AppSettings::setCurrent(away);
            } else {
                const std::string problem =
                    backOffice().faults.set(demo::Json{{"operation", name}, {"mode", kModes[fault]}});
                if (!problem.empty())
                    qFatal("fault not set: %s", problem.c_str());
            }
        };
        const Seen seen = op.run();
        AppSettings::setCurrent(m_settings);
        const int requests = received(op.method, op.path);

        QStringList wrong;
        if (seen.busy)
            wrong << "left busy";
        if (!seen.lost.isEmpty())
            wrong << "lost " + seen.lost;
        // A read the back office redirects is sometimes sent again by the network stack as well as
        // followed: harmless for a read. A request that changes data is not followed, so never repeated.
        const bool resentRead =
            kModes[fault] == std::string("redirect") && op.method == "GET" && requests == 2;
        const bool once = noServer || requests == 1 || resentRead;
        switch (expected) {
        case Outcome::Told:
            if (!tillWords(seen.told))
                wrong << "told \"" + seen.told + "\"";
            if (!once)
                wrong << QString("sent %1 times").arg(requests);
            break;
        case Outcome::Kept:
            if (!seen.queued)
                wrong << "not kept for a later upload";
            if (!once)
                wrong << QString("sent %1 times").arg(requests);
            break;
        case Outcome::Retried:
            if (requests < 2)
                wrong << QString("sent %1 times").arg(requests);
            if (!seen.told.isEmpty() && !tillWords(seen.told))
                wrong << "told \"" + seen.told + "\"";
            break;
        case Outcome::Quiet:
            if (!seen.told.isEmpty())
                wrong << "told \"" + seen.told + "\"";
            if (!once)
                wrong << QString("sent %1 times").arg(requests);
            break;
        case Outcome::Proceeds:
            if (!once)
                wrong << QString("sent %1 times").arg(requests);
            break;
        case Outcome::Open:
            return {};
        }
        if (!wrong.isEmpty())
            wrong << "requests: " + requestLines().join(", ");
        return wrong.join("; ");
    }

private slots:
    void initTestCase()
    {
        QFile english(QStringLiteral(POS_ENGLISH_TEXTS));
        QVERIFY(english.open(QIODevice::ReadOnly));
        const QJsonObject texts = QJsonDocument::fromJson(english.readAll()).object();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            m_languageTexts << it.value().toString();

        // Each fault is met once: the network stack must not hide one by a resend of its own, except
        // a read's, and a silent server must run into the time-out quickly.
        setHttpTimeouts({300ms, 2000ms});
        SaleRecorder::setUploadWait(3s);

        demo::DemoOptions options;
        options.apiCredential = "dGVzdC1jcmVkZW50aWFsLTAx";
        options.productCount = 30;
        options.customerCount = 30;
        // Idle connections are kept longer than any cell lasts (the default): one closed just as the
        // till reuses it would fail a cell with a request that never arrived.
        m_server = std::make_unique<demo::DemoServer>(options);
        QVERIFY(m_server->listen(0));
        m_settings.serverUrl = m_server->baseUrl();
        m_settings.apiCredential = QString::fromLatin1(options.apiCredential);
        m_settings.dataDir = m_dataDir.path();
        AppSettings::setCurrent(m_settings);
        QCoro::waitFor(MySharedPref().load());
        m_prices = std::make_unique<CategoryProvider>(MyDatabase::db());

        // A till that has been used: start-up data, an agent, shop 1 open, catalogue and customers.
        m_arm = [] { MessageBar::instance().hide(); };
        QCOMPARE(splash().told, QString());
        QCOMPARE(login().told, QString());
        MySharedPref().setIsLoggedIn();
        QCOMPARE(openShop().told, QString());
        QCOMPARE(home(false).told, QString());
        QCOMPARE(home(true).told, QString());
        QVERIFY(count(MyDatabase::db().getProducts()) == 30);
    }

    void cleanupTestCase()
    {
        QVERIFY(BackgroundWork::settle(20s));
        m_prices.reset();
        m_server.reset();
    }

    void everyOperationAgainstEveryFault()
    {
        QStringList failures;
        QString table = QString().leftJustified(18);
        for (const char* fault : kFaults)
            table += QString::fromLatin1(fault).leftJustified(12);
        table += '\n';
        for (const Row& row : kMatrix) {
            const QString operation = QString::fromLatin1(row.operation);
            table += operation.leftJustified(18);
            for (int fault = 0; fault < kFaultCount; ++fault) {
                const QString wrong = runCell(row.operation, fault, row.outcomes[fault]);
                QString cell = QString::fromLatin1(letter(row.outcomes[fault]));
                if (!wrong.isEmpty()) {
                    cell += '!';
                    failures << operation + " x " + QString::fromLatin1(kFaults[fault]) + " (" + cell + "): " + wrong;
                }
                table += cell.leftJustified(12);
                // An order kept offline goes up before the next cell, so no upload crosses into it.
                OrderUploader::instance().catchUp();
                waitFor([] { return MyDatabase::db().getOfflineOrders().result().empty(); });
            }
            table += '\n';
        }
        // Printed whole: a failure message would be cut short.
        if (!failures.isEmpty())
            qWarning().noquote() << "\n" + table + "\nCells that failed (marked !):\n  " + failures.join("\n  ");
        QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 of %2 cells failed, see the table above")
                                                    .arg(failures.size())
                                                    .arg(std::size(kMatrix) * kFaultCount)));
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "test_fault_matrix.moc"
