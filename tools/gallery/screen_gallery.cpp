// Renders every screen of a sale against a running back office into PNG files, one per screen, and
// checks that each shows its page filled; or, with --sheet, puts the pictures of a folder together on
// a labelled contact sheet.
//   screen_gallery --server-url URL --data-dir EMPTY_DIR --size 1280x720 --out DIR [--language LANGUAGE]
//   screen_gallery --sheet SHEET.png DIR...
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <QCoroTask>

#include <cstdio>
#include <memory>

#include "customWidgets/navigator.h"
#include "my_app.h"
#include "picture_checks.h"
#include "screens/common/background_work.h"
#include "screens/dashboard/selling_actions.h"
#include "start_checks.h"
#include "state/cart_count_notifier.h"
#include "state/hold_cart_provider.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

namespace {

// Goes through the visual tree, depth first and parent before children. Items that views and
// loaders create hang there without having to be QObject children, so findChild() could miss them.
// Hidden items are found too; callers check visibility themselves.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Whether any visible picture under `root` is still being fetched.
bool picturesLoading(QQuickItem* root)
{
    // A hidden item ends the search of its branch, so pictures nobody can see do not hold up a
    // shot.
    if (!root || !root->isVisible())
        return false;
    // The class is tested by name because it belongs to Qt's private API.
    if (root->inherits("QQuickImageBase") && root->property("status").toInt() == 2 /* Loading */)
        return true;
    // childItems() returns a new list on each call; the copy makes begin() and end() belong to the
    // same one.
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](QQuickItem* child) { return picturesLoading(child); });
}

// Drives the window with mouse and key events and waits for the outcome by polling. A step that
// fails is counted and printed, but it does not stop the walk, so one run reports as many problems
// as it can; main() turns the count into the exit code.
class Walk {
public:
    Walk(QString out, QString sizeName, QQuickWindow& window)
        : m_out(std::move(out))
        , m_size(std::move(sizeName))
        , m_window(window)
    {
    }

    int failures() const { return m_failures; }

    QQuickItem* find(const QString& name) const
    {
        // The page in front is searched first, so a name that several pages use resolves to the
        // one on top. The window as a whole comes second, for items outside the page.
        if (QQuickItem* found = findItem(Navigator::instance().currentItem(), name))
            return found;
        return findItem(m_window.contentItem(), name);
    }

    // A named item, or a named popup (a drawer, a dialog) of the page or the window.
    QObject* object(const QString& name) const
    {
        // A popup is a QObject but not an item, so the visual tree does not contain it; the search
        // among QObject children below finds it.
        if (QQuickItem* item = find(name))
            return item;
        for (QObject* root : {static_cast<QObject*>(Navigator::instance().currentItem()),
                              static_cast<QObject*>(m_window.contentItem())})
            if (QObject* found = root ? root->findChild<QObject*>(name) : nullptr)
                return found;
        return nullptr;
    }

    // A property of a named item or popup; invalid while there is none.
    QVariant valueOf(const QString& name, const char* property) const
    {
        // An invalid value converts to false, 0 or an empty text. A wait for "visible" to become
        // false therefore also ends when the popup has been destroyed, or if it never existed.
        QObject* found = object(name);
        return found ? found->property(property) : QVariant();
    }

    // Waits for `done`; a wait that runs out counts as a failure of the walk.
    template <class Done> bool until(const char* what, Done done, int ms = 20000)
    {
        // qWaitFor() keeps the event loop running between its checks, so animations, replies and
        // timers go on during the wait.
        if (QTest::qWaitFor(done, ms))
            return true;
        fail(QStringLiteral("%1 did not happen").arg(QString::fromLatin1(what)));
        return false;
    }

    bool waitShown(const QString& name, int ms = 20000)
    {
        // The item is looked up afresh on every check, since it may be created, or replaced, while
        // waiting. isVisible() is also false when a parent is hidden.
        if (QTest::qWaitFor(
                [&] {
                    QQuickItem* item = find(name);
                    return item && item->isVisible();
                },
                ms))
            return true;
        fail(QStringLiteral("%1 did not show").arg(name));
        return false;
    }

    bool waitPage(const QString& name)
    {
        // The name alone is not enough: the stack view is busy while a page slides in, and a click
        // in that time could miss its target.
        const bool there = QTest::qWaitFor(
            [&] {
                QQuickItem* page = Navigator::instance().currentItem();
                return page && page->objectName() == name &&
                       !Navigator::instance().stackView()->property("busy").toBool();
            },
            30000);
        if (!there)
            fail(QStringLiteral("the page %1 did not come").arg(name));
        return there;
    }

