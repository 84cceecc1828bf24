#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "models/common/record_fields.h"

namespace json {

// The text is JSON, but its top value is not an object.
class NotAnObject : public std::runtime_error {
public:
    NotAnObject()
        : std::runtime_error("the text is JSON but not an object")
    {
    }
};

// A page of a download beyond the base keys: its list and its count. The names and the records'
// fields come from the tables of Page and Record.
template <class Page, class Record> struct PageShape {
    const char* listKey;
    const char* countKey;
    std::optional<std::vector<Record>> Page::*list;
    std::optional<std::int64_t> Page::*count;
};

} // namespace json
