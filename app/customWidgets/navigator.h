#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QJSEngine;
class QQmlEngine;

// Every screen change of the till: push, replace, pop and remove-until on the one StackView of the
// window, from C++ or QML. A page is given by name (a number of the screens' page table), as a QML file
// address (text or url) or as a Component. Dialogs opened through DialogHelper sit above the pages:
// pop() closes the top-most one first.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(QQuickItem* currentItem READ currentItem NOTIFY currentItemChanged)

public:
    using ResultHandler = std::function<void(const QVariant& result)>;
    using KeepPredicate = std::function<bool(QQuickItem* page)>;
    using PageAddresses = QUrl (*)(int page);

    static Navigator& instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    // The screens, a layer above, tell where each page they name lives and which one the till opens
    // with. Without them no page given by name can be shown.
    static void setPages(PageAddresses addresses, int firstPage);
    // Where the page named `page` lives, e.g. for a Loader that shows it inside another page; an empty
    // url when no such page is built in.
    Q_INVOKABLE static QUrl address(int page);
    // Puts the page the till opens with in the place of the current one; false without screens.
    bool showFirstPage();

    // The StackView to drive; the root calls this once it exists.
    Q_INVOKABLE void attach(QQuickItem* stackView);
    QQuickItem* stackView() const { return m_stack; }

    int depth() const;
    QQuickItem* currentItem() const;

    // Puts `page` on top. `onResult` (a function in QML) gets what pop() hands back when this page
    // is closed. Result: the new page, or null when it could not be made.
    Q_INVOKABLE QQuickItem* push(const QVariant& page, const QVariantMap& properties = {},
                                 const QJSValue& onResult = {});
    QQuickItem* push(const QVariant& page, const QVariantMap& properties, ResultHandler onResult);

    // Puts `page` in the place of the current one.
    Q_INVOKABLE QQuickItem* replace(const QVariant& page, const QVariantMap& properties = {});

    // Closes the top-most dialog, or else the top page (never the last one) and hands `result` to
    // whoever pushed it. False when there was nothing to close.
    Q_INVOKABLE bool pop(const QVariant& result = {});

    // Puts `page` on top after removing every page above the top-most one that `keep` accepts (a
    // function taking the page, in QML); without such a page the stack holds `page` alone.
    Q_INVOKABLE QQuickItem* removeUntil(const QVariant& page, const QVariantMap& properties = {},
                                        const QJSValue& keep = {});
    QQuickItem* removeUntil(const QVariant& page, const QVariantMap& properties, KeepPredicate keep);

    // Dialogs (Popups) opened above the pages, closed newest first.
    Q_INVOKABLE void addDialog(QObject* popup);
    Q_INVOKABLE bool closeTopDialog();

signals:
    void depthChanged();
    void currentItemChanged();

private:
    Navigator();

    QJSEngine* engine() const;
    QJSValue call(const char* method, const QJSValueList& arguments) const;
    QJSValue pageValue(const QVariant& page) const;
    QQuickItem* pageAt(int index) const;
    void forgetRemovedPages();

    struct Waiting {
        QPointer<QQuickItem> page;
        ResultHandler onResult;
    };

    QPointer<QQuickItem> m_stack;
    std::vector<Waiting> m_waiting;
    std::vector<QPointer<QObject>> m_dialogs;
};
