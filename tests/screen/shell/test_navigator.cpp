/*
 * Drives the shared Navigator against a real StackView, partly through C++ calls and partly
 * through the functions of a small QML scene. Before each test init() clears the page table and
 * loads a new scene, whose completion handler attaches its stack, so the test begins at depth 0.
 * The tests then push, replace, pop or remove pages and compare the object names left on the
 * stack, bottom page first.
 */
#include "shell_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include "navigator.h"

namespace {
// Pages are small components, told apart by their objectName.
const QByteArray kScene = R"(
import QtQuick
import QtQuick.Controls
import VeltPos.Widgets
Item {
    property var results: []
    property Component page: Component { Item { property string label } }
    StackView { id: stack; objectName: "stack"; anchors.fill: parent }
    Component.onCompleted: Navigator.attach(stack)
    function open(name) { return Navigator.push(page, { objectName: name }) }
    function openByName(pageName, name) { return Navigator.push(pageName, { objectName: name }) }
    function openForResult(name) {
        return Navigator.push(page, { objectName: name }, function(r) { results = results.concat([r]) })
    }
    function keepUpTo(keeper, name) {
        return Navigator.removeUntil(page, { objectName: name }, function(p) { return p.objectName === keeper })
    }
}
)";

// The screens' table stood in for: page 3 is a small QML file, every other number names no page.
constexpr int kNamedPage = 3;

// namedPages() receives nothing but a page number, so the file's path reaches it through this
// shared string. initTestCase() fills it before the first test.
QString& namedPageFile()
{
    static QString file;
    return file;
}

// Page 3 gives the address of the file; page 4 gives an empty QUrl, which stands for "no such
// page".
QUrl namedPages(int page)
{
    return page == kNamedPage ? QUrl::fromLocalFile(namedPageFile()) : QUrl();
}

// The stack is known here only as a QQuickItem, so its get() is called through a JavaScript value.
// Index 0 is the bottom page. A stack must be attached; at depth 0 the list is empty.
QStringList stackNames(Navigator& navigator)
{
    QStringList names;
    QQuickItem* stack = navigator.stackView();
    QJSEngine* js = qjsEngine(stack);
    QJSValue view = js->toScriptValue(stack);
    for (int i = 0; i < navigator.depth(); ++i)
        names << view.property("get").callWithInstance(view, {i}).toQObject()->objectName();
    return names;
}
} // namespace

class TestNavigator : public QObject {
    Q_OBJECT

private:
    // One window serves all the tests; each load() replaces only the root item in it.
    ShellScene m_scene;
    // Owned by m_scene and valid until the next init() loads another scene.
    QQuickItem* m_root = nullptr;
    QTemporaryDir m_pages;

    // Calls a scene function that takes one name. Untyped QML functions take and return QVariant,
    // hence the types here. The result is null when the call fails or no page was made.
    QQuickItem* open(const char* method, const QString& name)
    {
        QVariant page;
        QMetaObject::invokeMethod(m_root, method, Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, name));
        return page.value<QQuickItem*>();
    }

