/*
 * Drives a QML StackView from C++ by calling the view's own script methods through its JavaScript
 * engine, with pages and properties turned into script values first. Two lists sit beside the
 * stack: result handlers waiting for a pushed page to close, and opened dialogs, which pop()
 * closes before it touches a page. setPages() has to come before a page is asked for by name, and
 * attach() before any page change.
 */
#include "navigator.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QUrl>

#include <algorithm>

#include "utils/log.h"

namespace {
struct PageTable {
    Navigator::PageAddresses addresses = nullptr;
    int firstPage = 0;
};

// A function-local static exists from its first use, so setPages() works before any Navigator is
// made.
PageTable& pageTable()
{
    static PageTable table;
    return table;
}

// Int and enumeration values count as names; other number types, such as double, do not.
bool isName(const QVariant& page)
{
    return page.typeId() == QMetaType::Int || page.metaType().flags().testFlag(QMetaType::IsEnumeration);
}

// A page given by a name that no page built in has: there is nothing to show.
bool unknownName(const QVariant& page)
{
    if (!isName(page) || !Navigator::address(page.toInt()).isEmpty())
        return false;
    qCWarning(lcNavigator) << "No page is built in by the name" << page.toInt();
    return true;
}

// "LoginPage" for an instance of LoginPage.qml, whose class Qt names "LoginPage_QMLTYPE_12".
QString pageName(const QObject* page)
{
    const QString name = QString::fromLatin1(page->metaObject()->className());
    // In "LoginPage_QMLTYPE_12" the suffix starts at 9, so the first nine characters remain. A
    // class name without the suffix is returned whole.
    const qsizetype suffix = name.indexOf(QLatin1String("_QML"));
    return suffix > 0 ? name.left(suffix) : name;
}
} // namespace

Navigator::Navigator()
{
    connect(this, &Navigator::currentItemChanged, this, [this] {
        if (const QQuickItem* page = currentItem())
            qCDebug(lcNavigator).noquote() << "showing" << pageName(page);
    });
}

