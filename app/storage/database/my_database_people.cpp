// Countries, cashiers, payment methods and customers.
#include "storage/database/customer_search.h"
#include "storage/database/flexible_fields.h"
#include "storage/database/my_database_reads.h"

// Reads and writes the reference lists of countries, users and payment methods, and the customers.
// Whole lists are read back as model objects, and writes turn the objects into rows that replace
// those in the table. Customers go further: they can be searched by keyword, read page by page,
// written in pages that also feed the search index, and updated even when their id changes.
QFuture<std::vector<Country>> MyDatabase::getCountries()
{
    return readAll<Country>("getCountries", "country");
}

QFuture<void> MyDatabase::insertCounty(std::vector<Country>& countries)
{
    return replaceEach("insertCounty", "country", flexible::convertedRows(countries));
}

QFuture<std::vector<User>> MyDatabase::getUsers()
{
    return m_thread->run<std::vector<User>>("getUsers", [](Connection& c) {
        std::vector<User> users;
        for (const auto& row : sql::selectRows(c, schema::table("users")))
            users.push_back(User::fromJson(row));
        // The PIN column is a secret of the cashier: log how many, not what.
        qCDebug(lcDatabase) << "users read:" << users.size();
        return users;
    });
}

QFuture<void> MyDatabase::insertUsers(std::vector<User>& users)
{
    return replaceEach("insertUsers", "users", flexible::convertedRows(users));
}

QFuture<std::vector<Payment>> MyDatabase::getPaymentMethods()
{
    return readAll<Payment>("getPaymentMethods", "payment_methods");
}

QFuture<void> MyDatabase::insertPayments(const std::vector<Payment>& payments)
{
    std::vector<json::Json> rows;
    for (const auto& payment : payments)
        rows.push_back(payment.toJson());
    return replaceEach("insertPayments", "payment_methods", std::move(rows));
}

QFuture<std::vector<Customer>> MyDatabase::getCustomers()
{
    return readAll<Customer>("getCustomers", "customers");
}

// The numbered placeholder ?1 appears three times, so a single bound pattern serves name, phone
// and street. The backslashes are doubled for C++ only; SQLite sees one.
QFuture<std::vector<Customer>> MyDatabase::getCustomersByKeword(const std::string& keyword)
{
    const json::Json pattern = containsPattern(keyword);
    return readAll<Customer>(
        "getCustomersByKeword", "customers",
        "name LIKE ?1 ESCAPE '\\' OR phone LIKE ?1 ESCAPE '\\' OR street LIKE ?1 ESCAPE '\\'", {pattern});
}

QFuture<std::vector<Customer>> MyDatabase::getCustomerPage(const std::string& keyword, std::int64_t afterId,
                                                           int limit)
{
    return m_thread->run<std::vector<Customer>>("getCustomerPage", [keyword, afterId, limit](Connection& c) {
        std::vector<Customer> customers;
        for (const auto& row : customerSearch::page(c, keyword, afterId, limit))
            customers.push_back(Customer::fromJson(row));
        return customers;
    });
}

namespace {

// Downloaded customers are synced unless they say otherwise.
void readyToStore(std::vector<Customer>& customers)
{
    for (auto& customer : customers) {
        // Only an unset status is filled in, so a customer that arrives with a status of its own
        // keeps it.
        if (!customer.sync_status)
            customer.sync_status = "synced";
        flexible::convert(customer);
    }
}

} // namespace

// The caller's customers are changed in place, and a copy goes to the other overload because that
// one empties its argument. The second readyToStore finds the status already set.
QFuture<void> MyDatabase::insertCustomers(std::vector<Customer>& customers)
{
    readyToStore(customers);
    return insertCustomers(std::vector<Customer>(customers));
}

QFuture<void> MyDatabase::insertCustomers(std::vector<Customer>&& customers)
{
    readyToStore(customers);
    // The queued lambda shares ownership of the page, which lives until the last copy of the
    // lambda is gone.
    auto page = std::make_shared<const std::vector<Customer>>(std::move(customers));
    // Indexed as the pages come, so the next keystroke finds little left to take in.
    return replacePage(
        "insertCustomers", [page](Connection& c) { replaceRecords(c, "insertCustomers", "customers", *page); },
        customerSearch::indexWritten);
}

// Unlike insertCustomers, this does not fill in a sync_status, so the caller has to set one where
// it matters.
QFuture<void> MyDatabase::insertCustomer(Customer& customer)
{
    flexible::convert(customer);
    return replaceEach("insertCustomer", "customers", {customer.toJson()});
}

QFuture<void> MyDatabase::updateCustomer(const Customer& customer, std::optional<std::int64_t> rowId)
{
    // Names the row to change by its stored id, which may differ from the id in customer. With
    // rowId 7 and customer.id 42, row 7 is looked up, the new row carries 42 and idChanges is
    // true. Without rowId the customer's own id is used for both.
    json::Json where = rowId ? json::Json(*rowId) : json::write(customer.id);
    return m_thread->run<void>(
        "updateCustomer",
        [row = customer.toJson(), where = std::move(where)](Connection& c) {
            // A changed id must not collide with a row that already has it.
            const bool idChanges = row.at("id") != where;
            sql::updateRowById(c, schema::table("customers"), row, where, idChanges);
        },
        kLogged);
}
