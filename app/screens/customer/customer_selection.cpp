/*
 * Keeps the search text and the selected row of the customer page and returns the chosen customer
 * to the page below. Typing goes to m_block as a new search; tapping and arrow steps both end in
 * select. The add and edit pages are pushed with a callback that takes their result back into
 * m_block.
 */
#include "screens/customer/customer_selection.h"

#include <QPointer>

#include <algorithm>

#include "customWidgets/navigator.h"
#include "screens/common/pages.h"
#include "state/customer_text.h"
#include "storage/database/my_database.h"

CustomerSelection::CustomerSelection(QObject* parent)
    : CustomerSelection(MyDatabase::db(), parent)
{
}

CustomerSelection::CustomerSelection(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_block(database)
{
}

// Disposing first keeps a page that arrives late from changing or publishing the list.
CustomerSelection::~CustomerSelection()
{
    m_block.dispose();
}

void CustomerSelection::setSearchText(const QString& text)
{
    if (!m_searchOpen || text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    m_block.getCustomerBySearch(text);
}

void CustomerSelection::toggleSearch()
{
    // The flag flips before the text is cleared, so a setSearchText call made in response to
    // searchTextChanged returns early.
    m_searchOpen = !m_searchOpen;
    if (!m_searchOpen && !m_searchText.isEmpty()) {
        m_searchText.clear();
        emit searchTextChanged();
    }
    emit searchOpenChanged();
}

// Tapping the selected row again clears the selection.
void CustomerSelection::tapRow(int row)
{
    select(row == m_selected ? -1 : row);
}

// With nothing selected, a step in either direction goes to row 0. Otherwise it stops at the ends:
// in a list of 5, row 4 plus 1 stays 4. The empty list must leave early, because clamp needs an
// upper bound that is not below 0.
void CustomerSelection::moveSelection(int step)
{
    const int count = m_block.count();
    if (count == 0)
        return;
    select(m_selected < 0 ? 0 : std::clamp(m_selected + step, 0, count - 1));
}

void CustomerSelection::select(int row)
{
    if (row == m_selected)
        return;
    m_selected = row;
    emit selectedIndexChanged();
}

// No selection, or a row beyond the list, gives an invalid QVariant.
QVariant CustomerSelection::doneResult() const
{
    const Customer* chosen = m_block.at(m_selected);
    return chosen ? QVariant(customertext::write(*chosen)) : QVariant();
}

void CustomerSelection::done()
{
    Navigator::instance().pop(doneResult());
}

// A created customer also closes this page with the same result, so it needs no second tap. A
// result that does not read as a customer leaves the page open.
void CustomerSelection::addCustomer()
{
    QPointer<CustomerSelection> self(this);
    Navigator::instance().push(Pages::AddCustomer, {}, [self](const QVariant& result) {
        if (self && self->takeNewCustomer(result))
            Navigator::instance().pop(result);
    });
}

void CustomerSelection::editCustomer(int row)
{
    const Customer* customer = m_block.at(row);
    if (!customer)
        return;
    select(row);
    // The id is copied because the pointer into the list may no longer hold when the edit page
    // returns, and the edited record may carry another id.
    const std::optional<std::int64_t> rowId = customer->id;
    const QVariantMap properties{{QStringLiteral("customer"), customertext::write(*customer)}};
    QPointer<CustomerSelection> self(this);
    Navigator::instance().push(Pages::EditCustomer, properties, [self, rowId](const QVariant& result) {
        if (self)
            self->takeEditedCustomer(result, rowId);
    });
}

bool CustomerSelection::takeNewCustomer(const QVariant& result)
{
    std::optional<Customer> created = customertext::read(result);
    if (!created)
        return false;
    m_block.addCustomer(std::move(*created));
    return true;
}

void CustomerSelection::takeEditedCustomer(const QVariant& result, std::optional<std::int64_t> rowId)
{
    std::optional<Customer> edited = customertext::read(result);
    if (!edited)
        return;
    m_block.updateCustomer(std::move(*edited), rowId);
    // The selection is cleared after an edit that was taken; a result that could not be read
    // leaves the row selected.
    select(-1);
}
