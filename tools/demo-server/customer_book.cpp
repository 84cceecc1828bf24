/*
 * Keeps the demo customers: the first m_generatedCount ids are computed on demand, created
 * customers are stored in m_created in id order, and edits of generated ones sit in m_edited.
 * customer() chooses among the three, and page() and update() read through it. Ids run without
 * gaps from 1 to count(), since customers are removed only by reset(). customerBodyProblem checks
 * the field types of a body; update fills absent or null fields with defaults.
 */
#include "customer_book.h"

#include "seed_data.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace demo {

namespace {

constexpr std::array<const char*, 20> kFirstNames{
    "Olivia", "Liam",  "Emma", "Noah",  "Ava",   "Lucas", "Sophie", "Mateo", "Chloe", "Ethan",
    "Zoe",    "Arjun", "Lena", "Jonas", "Amira", "Felix", "Nora",   "Hugo",  "Ines",  "Ravi",
};
constexpr std::array<const char*, 12> kLastNames{
    "Peeters", "Martin", "Schmidt", "Dubois", "Jansen", "Smith",
    "Garcia",  "Patel",  "Nguyen",  "Brown",  "Rossi",  "Kowalski",
};
constexpr std::array<const char*, 8> kCities{
    "Antwerp", "Toronto", "Hamburg", "Lyon", "Pune", "Utrecht", "Leeds", "Portland",
};
constexpr std::array<const char*, 6> kStreets{
    "Harbour Street", "Market Square", "Station Road", "Linden Avenue", "Mill Lane", "Church Street",
};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Text fields the till sends for a customer, in the order of its body.
constexpr std::array<const char*, 8> kTextFields{"zip",   "city",   "barcode", "vat",
                                                 "phone", "street", "name",    "email"};

} // namespace

CustomerBook::CustomerBook(std::int64_t generatedCount)
    : m_generatedCount(generatedCount)
{
}

std::int64_t CustomerBook::count() const
{
    return m_generatedCount + static_cast<std::int64_t>(m_created.size());
}

bool CustomerBook::contains(std::int64_t id) const
{
    return id >= 1 && id <= count();
}

Json CustomerBook::generated(std::int64_t id) const
{
    // 20 first names times 12 last names give 240 pairs, so later ids add their number: id 21 is
    // "Olivia Martin", id 241 is "Olivia Peeters 241".
    const auto i = static_cast<std::size_t>(id - 1);
    const std::string first = kFirstNames[i % kFirstNames.size()];
    const std::string last = kLastNames[(i / kFirstNames.size()) % kLastNames.size()];
    const auto& countryIds = seed::countryIds();
    const std::int64_t country = countryIds[i % countryIds.size()];
    // Adding 1000000 and dropping the first digit pads with zeros: id 7 gives "+1 555 000007".
    std::string phone = "+1 555 " + std::to_string(1000000 + id).substr(1);

    Json c;
    c["id"] = id;
    c["name"] = first + " " + last + (id > 240 ? " " + std::to_string(id) : "");
    c["street"] = std::to_string(1 + id % 180) + " " + kStreets[i % kStreets.size()];
    c["state_id"] = id % 4 == 0 ? Json(false) : Json(1000 + id % 50);
    c["city"] = kCities[i % kCities.size()];
    c["vat"] = id % 3 == 0 ? Json("BE0" + std::to_string(400000000 + id)) : Json(nullptr);
    c["country_id"] = country;
    c["property_product_pricelist"] = id % 5 == 0 ? 2 : 1;
    c["phone"] = phone;
    // Stays within 10000 to 99998, so it has five digits; id 1 gives 10037.
    c["zip"] = std::to_string(10000 + (id * 37) % 89999);
    c["property_account_position_id"] = false;
    c["email"] = lower(first + "." + last) + std::to_string(id) + "@example.com";
    c["barcode"] = id % 6 == 0 ? Json(nullptr) : Json("CUST" + std::to_string(100000 + id));
    c["mobile"] = id % 2 == 0 ? Json(phone) : Json(nullptr);
    c["write_date"] = "2024-03-01 09:30:00";
    return c;
}

Json CustomerBook::customer(std::int64_t id) const
{
    if (const auto edited = m_edited.find(id); edited != m_edited.end())
        return edited->second;
    // Ids after the generated ones index m_created: with 100 generated, id 101 is slot 0. at()
    // throws for an id past count(), so the id should have passed contains().
    if (id > m_generatedCount)
        return m_created.at(static_cast<std::size_t>(id - m_generatedCount - 1));
    return generated(id);
}

Json CustomerBook::page(std::int64_t offset, std::int64_t limit) const
{
    Json list = Json::array();
    const std::int64_t end = std::min(count(), offset + limit);
    for (std::int64_t index = offset; index < end; ++index)
        list.push_back(customer(index + 1));
    return list;
}

std::int64_t CustomerBook::create(const Json& fields)
{
    const std::int64_t id = count() + 1;
    // The generated record supplies the full set of keys. It has to be in m_created before update
    // runs, because update reads the customer back and writes to its slot; the id is taken before
    // the push, as count() grows with it.
    Json c = generated(id);
    c["state_id"] = false;
    c["property_product_pricelist"] = 1;
    m_created.push_back(c);
    update(id, fields);
    return id;
}

void CustomerBook::update(std::int64_t id, const Json& fields)
{
    // Replaces the body's fields rather than merging them: a text field that is missing becomes ""
    // and a missing country 0, while state and price list are kept.
    Json c = customer(id);
    for (const char* key : kTextFields) {
        const auto it = fields.find(key);
        c[key] = it != fields.end() && it->is_string() ? *it : Json("");
    }
    c["mobile"] = c["phone"];
    const auto country = fields.find("country_id");
    c["country_id"] = country != fields.end() && country->is_number() ? *country : Json(0);
    c["write_date"] = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd hh:mm:ss").toStdString();
    // A created customer is changed in its slot; a generated one gets a full copy in m_edited,
    // which hides the computed record from then on.
    if (id > m_generatedCount && !m_edited.contains(id))
        m_created[static_cast<std::size_t>(id - m_generatedCount - 1)] = c;
    else
        m_edited[id] = c;
}

void CustomerBook::reset()
{
    // count() falls back to the generated number, so the ids of created customers are given out
    // again.
    m_created.clear();
    m_edited.clear();
}

std::string customerBodyProblem(const Json& body)
{
    if (!body.is_object())
        return "the customer must be a JSON object";
    for (const char* key : kTextFields) {
        const auto it = body.find(key);
        // Null passes because update turns it into "", as it does a missing field. The name is
        // stricter: the check below wants a text that is not empty.
        if (it != body.end() && !it->is_string() && !it->is_null())
            return std::string("\"") + key + "\" must be text";
    }
    const auto name = body.find("name");
    if (name == body.end() || !name->is_string() || name->get<std::string>().empty())
        return "the customer needs a name";
    const auto country = body.find("country_id");
    if (country != body.end() && !country->is_number() && !country->is_null())
        return "\"country_id\" must be a number";
    return {};
}

} // namespace demo