Navigator& Navigator::instance()
{
    static Navigator* const navigator = new Navigator;
    return *navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*)
{
    Navigator* navigator = &instance();
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void Navigator::setPages(PageAddresses addresses, int firstPage)
{
    pageTable() = {addresses, firstPage};
}

QUrl Navigator::address(int page)
{
    const PageTable& table = pageTable();
    return table.addresses ? table.addresses(page) : QUrl();
}

bool Navigator::showFirstPage()
{
    const QUrl first = address(pageTable().firstPage);
    return !first.isEmpty() && replace(first);
}

void Navigator::attach(QQuickItem* stackView)
{
    // Cuts the forwarding from the former stack; without this, attaching the same stack twice
    // would emit each signal twice.
    if (m_stack)
        disconnect(m_stack, nullptr, this, nullptr);
    m_stack = stackView;
    // The waiting handlers belong to pages of the former stack, so they are dropped without being
    // called.
    m_waiting.clear();
    if (m_stack) {
        // The view is known here only as a QQuickItem, which does not declare these StackView
        // signals, so they are connected by their text at run time.
        connect(m_stack, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
        connect(m_stack, SIGNAL(currentItemChanged()), this, SIGNAL(currentItemChanged()));
    }
    emit depthChanged();
    emit currentItemChanged();
}

int Navigator::depth() const
{
    return m_stack ? m_stack->property("depth").toInt() : 0;
}

QQuickItem* Navigator::currentItem() const
{
    return m_stack ? m_stack->property("currentItem").value<QQuickItem*>() : nullptr;
}

QJSEngine* Navigator::engine() const
{
    return m_stack ? qjsEngine(m_stack) : nullptr;
}

// Looks the method up on the stack's script object and calls it with that object as `this`. A
// script error comes back as an error value, which is logged and still returned; toQObject() makes
// null of it, so callers see a page that was not made.
QJSValue Navigator::call(const char* method, const QJSValueList& arguments) const
{
    QJSEngine* js = engine();
    if (!js) {
        qCWarning(lcNavigator) << method << "called before a navigation stack was attached";
        return QJSValue(QJSValue::UndefinedValue);
    }
    QJSValue stack = js->toScriptValue(m_stack.data());
    QJSValue result = stack.property(QString::fromLatin1(method)).callWithInstance(stack, arguments);
    if (result.isError())
        qCWarning(lcNavigator) << method << "failed:" << result.toString();
    return result;
}

// Needs an attached stack with an engine, which push, replace and removeUntil check before they
// come here. The tests run from the most specific kind of page to plain text, which takes whatever
// is left.
QJSValue Navigator::pageValue(const QVariant& page) const
{
    if (auto* component = page.value<QQmlComponent*>())
        return engine()->toScriptValue(component);
    if (isName(page))
        return QJSValue(address(page.toInt()).toString());
    if (page.canConvert<QJSValue>() && !page.canConvert<QString>())
        return page.value<QJSValue>();
    if (page.typeId() == QMetaType::QUrl)
        return QJSValue(page.toUrl().toString());
    return QJSValue(page.toString());
}

// Index 0 is the bottom page, depth() - 1 the top one.
QQuickItem* Navigator::pageAt(int index) const
{
    return qobject_cast<QQuickItem*>(call("get", {QJSValue(index)}).toQObject());
}

// Drops the handlers, uncalled, of pages destroyed or taken off the stack. A removed page can
// outlive its removal for a while, so each page is also looked up among those still on the stack.
void Navigator::forgetRemovedPages()
{
    std::vector<QQuickItem*> onStack;
    for (int i = 0, n = depth(); i < n; ++i)
        onStack.push_back(pageAt(i));
    std::erase_if(m_waiting, [&](const Waiting& waiting) {
        return !waiting.page || std::find(onStack.begin(), onStack.end(), waiting.page) == onStack.end();
    });
}

QQuickItem* Navigator::push(const QVariant& page, const QVariantMap& properties, const QJSValue& onResult)
{
    ResultHandler handler;
    if (onResult.isCallable()) {
        // The handler may wait longer than the engine lives, hence the guarded pointer: once the
        // engine is gone the result is dropped.
        handler = [onResult, js = QPointer<QJSEngine>(engine())](const QVariant& result) {
            if (js)
                QJSValue(onResult).call({js->toScriptValue(result)});
        };
    }
    return push(page, properties, std::move(handler));
}

QQuickItem* Navigator::push(const QVariant& page, const QVariantMap& properties, ResultHandler onResult)
{
    if (!engine()) {
        qCWarning(lcNavigator) << "push called before a navigation stack was attached";
        return nullptr;
    }
    if (unknownName(page))
        return nullptr;
    auto* pushed = qobject_cast<QQuickItem*>(
        call("push", {pageValue(page), engine()->toScriptValue(properties)}).toQObject());
    // Recorded only after the push, so a page that could not be made leaves no handler behind.
    if (pushed && onResult)
        m_waiting.push_back({pushed, std::move(onResult)});
    return pushed;
}

QQuickItem* Navigator::replace(const QVariant& page, const QVariantMap& properties)
{
    if (!engine()) {
        qCWarning(lcNavigator) << "replace called before a navigation stack was attached";
        return nullptr;
    }
    if (unknownName(page))
        return nullptr;
    QQuickItem* replacing = nullptr;
    // An empty stack has no page to replace, so the first page is pushed.
    if (depth() == 0) {
        replacing = qobject_cast<QQuickItem*>(
            call("push", {pageValue(page), engine()->toScriptValue(properties)}).toQObject());
    } else {
        replacing = qobject_cast<QQuickItem*>(
            call("replace", {pageValue(page), engine()->toScriptValue(properties)}).toQObject());
    }
    // A handler waiting for the replaced page is dropped here and gets no result.
    forgetRemovedPages();
    return replacing;
}

bool Navigator::pop(const QVariant& result)
{
    // A closed dialog uses up the whole call: the page stays and `result` is not delivered.
    if (closeTopDialog())
        return true;
    if (depth() <= 1)
        return false;
    // Remembered before the pop, since afterwards the current item is the page beneath.
    QQuickItem* closing = currentItem();
    call("pop", {});
    const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                      [closing](const Waiting& w) { return w.page == closing; });
    if (waiting != m_waiting.end()) {
        // Moved out and erased before the call, because the handler may itself push or pop; that
        // changes m_waiting and would invalidate the iterator.
        ResultHandler onResult = std::move(waiting->onResult);
        m_waiting.erase(waiting);
        onResult(result);
    }
    return true;
}

QQuickItem* Navigator::removeUntil(const QVariant& page, const QVariantMap& properties, const QJSValue& keep)
{
    KeepPredicate predicate;
    if (keep.isCallable()) {
        predicate = [keep, js = QPointer<QJSEngine>(engine())](QQuickItem* candidate) {
            return js && QJSValue(keep).call({js->toScriptValue(candidate)}).toBool();
        };
    }
    return removeUntil(page, properties, std::move(predicate));
}

QQuickItem* Navigator::removeUntil(const QVariant& page, const QVariantMap& properties, KeepPredicate keep)
{
    if (!engine()) {
        qCWarning(lcNavigator) << "removeUntil called before a navigation stack was attached";
        return nullptr;
    }
    if (unknownName(page))
        return nullptr;
    const int count = depth();
    int kept = -1;
    // Searches from the top down, so the newest accepted page wins. Without a predicate the loop
    // does not run and kept stays -1, which removes every page.
    for (int i = count - 1; i >= 0 && keep; --i) {
        if (keep(pageAt(i))) {
            kept = i;
            break;
        }
    }

    const QJSValue newPage = pageValue(page);
    const QJSValue newProperties = engine()->toScriptValue(properties);
    QJSValue made;
    // With pages A, B, C, D and D accepted, kept is 3 and nothing lies above it, so a plain push
    // does. With B accepted, kept is 1 and the target is page 2: C and D give way to the new page,
    // leaving A, B and the new one.
    if (kept == count - 1 && count > 0) {
        made = call("push", {newPage, newProperties});
    } else {
        // StackView replaces every page from the top down to `target`, or all of them for null.
        QJSValue target(QJSValue::NullValue);
        if (kept >= 0)
            target = engine()->toScriptValue(pageAt(kept + 1));
        made = count == 0 ? call("push", {newPage, newProperties})
                          : call("replace", {target, newPage, newProperties});
    }
    forgetRemovedPages();
    return qobject_cast<QQuickItem*>(made.toQObject());
}

void Navigator::addDialog(QObject* popup)
{
    if (popup)
        m_dialogs.emplace_back(popup);
}

bool Navigator::closeTopDialog()
{
    // Dialogs that were closed or destroyed by other means are still listed; they are discarded on
    // the way to the newest visible one.
    while (!m_dialogs.empty()) {
        QPointer<QObject> dialog = m_dialogs.back();
        // Taken off the list before closing, so code that runs on close and calls pop() does not
        // meet the same dialog again.
        m_dialogs.pop_back();
        if (dialog && dialog->property("visible").toBool()) {
            QMetaObject::invokeMethod(dialog, "close");
            return true;
        }
    }
    return false;
}
