#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/common/record_fields.h"

namespace json::page_detail {

// One record of a streamed list, filled key by key as the values arrive. A failing key keeps its
// error until the record ends, since it may come again with a good value, as fromJson would see it.
template <class Record> class RecordSax {
public:
    explicit RecordSax(const Table<Record>& table)
        : m_name(table.record)
        , m_fields(table.fields)
        , m_errors(table.fields.size())
    {
    }

    void start()
    {
        m_record = Record();
        m_field = kUnknownField;
        if (m_failed) {
            for (auto& error : m_errors)
                error.reset();
            m_failed = false;
        }
    }

    // Servers mostly send a record's keys in the order of its field table, so the field after the last
    // one found is tried before the whole table.
    void key(const std::string& name)
    {
        const std::size_t guess = static_cast<std::size_t>(m_field + 1);
        if (guess < m_fields.size() && name == m_fields[guess].key) {
            m_field = static_cast<int>(guess);
            return;
        }
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (name == m_fields[i].key) {
                m_field = static_cast<int>(i);
                return;
            }
        }
        m_field = kUnknownField;
    }

    bool wanted() const { return m_field != kUnknownField; }

    // The whole value of the current key.
    void read(Json&& value)
    {
        auto& slot = m_errors[static_cast<std::size_t>(m_field)];
        try {
            readField(m_fields[static_cast<std::size_t>(m_field)], m_record, std::move(value), m_name);
            slot.reset();
        } catch (const RecordError& error) {
            slot.emplace(error);
            m_failed = true;
        }
    }

    // The first key that still fails, in the table's order, as fromJson reports it.
    const RecordError* error() const
    {
        if (m_failed) {
            for (const auto& error : m_errors) {
                if (error)
                    return &*error;
            }
        }
        return nullptr;
    }

    Record take() { return std::move(m_record); }

private:
    static constexpr int kUnknownField = -1;

    const char* m_name;
    std::span<const Field<Record>> m_fields;
    Record m_record;
    int m_field = kUnknownField;
    std::vector<std::optional<RecordError>> m_errors;
    bool m_failed = false;
};

} // namespace json::page_detail
