#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/customer/customer.h"
#include "models/product/product.h"
#include "storage/database/sql_rows.h"

// Binds a record's fields to its table's replace statement without building its JSON row first: the
// same values, under the same names, as the record's toJson gives.
namespace sql {

template <class R> struct ColumnWriter {
    const char* column;
    void (*bind)(Statement& statement, int index, const R& record);
};

template <class R, auto member> void bindField(Statement& statement, int index, const R& record)
{
    bindValue(statement, index, record.*member);
}

std::span<const ColumnWriter<Product>> productColumns();
std::span<const ColumnWriter<Customer>> customerColumns();

// The writers in the order of a table's columns. A column without a writer is a fault of this
// program, found at the first row written.
template <class R> class RecordBinder {
public:
    RecordBinder(std::span<const ColumnWriter<R>> writers, const std::vector<std::string>& columns)
    {
        m_writers.reserve(columns.size());
        for (const auto& column : columns) {
            const ColumnWriter<R>* found = nullptr;
            for (const auto& writer : writers) {
                if (column == writer.column)
                    found = &writer;
            }
            if (!found)
                throw std::logic_error("no writer for the column " + column);
            m_writers.push_back(found);
        }
    }

    void operator()(Statement& statement, const R& record) const
    {
        for (std::size_t i = 0; i < m_writers.size(); ++i)
            m_writers[i]->bind(statement, static_cast<int>(i + 1), record);
    }

private:
    std::vector<const ColumnWriter<R>*> m_writers;
};

} // namespace sql
