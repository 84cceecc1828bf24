/*
 * Rewrites a boolean field in place and leaves text, numbers and null alone. Each convert overload
 * picks the fields of its record type, which lets convertedRows handle these types alike.
 */
#include "storage/database/flexible_fields.h"

namespace flexible {

void toText(json::Json& field)
{
    if (field.is_boolean())
        field = field.get<bool>() ? "1" : "0";
}

void convert(Country& country)
{
    toText(country.vat_label);
}

void convert(User& user)
{
    toText(user.pos_security_pin);
}

void convert(Category& category)
{
    toText(category.parent_id);
}

void convert(Product& product)
{
    toText(product.to_weight);
    toText(product.pos_categ_id);
}

void convert(Customer& customer)
{
    toText(customer.state_id);
    toText(customer.property_account_position_id);
}

} // namespace flexible
