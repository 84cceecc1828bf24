#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "models/product/product.h"

// The first records of a list that only grows at its end, as a download builds it: copying a view
// costs nothing, whatever the size of the list, and a page appended later leaves the view as it was.
class ProductsSoFar {
public:
    using List = std::vector<ProductRef>;

    ProductsSoFar() = default;
    ProductsSoFar(std::shared_ptr<const List> list, std::size_t size)
        : m_list(std::move(list))
        , m_size(size)
    {
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    List::const_iterator begin() const { return m_list->begin(); }
    List::const_iterator end() const { return begin() + static_cast<std::ptrdiff_t>(m_size); }
    const ProductRef& operator[](std::size_t index) const { return (*m_list)[index]; }

private:
    std::shared_ptr<const List> m_list = std::make_shared<const List>();
    std::size_t m_size = 0;
};
