#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

#include "screens/customer/customer_block.h"

class MyDatabase;

// The state of the customer selection page: the list, the selected row (-1 for none), and the search
// that takes the title's place. The page hands back the selected customer as JSON text, or nothing.
class CustomerSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomerBlock* block READ block CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY searchOpenChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)

public:
    explicit CustomerSelection(QObject* parent = nullptr);
    CustomerSelection(MyDatabase& database, QObject* parent);
    ~CustomerSelection() override;

    CustomerBlock* block() { return &m_block; }
    int selectedIndex() const { return m_selected; }
    bool searchOpen() const { return m_searchOpen; }
    QString searchText() const { return m_searchText; }

    // Every change of the text searches, while the search is open.
    void setSearchText(const QString& text);
    // Closing empties the text and keeps the list of the last search.
    Q_INVOKABLE void toggleSearch();
    // A tap on the selected row clears the selection; on another row selects it.
    Q_INVOKABLE void tapRow(int row);
    // The arrow keys: the selection moves by `step` rows and stops at either end; from no selection
    // it starts at the first row.
    Q_INVOKABLE void moveSelection(int step);
    // What "done" hands back: the selected customer's text, or nothing when none is selected or the
    // selection lies beyond the list a later search left.
    Q_INVOKABLE QVariant doneResult() const;

    // The navigation of the page's buttons.
    Q_INVOKABLE void done();
    Q_INVOKABLE void addCustomer();
    Q_INVOKABLE void editCustomer(int row);

    // What the forms handed back. A new customer is kept and true tells the page to close with it.
    bool takeNewCustomer(const QVariant& result);
    // An edited customer replaces the row it was opened for and clears the selection; nothing
    // leaves everything as it was.
    void takeEditedCustomer(const QVariant& result, std::optional<std::int64_t> rowId);

signals:
    void selectedIndexChanged();
    void searchOpenChanged();
    void searchTextChanged();

private:
    void select(int row);

    CustomerBlock m_block;
    int m_selected = -1;
    bool m_searchOpen = false;
    QString m_searchText;
};