    // Clicks the centre of the item as it lies in the window at this moment. An item still moving
    // could be missed, which is why sell() waits for drawers and dialogs to come to rest before it
    // clicks.
    bool click(const QString& name)
    {
        if (!waitShown(name))
            return false;
        QQuickItem* item = find(name);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }

    // Clicks the field to give it the focus, then sends one key event per character. The text has
    // to stay within Latin-1, as any other character turns into a zero byte. If the focus does not
    // come, that counts as a failure, but the keys are sent all the same.
    void type(const QString& field, const QString& text)
    {
        if (!click(field))
            return;
        until(
            "focus on the field", [&] { return find(field)->hasActiveFocus(); }, 2000);
        for (const QChar c : text)
            QTest::keyClick(&m_window, c.toLatin1());
    }

    void key(Qt::Key key) { QTest::keyClick(&m_window, key); }

    // Takes the picture once the screen is still: transitions over, pictures fetched.
    void shot(const QString& name, const QString& page)
    {
        // The fixed pause follows the wait for pictures, so that anything a late picture sets off
        // has time to finish too. Running out of time counts as a failure, yet the shot is still
        // taken.
        until(
            "pictures fetched", [&] { return !picturesLoading(m_window.contentItem()); }, 8000);
        QTest::qWait(600);
        // The number goes up for every shot, good or bad, and is padded to two digits: the first
        // file is 01-login.png. Sorting by name thus gives the order of the walk.
        const QString file =
            QStringLiteral("%1/%2-%3.png").arg(m_out).arg(++m_index, 2, 10, QLatin1Char('0')).arg(name);
        const QImage picture = m_window.grabWindow();
        // Saved before it is judged, so that a picture that fails is there to look at.
        picture.save(file);
        // The checks run from emptiness to the wrong page to an error panel, and only the first
        // problem found is reported. The later two catch screens that are well filled but show the
        // wrong thing.
        QString problem = gallery::emptinessOf(picture);
        const QQuickItem* current = Navigator::instance().currentItem();
        if (problem.isEmpty() && (!current || current->objectName() != page))
            problem = QStringLiteral("the page shown is %1").arg(current ? current->objectName() : "none");
        if (problem.isEmpty()) {
            QQuickItem* error = find(QStringLiteral("errorPanel"));
            if (error && error->isVisible())
                problem = QStringLiteral("an error panel is shown");
        }
        if (problem.isEmpty())
            std::printf("ok   %s %s\n", qPrintable(m_size), qPrintable(QFileInfo(file).fileName()));
        else
            fail(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), problem));
        // Flushed line by line, so the output is complete up to the last step even if the program
        // crashes or writes to a pipe.
        std::fflush(stdout);
    }

    void fail(const QString& why)
    {
        ++m_failures;
        std::printf("FAIL %s %s\n", qPrintable(m_size), qPrintable(why));
        std::fflush(stdout);
    }

private:
    QString m_out;
    // Only labels the printed lines; the window already has its size.
    QString m_size;
    // Held by reference, so the window must outlive the walk.
    QQuickWindow& m_window;
    int m_index = 0;
    int m_failures = 0;
};

