#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "models/common/record_fields.h"
#include "storage/database/sql_rows.h"

// Binds a record's fields to its table's replace statement without building its JSON row first: the
// same values, under the same names, as the record's toJson gives (the column names are its keys).
namespace sql {

namespace binder_detail {

// The kinds bindValue takes as they are.
template <class T> void bindMember(Statement& statement, int index, const T& value)
{
    bindValue(statement, index, value);
}

// The rarer kinds go through their JSON value.
inline void bindMember(Statement& statement, int index, const std::optional<double>& value)
{
    bindValue(statement, index, json::write(value));
}

// A quantity: a whole one stays an integer, as the INTEGER column has always held it.
inline void bindMember(Statement& statement, int index, double value)
{
    bindValue(statement, index, json::quantity(value));
}

inline void bindMember(Statement& statement, int index, const std::optional<bool>& value)
{
    bindValue(statement, index, json::write(value));
}

inline void bindMember(Statement& statement, int index, bool value)
{
    bindValue(statement, index, json::Json(value));
}

} // namespace binder_detail

// The record's fields in the order of a table's columns. A column without a field of a common kind
// is a fault of this program, found at the first row written.
template <class R> class RecordBinder {
public:
    RecordBinder(std::span<const json::Field<R>> fields, const std::vector<std::string>& columns)
    {
        m_members.reserve(columns.size());
        for (const auto& column : columns) {
            const json::Field<R>* found = nullptr;
            for (const auto& field : fields) {
                if (column == field.key)
                    found = &field;
            }
            if (!found || std::holds_alternative<std::monostate>(found->member))
                throw std::logic_error("no writer for the column " + column);
            m_members.push_back(found->member);
        }
    }

    void operator()(Statement& statement, const R& record) const
    {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            std::visit(
                [&](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                        binder_detail::bindMember(statement, static_cast<int>(i + 1), record.*member);
                },
                m_members[i]);
        }
    }

private:
    std::vector<typename json::Field<R>::Member> m_members;
};

} // namespace sql
