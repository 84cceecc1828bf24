#pragma once

#include <string_view>

#include "models/common/page_sax.h"

// Reads a page of a download ({"message", "success", "responseCode", "<list>": [records], "<count>"})
// from its text straight into records, with no document between, which takes about a fifth less than
// building the document and reading that. It accepts and refuses exactly what json::parse followed
// by the page's fromJson does, with the same errors.
namespace json {

// Throws nlohmann::json::exception on malformed text (NestingTooDeep beyond kMaxNesting), NotAnObject
// when the top value is not an object, then the first RecordError that fromJson would throw.
template <class Page, class Record> Page readPage(std::string_view text, const PageShape<Page, Record>& shape)
{
    page_detail::PageSax<Page, Record> reader(shape);
    Json::sax_parse(text.begin(), text.end(), &reader);
    return reader.finish();
}

} // namespace json
