// The page reader of the catalogue and customer downloads reads a page straight from its text. It
// must accept and refuse exactly what parsing the text and reading the document does, with the same
// error and the same records: the first byte picks the page, the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "models/common/page_reader.h"
#include "models/customer/customer.h"
#include "models/product/product.h"

namespace {

// The record written as text, or the error that refused it.
template <class Page, class Read> std::string outcome(Read read)
{
    try {
        return "read " + json::toText(read().toJson());
    } catch (const json::RecordError& error) {
        return std::string("record error ") + error.what();
    } catch (const json::NotAnObject&) {
        return "not an object";
    } catch (const json::Json::exception& error) {
        return "not JSON";
    }
}

template <class Page> void compare(std::string_view text)
{
    const std::string direct = outcome<Page>([&] { return Page::fromText(text); });
    const std::string viaDocument = outcome<Page>([&] {
        const json::Json document = json::parse(text);
        if (!document.is_object())
            throw json::NotAnObject();
        return Page::fromJson(document);
    });
    if (direct != viaDocument) {
        std::fprintf(stderr, "page reader: %s\ndocument:    %s\n", direct.c_str(), viaDocument.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        compare<ProductResponse>(text);
    else
        compare<CustomerResponse>(text);
    return 0;
}