// One sale from login to the closing page, in an order that matters: each step starts from the
// page and data the one before it left. Results of the waits are ignored here, so a missed step
// usually brings further failures after it; the first FAIL line is the one to look at. `tablet`
// says whether details open beside their list or on a page of their own.
void sell(Walk& walk, bool tablet)
{
    walk.waitPage("loginPage");
    walk.shot("login", "loginPage");
    walk.type("loginNameField", "demo");
    walk.type("passwordField", "demo");
    walk.click("loginButton");
    walk.waitPage("shopSelectionPage");
    // The page can be there before its rows are, so the first button is awaited as well.
    walk.waitShown("resumeButton_0");
    walk.shot("shops", "shopSelectionPage");

    walk.click("resumeButton_0");
    walk.waitPage("dashboardPage");
    walk.waitShown("openSessionButton");
    walk.shot("opening-count", "dashboardPage");
    walk.click("openingCountButton");
    // "opened" turns true once the opening transition is over, while "visible" is already true at
    // its start. For closing it is the other way round: "visible" stays true until the dialog has
    // gone.
    walk.until(
        "the coin count opened", [&] { return walk.valueOf("coinCountDialog", "opened").toBool(); }, 5000);
    walk.shot("coin-count", "dashboardPage");
    walk.click("coinDiscardButton");
    walk.until("the coin count closed", [&] { return !walk.valueOf("coinCountDialog", "visible").toBool(); });
    walk.click("openSessionButton");
    // Both dialogs have to be gone, not merely hidden, since object() finds hidden ones as well.
    walk.until("the session opened",
               [&] { return !walk.object("openingBalanceDialog") && !walk.object("progressDialog"); });

    walk.waitShown("productTile_5");
    // A tile can be visible before its text is set, so the first tile name is awaited too.
    walk.until("tiles named", [&] { return !walk.valueOf("tileName", "text").toString().isEmpty(); });
    walk.shot("dashboard", "dashboardPage");
    walk.key(Qt::Key_F1);
    walk.waitShown("keyHelpList");
    walk.shot("key-help", "dashboardPage");
    walk.key(Qt::Key_Escape);
    walk.until("the key help closed", [&] { return !walk.find(QStringLiteral("keyHelpList")); }, 5000);
    walk.click("menuButton");
    walk.waitShown("drawerCategory_1");
    // A drawer's position runs from 0 to 1, and 1 means fully open.
    walk.until(
        "the drawer open", [&] { return walk.valueOf("categoryDrawer", "position").toDouble() >= 1.0; },
        5000);
    walk.shot("drawer", "dashboardPage");
    // The drawer is known here only as a QObject, so its close() is called by name.
    if (QObject* drawer = walk.object("categoryDrawer"))
        QMetaObject::invokeMethod(drawer, "close");
    walk.until(
        "the drawer closed", [&] { return !walk.valueOf("categoryDrawer", "visible").toBool(); }, 5000);

    walk.click("searchButton");
    walk.waitPage("searchPage");
    walk.type("searchField", "tea");
    walk.waitShown("searchTile_0");
    walk.shot("search", "searchPage");
    Navigator::instance().pop();
    walk.waitPage("dashboardPage");

    // Four clicks on three tiles, with tile 1 clicked twice.
    for (const char* tile : {"productTile_0", "productTile_1", "productTile_2", "productTile_1"})
        walk.click(tile);
    Navigator::instance().push(QUrl(QStringLiteral("qrc:/VeltPos/Screens/cart/CartPage.qml")));
    walk.waitPage("cartPage");
    walk.shot("cart", "cartPage");
    walk.click("customerButton");
    walk.waitPage("customerSelectionPage");
    walk.waitShown("customerRow_0");
    walk.shot("customers", "customerSelectionPage");
    walk.click("addCustomerButton");
    walk.waitPage("addCustomerPage");
    // Filled in for the picture only: the page is popped without saving, and the customer chosen
    // next is the first in the list.
    walk.type("customerField_promptName", "Ada Lovelace");
    walk.shot("customer-form", "addCustomerPage");
    Navigator::instance().pop();
    walk.waitPage("customerSelectionPage");
    walk.click("customerRow_0");
    walk.click("customerDoneButton");
    walk.waitPage("cartPage");

    walk.click("paymentButton");
    walk.waitPage("paymentSelectionPage");
    walk.click("paymentMethodTitle_0");
    walk.type("paymentAmount_0", "500");
    walk.shot("payment", "paymentSelectionPage");
    walk.click("makePaymentButton");
    walk.waitPage("orderConfirmPage");
    walk.shot("confirmation", "orderConfirmPage");
    walk.click("invoiceButton");
    walk.waitPage("invoicePrintPage");
    walk.waitShown("invoicePreview");
    QTest::qWait(1500); // the preview renders its page in the background
    walk.shot("receipt", "invoicePrintPage");
    walk.click("invoiceBackButton");
    walk.waitPage("orderConfirmPage");
    walk.click("newOrderButton");
    walk.waitPage("dashboardPage");

    // A cart put on hold, for the held carts tab.
    walk.click("productTile_3");
    // Blocks until the customers are read, so the result is there on the next line. With an empty
    // list the cart is held without a customer, as front() needs at least one.
    auto customers = MyDatabase::db().getCustomers();
    customers.waitForFinished();
    if (!customers.result().empty())
        CartCountNotifier::instance().setCustomer(customers.result().front());
    SellingActions::instance().holdCart();
    walk.click("holdDialogYes");
    walk.until("the cart held", [] { return HoldCartProvider::instance().count() > 0; });
    // The dialog's dimming takes taps until it has faded out.
    walk.until("the hold dialog closed", [&] { return !walk.valueOf("holdDialog", "visible").toBool(); });

    walk.click("tab_1");
    walk.waitShown("orderCard_0");
    walk.shot("orders", "dashboardPage");
    walk.click("orderCard_0");
    // On a small window the detail is a page that has to be popped before the next tab can be
    // clicked. On a tablet the dashboard stays in front, so the shot expects that page and there
    // is nothing to pop.
    if (!tablet) {
        walk.waitPage("orderDetailPage");
        walk.shot("order-detail", "orderDetailPage");
        Navigator::instance().pop();
        walk.waitPage("dashboardPage");
    } else {
        walk.shot("order-detail", "dashboardPage");
    }

    walk.click("tab_2");
    walk.waitShown("holdCartCard_0");
    walk.shot("held-carts", "dashboardPage");
    walk.click("holdCartCard_0");
    if (!tablet) {
        walk.waitPage("holdCartDetails");
        walk.shot("held-cart-detail", "holdCartDetails");
        Navigator::instance().pop();
        walk.waitPage("dashboardPage");
    } else {
        walk.shot("held-cart-detail", "dashboardPage");
    }

    // Back to the first tab for the close button. Closing comes last because nothing after it
    // returns to the dashboard.
    walk.click("tab_0");
    walk.click("closeButton");
    walk.waitPage("closingBalancePage");
    walk.shot("closing", "closingBalancePage");
    walk.click("interimReportButton");
    walk.waitPage("sessionReportPage");
    walk.shot("report", "sessionReportPage");
}