private slots:
    void initTestCase()
    {
        // The path must be in place before a test installs namedPages(), which reads it at each
        // call.
        namedPageFile() = m_pages.filePath(QStringLiteral("Named.qml"));
        QFile page(namedPageFile());
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, so the text is on disk before a test loads
        // the page.
        page.write("import QtQuick\nItem { property string label }\n");
    }

    void init()
    {
        // The table outlives a scene. Without this, the one set by pagesByName() would still be
        // there for its "no table" row.
        Navigator::setPages(nullptr, 0);
        // The new scene attaches its stack before load() deletes the old root, so the end of the
        // old stack must not detach the new one.
        m_root = m_scene.load(kScene);
        QVERIFY(m_root);
        QCOMPARE(Navigator::instance().depth(), 0);
    }

    void replaceAndPush()
    {
        Navigator& navigator = Navigator::instance();
        // On an empty stack replace() works like a first push and the depth becomes 1. The second
        // replace() swaps the page, and the depth stays 1.
        QVERIFY(navigator.replace(m_root->property("page"), {{"objectName", "splash"}}));
        QCOMPARE(stackNames(navigator), QStringList{"splash"});
        QVERIFY(navigator.replace(m_root->property("page"), {{"objectName", "login"}}));
        QCOMPARE(stackNames(navigator), QStringList{"login"});
        QVERIFY(open("open", "shops"));
        QCOMPARE(stackNames(navigator), (QStringList{"login", "shops"}));
        QCOMPARE(navigator.currentItem()->objectName(), QStringLiteral("shops"));
    }

    void popHandsTheResultToWhoPushed()
    {
        Navigator& navigator = Navigator::instance();
        QVERIFY(open("open", "cart"));
        QVERIFY(open("openForResult", "customers"));
        // Only "customers" was pushed with a callback. pop() passes it the name, and the scene
        // appends that to results, which ends with exactly one entry.
        QVERIFY(navigator.pop(QStringLiteral("Ada Lovelace")));
        QCOMPARE(stackNames(navigator), QStringList{"cart"});
        QCOMPARE(m_root->property("results").toStringList(), QStringList{"Ada Lovelace"});
        // The last page stays: there is nothing below it to go back to.
        QVERIFY(!navigator.pop());
        QCOMPARE(navigator.depth(), 1);
    }

    // Each row starts from shops, dashboard, payment. With "dashboard" as keeper, payment goes and
    // confirm is pushed on top; with "nowhere" no page matches, so all three go.
    void removeUntil_data()
    {
        QTest::addColumn<QString>("keeper");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("keeps up to a middle page")
            << "dashboard" << QStringList{"shops", "dashboard", "confirm"};
        QTest::newRow("top page kept")
            << "payment" << QStringList{"shops", "dashboard", "payment", "confirm"};
        QTest::newRow("none kept") << "nowhere" << QStringList{"confirm"};
    }

    void removeUntil()
    {
        QFETCH(QString, keeper);
        QFETCH(QStringList, expected);
        for (const char* name : {"shops", "dashboard", "payment"})
            QVERIFY(open("open", QString::fromLatin1(name)));
        QVariant made;
        QVERIFY(QMetaObject::invokeMethod(m_root, "keepUpTo", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, keeper),
                                          Q_ARG(QVariant, QStringLiteral("confirm"))));
        QCOMPARE(made.value<QQuickItem*>()->objectName(), QStringLiteral("confirm"));
        QCOMPARE(stackNames(Navigator::instance()), expected);
    }

    void removeUntilFromCpp()
    {
        Navigator& navigator = Navigator::instance();
        QVERIFY(open("open", "shops"));
        QVERIFY(open("openForResult", "dashboard"));
        // Naming the type passes a C++ predicate, where keepUpTo() passes a JavaScript function.
        // It keeps no page, so shops and dashboard both go and splash stands alone.
        navigator.removeUntil(m_root->property("page"), {{"objectName", "splash"}},
                              Navigator::KeepPredicate([](QQuickItem*) { return false; }));
        QCOMPARE(stackNames(navigator), QStringList{"splash"});
        // The removed page's waiter is gone with it: nothing answers this pop.
        QVERIFY(!navigator.pop(42));
        QVERIFY(m_root->property("results").toList().isEmpty());
    }

    // A page given by name, from QML or C++, is the one the screens' table names; a number it does not
    // know shows nothing, and without the table no page by name, not even the first, can be shown.
    void pagesByName_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shown");
        QTest::newRow("named page") << true << kNamedPage << true;
        QTest::newRow("number naming no page") << true << kNamedPage + 1 << false;
        QTest::newRow("no table") << false << kNamedPage << false;
    }

    // The page number serves both as the first page of the table and as the page asked for by
    // name, so one row covers showFirstPage(), the push from QML and the push from C++.
    void pagesByName()
    {
        QFETCH(bool, withTable);
        QFETCH(int, page);
        QFETCH(bool, shown);
        Navigator& navigator = Navigator::instance();
        // Without a table the null set by init() stays in force.
        if (withTable)
            Navigator::setPages(&namedPages, page);
        QCOMPARE(Navigator::address(page).isEmpty(), !shown);

        QCOMPARE(navigator.showFirstPage(), shown);
        QVariant fromQml;
        QVERIFY(QMetaObject::invokeMethod(m_root, "openByName", Q_RETURN_ARG(QVariant, fromQml),
                                          Q_ARG(QVariant, page), Q_ARG(QVariant, QStringLiteral("cart"))));
        QCOMPARE(fromQml.value<QQuickItem*>() != nullptr, shown);
        QCOMPARE(navigator.push(page, {{"objectName", "customers"}}) != nullptr, shown);
        // showFirstPage() is given no object name, so the bottom page's is empty. The named page
        // row ends with three pages, the other rows with none.
        QCOMPARE(stackNames(navigator), (shown ? QStringList{"", "cart", "customers"} : QStringList{}));
    }
};

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
