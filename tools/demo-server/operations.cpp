/*
 * Ties each method and path pattern to the function that answers it, and tests a request path
 * against one such pattern. The method is not part of the path test: the cashOpen and cashClose
 * patterns each stand in the table twice, once for GET and once for POST, so a lookup has to
 * compare both. The id that the matcher extracts has the form Call::pathId expects, including -1
 * for a pattern without one.
 */
#include "operations.h"

#include <cstring>

namespace demo {

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> table{
        {"splashData", "GET", "/kestrun/pos/splashdata", false, &ops::splashData},
        {"loginPage", "POST", "/kestrun/pos/login", true, &ops::loginPage},
        {"shopData", "GET", "/kestrun/pos/dashboard", true, &ops::shopData},
        {"shopSession", "GET", "/kestrun/pos/session", true, &ops::shopSession},
        {"payments", "GET", "/kestrun/pos/payment/method", true, &ops::payments},
        {"getPriceListData", "GET", "/kestrun/pos/pricelists", true, &ops::priceLists},
        {"getCashOpen", "GET", "/kestrun/pos/{id}/cashOpen", true, &ops::getCashOpen},
        {"getCategories", "GET", "/kestrun/pos/categories", true, &ops::categories},
        {"getProducts", "GET", "/kestrun/pos/products", true, &ops::products},
        {"getUOM", "GET", "/kestrun/pos/product/uom", true, &ops::units},
        {"getCustomers", "GET", "/kestrun/pos/customers", true, &ops::customers},
        {"createCustomer", "POST", "/kestrun/pos/customer/create", true, &ops::createCustomer},
        {"editCustomer", "PUT", "/kestrun/pos/customer/update/{id}", true, &ops::editCustomer},
        {"orderSync", "POST", "/kestrun/pos/sync/orders", true, &ops::orderSync},
        {"setCashOpen", "POST", "/kestrun/pos/{id}/cashOpen", true, &ops::setCashOpen},
        {"getCashClose", "GET", "/kestrun/pos/{id}/cashClose", true, &ops::getCashClose},
        {"setCashClose", "POST", "/kestrun/pos/{id}/cashClose", true, &ops::setCashClose},
    };
    return table;
}

bool matchPath(const char* pattern, const QByteArray& path, std::int64_t& id)
{
    const char* hole = std::strstr(pattern, "{id}");
    if (!hole) {
        id = -1;
        return path == pattern;
    }
    const QByteArrayView prefix(pattern, hole - pattern);
    const QByteArrayView suffix(hole + 4);
    // At least one character must be left for the id, which also keeps prefix and suffix from
    // overlapping. For "/kestrun/pos/7/cashOpen" the prefix takes 13 characters and the suffix 9
    // of the 23, leaving "7". The suffix is empty for a pattern that ends in "{id}".
    if (path.size() <= prefix.size() + suffix.size() || !path.startsWith(prefix) || !path.endsWith(suffix))
        return false;
    const QByteArray digits = path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
    // toLongLong alone would also take a sign or surrounding spaces, so "+7" has to be turned away
    // here.
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    bool ok = false;
    // Digits too many for 64 bits fail here and set the id to 0, so the id means something only
    // when the result is true.
    id = digits.toLongLong(&ok);
    return ok;
}

} // namespace demo