// The first argument is the file to write and the rest are folders. value() and mid() accept a
// list that is too short, so missing arguments end in the error below.
int makeSheet(const QStringList& arguments)
{
    const QString sheetFile = arguments.value(0);
    QList<gallery::Shot> shots;
    for (const QString& folder : arguments.mid(1)) {
        const QDir dir(folder);
        // Sorted by name, which is the order of the walk within a folder. The label joins file and
        // folder: 01-login.png in "tablet" becomes "01-login tablet".
        for (const QString& file : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            shots.append({QStringLiteral("%1 %2").arg(QFileInfo(file).completeBaseName(), dir.dirName()),
                          dir.filePath(file)});
    }
    const QImage sheet = gallery::contactSheet(QStringLiteral("Velt POS: every screen of a sale"), shots);
    // An empty list is refused before save() runs, so no blank sheet is written.
    if (shots.isEmpty() || !sheet.save(sheetFile)) {
        std::fprintf(stderr, "screen_gallery: no contact sheet written to %s\n", qPrintable(sheetFile));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Needed for the contact sheet too, since drawing text on an image requires the application's
    // fonts.
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    // Handled before the parser, which does not know --sheet and would end the program over it.
    if (arguments.value(0) == QLatin1String("--sheet"))
        return makeSheet(arguments.mid(1));

    QCommandLineParser parser;
    // The last three options are declared so that process() accepts them; their values are not
    // read from the parser but by settingsProblem(), from the same arguments.
    parser.addOptions({{"size", "window size, WIDTHxHEIGHT", "size", "1280x720"},
                       {"out", "folder for the pictures", "folder"},
                       {"server-url", "back office", "url"},
                       {"data-dir", "an empty data folder", "folder"},
                       {"language", "the language of the screens", "language"}});
    parser.process(application);
    // "1280x720" splits into 1280 and 720. A missing or unreadable part becomes 0 and is refused
    // below.
    const QStringList size = parser.value("size").split('x');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    const QString out = parser.value("out");
    if (width <= 0 || height <= 0 || out.isEmpty() || !QDir().mkpath(out)) {
        std::fprintf(stderr, "screen_gallery: give --size WIDTHxHEIGHT and --out FOLDER\n");
        return 2;
    }

    AppSettings settings;
    if (auto problem = settingsProblem(application.arguments(), QProcessEnvironment::systemEnvironment(),
                                       QString(), settings)) {
        std::fprintf(stderr, "screen_gallery: %s\n", qPrintable(*problem));
        return 2;
    }
    // Made current before the preferences are checked and the application starts.
    AppSettings::setCurrent(settings);
    if (auto problem = preferencesProblem()) {
        std::fprintf(stderr, "screen_gallery: %s\n", qPrintable(*problem));
        return 2;
    }

    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    int failures = 0;
    {
        // The inner block destroys the window first, then the engine, both while the application
        // object still exists. The number of failures is copied out because the walk ends with the
        // block.
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(width, height);
        if (auto problem = MyApp::start(engine, window, settings.dataDir)) {
            std::fprintf(stderr, "screen_gallery: %s\n", qPrintable(*problem));
            return 2;
        }
        window.show();
        // Until the window is exposed it does not render, and the shots would have nothing to
        // grab.
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "screen_gallery: the window was never shown\n");
            return 2;
        }
        Walk walk(out, parser.value("size"), window);
        // A tablet is wider than high and more than 600 high: 1280x720 counts as one, 800x600 and
        // 390x844 do not.
        sell(walk, width > height && height > 600);
        failures = walk.failures();
        // Runs inside the block, while the engine and the window still exist.
        BackgroundWork::settle(std::chrono::seconds(5));
    }
    // 1 means that some step or picture failed, 2 above that the walk never began.
    return failures == 0 ? 0 : 1;
}
