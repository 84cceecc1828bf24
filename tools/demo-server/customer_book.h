#pragma once

#include "demo_json.h"

#include <cstdint>
#include <map>
#include <vector>

namespace demo {

// The customers: a generated list of any size, plus those created and edited through the till.
// Generated ones are built on demand; only changes are held.
class CustomerBook {
public:
    explicit CustomerBook(std::int64_t generatedCount);

    std::int64_t count() const;
    bool contains(std::int64_t id) const;
    Json customer(std::int64_t id) const;
    Json page(std::int64_t offset, std::int64_t limit) const;

    // Both take the body the till sends (already checked) and give the customer's id.
    std::int64_t create(const Json& fields);
    void update(std::int64_t id, const Json& fields);

    void reset();

private:
    Json generated(std::int64_t id) const;

    std::int64_t m_generatedCount;
    std::vector<Json> m_created;
    std::map<std::int64_t, Json> m_edited;
};

// Checks a create or update body; gives the problem, or an empty text when it is fine.
std::string customerBodyProblem(const Json& body);

} // namespace demo
