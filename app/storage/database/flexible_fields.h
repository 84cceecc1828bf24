#pragma once

#include <vector>

#include "models/category/category.h"
#include "models/customer/customer.h"
#include "models/loginModel/session.h"
#include "models/product/product.h"
#include "models/splash/splash_response.h"

// The server sends some fields either as a value or as false for "none". Before such a record is
// stored, a boolean in one of these fields becomes the text "1" or "0", in the record itself, so the
// caller keeps holding what the table holds.
namespace flexible {

void toText(json::Json& field);

void convert(Country& country);   // vat_label
void convert(User& user);         // pos_security_pin
void convert(Category& category); // parent_id
void convert(Product& product);   // to_weight, pos_categ_id
void convert(Customer& customer); // state_id, property_account_position_id

// The rows to store for `records`, as they are.
template <class R> std::vector<json::Json> rowsOf(const std::vector<R>& records)
{
    std::vector<json::Json> rows;
    rows.reserve(records.size());
    for (const auto& record : records)
        rows.push_back(record.toJson());
    return rows;
}

// The same, each record converted first.
template <class R> std::vector<json::Json> convertedRows(std::vector<R>& records)
{
    for (auto& record : records)
        convert(record);
    return rowsOf(records);
}

} // namespace flexible
