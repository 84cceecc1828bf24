// Products, the cart, categories and price lists.
#include <algorithm>

#include "storage/database/database_error.h"
#include "storage/database/flexible_fields.h"
#include "storage/database/my_database_reads.h"
#include "storage/database/product_rows.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"

namespace {

// Stores and reads the catalogue: products, the cart, categories and price lists. Methods package
// their SQL work as a lambda for m_thread, which passes it a Connection, and the result or the
// exception reaches the caller through the returned QFuture. Rows travel as JSON objects, and
// model objects are built from them on reading and turned back into them on writing. Lambdas own
// copies of the arguments they use, so callers need not keep theirs alive.
PriceListItem priceListFromRow(const json::Json& row)
{
    PriceListItem item;
    item.id = row.at("id").get<std::int64_t>();
    if (const auto name = row.find("name"); name != row.end())
        item.name = name->get<std::string>();
    // The list is created before the column is looked at, so a row without data, or with the JSON
    // text null, gives an empty list and not an unset one.
    item.data.emplace();
    if (const auto data = row.find("data"); data != row.end()) {
        // The column holds the list as JSON text inside the row, so it needs a parse of its own.
        const json::Json entries = json::parse(data->get<std::string>());
        if (!entries.is_null()) {
            json::checkArray(entries, "PriceListItem", "data");
            item.data = json::readListElements<PricelistData>(entries, "PriceListItem", "data");
        }
    }
    return item;
}

} // namespace

// Shared by the plain product reads of both products and cart, which have the same row shape. The
// lambda keeps the pointer in table and not the text, so callers must pass a string that outlives
// the queued work, such as a literal.
QFuture<std::vector<Product>> MyDatabase::readProducts(const char* operation, const char* table, std::string where,
                                                      std::vector<json::Json> values)
{
    return m_thread->run<std::vector<Product>>(
        operation, [table, where = std::move(where), values = std::move(values)](Connection& c) {
            return sql::selectProducts(c, schema::table(table).name, where, values);
        });
}

QFuture<std::vector<Category>> MyDatabase::getCategories()
{
    return readAll<Category>("getCategories", "category");
}

QFuture<void> MyDatabase::insertCategories(std::vector<Category>& categories)
{
    return replaceEach("insertCategories", "category", flexible::convertedRows(categories));
}

QFuture<std::vector<PriceListItem>> MyDatabase::getPriceList()
{
    return m_thread->run<std::vector<PriceListItem>>("getPriceList", [](Connection& c) {
        std::vector<PriceListItem> lists;
        for (const auto& row : sql::selectRows(c, schema::table("pricelist")))
            lists.push_back(priceListFromRow(row));
        return lists;
    });
}

namespace {

// The inverse of priceListFromRow: the list is flattened to JSON text because it goes into a
// single column.
json::Json priceListRow(const PriceListItem& priceList)
{
    json::Json row = json::Json::object();
    row["id"] = json::write(priceList.id);
    row["name"] = json::write(priceList.name);
    row["data"] = json::toText(json::writeList(priceList.data));
    return row;
}

} // namespace

QFuture<void> MyDatabase::insertPriceList(const std::vector<PriceListItem>& priceLists)
{
    std::vector<json::Json> rows;
    for (const auto& priceList : priceLists)
        rows.push_back(priceListRow(priceList));
    return replaceEach("insertPriceList", "pricelist", std::move(rows), "PriceListInserted");
}

// The row is built in the capture, at the time of the call, so later changes to priceList do not
// reach the database.
QFuture<std::int64_t> MyDatabase::insertPriceListItem(const PriceListItem& priceList)
{
    return m_thread->run<std::int64_t>(
        "insertPriceListItem",
        [row = priceListRow(priceList)](Connection& c) {
            const std::int64_t rowId = sql::replaceRow(c, schema::table("pricelist"), row);
            qCDebug(lcDatabase) << "PriceListInserted" << rowId;
            return rowId;
        },
        kLogged);
}

QFuture<std::vector<Product>> MyDatabase::getProducts()
{
    return readProducts("getProducts", "products");
}

// An unknown barcode ends in RecordNotFound, not in an empty product. The comparison is exact, and
// if several rows share the barcode the first one returned is used.
QFuture<Product> MyDatabase::getProductFromBarcode(const std::string& barcode)
{
    return m_thread->run<Product>("getProductFromBarcode", [barcode](Connection& c) {
        const auto rows = sql::selectRows(c, schema::table("products"), "barcode = ?", {barcode});
        if (rows.empty())
            throw RecordNotFound("getProductFromBarcode", "no product has the barcode \"" + barcode + "\"");
        return Product::fromJson(rows.front());
    });
}

// Looks for the whole label first and then for each code in the order given, so callers must put
// the preferred code first. The flag in the result is true only for a match on the whole label.
// With codes {"2112345", "12345"}, a product whose default_code is "12345" is returned with false,
// and only if nothing matched "2112345".
QFuture<MyDatabase::ScaleLabelMatch> MyDatabase::getProductFromScaleLabel(const std::string& barcode,
                                                                           const std::vector<std::string>& codes)
{
    return m_thread->run<ScaleLabelMatch>("getProductFromScaleLabel", [barcode, codes](Connection& c) {
        // A product whose own barcode is the label is sold as it always was.
        const auto whole = sql::selectRows(c, schema::table("products"), "barcode = ?", {barcode});
        if (!whole.empty())
            return ScaleLabelMatch{Product::fromJson(whole.front()), true};
        for (const std::string& code : codes) {
            // The code is bound twice, once for each column. ORDER BY id LIMIT 1 makes the choice
            // repeatable when several products match: the lowest id wins.
            const auto rows = sql::selectRows(c, schema::table("products"),
                                              "barcode = ? OR default_code = ? ORDER BY id LIMIT 1", {code, code});
            if (!rows.empty())
                return ScaleLabelMatch{Product::fromJson(rows.front()), false};
        }
        throw RecordNotFound("getProductFromScaleLabel", "no product has the scale label \"" + barcode + "\"");
    });
}

namespace {
// The patterns come from containsPattern, which escapes with a backslash.
const char* const kNameOrCodeMatch = R"(display_name LIKE ? ESCAPE '\' OR default_code LIKE ? ESCAPE '\')";
// One placeholder, so it takes one value, while kNameOrCodeMatch takes two. The raw string keeps
// the backslash single, as ESCAPE accepts exactly one character.
const char* const kBarcodeMatch = R"(barcode LIKE ? ESCAPE '\')";
} // namespace

QFuture<std::vector<Product>> MyDatabase::getProductsQueryDefaultCode(const std::string& keyword)
{
    const json::Json pattern = containsPattern(keyword);
    return readProducts("getProductsQueryDefaultCode", "products", kNameOrCodeMatch, {pattern, pattern});
}

QFuture<std::vector<Product>> MyDatabase::getProductsQueryBarCode(const std::string& keyword)
{
    return readProducts("getProductsQueryBarCode", "products", kBarcodeMatch, {containsPattern(keyword)});
}

// Returns at most one page, continuing from afterId. The caller's stillWanted is called from
// inside the queued work, so it must be callable there and whatever it refers to must still exist
// by then.
QFuture<ProductPage> MyDatabase::findProducts(productSearch::Field field, const std::string& keyword,
                                              std::int64_t afterId, int limit, std::function<bool()> stillWanted)
{
    return m_thread->run<ProductPage>(
        "findProducts", [field, keyword, afterId, limit, stillWanted = std::move(stillWanted)](Connection& c) {
            // Asked when the search gets its turn, not when it is queued, so a search given up
            // while waiting costs no query. The true flag tells this empty page from a search that
            // found nothing. An empty stillWanted means the search runs.
            if (stillWanted && !stillWanted())
                return ProductPage{{}, true};
            return ProductPage{productSearch::page(c, field, keyword, afterId, limit), false};
        });
}

QFuture<productSearch::IndexStep> MyDatabase::indexProducts(std::int64_t most)
{
    return m_thread->run<productSearch::IndexStep>(
        "indexProducts", [most](Connection& c) { return productSearch::indexSome(c, most); });
}

// Converts the caller's products in place, so the caller sees the converted values, then hands a
// copy to the other overload, which moves its argument away. That overload converts again, so
// convert has to accept values it has already converted.
QFuture<void> MyDatabase::insertProducts(std::vector<Product>& products)
{
    for (Product& product : products)
        flexible::convert(product);
    return insertProducts(std::vector<Product>(products));
}

QFuture<void> MyDatabase::insertProducts(std::vector<Product>&& products)
{
    for (Product& product : products)
        flexible::convert(product);
    // Held by shared pointer so that copying the lambda copies a pointer and not the whole page.
    // From here on products is moved from and must not be read.
    auto page = std::make_shared<const std::vector<Product>>(std::move(products));
    return replacePage(
        "insertProducts", [page](Connection& c) { replaceRecords(c, "insertProducts", "products", *page); },
        productSearch::indexWritten);
}

QFuture<void> MyDatabase::deleteProduct()
{
    return m_thread->run<void>(
        "deleteProduct", [](Connection& c) { sql::deleteRows(c, schema::table("products")); }, kLogged);
}

QFuture<std::int64_t> MyDatabase::countCatalogue(catalogueRows::Filter filter, std::optional<std::int64_t> afterId)
{
    return m_thread->run<std::int64_t>("countCatalogue", [filter = std::move(filter), afterId](Connection& c) {
        return catalogueRows::count(c, filter, afterId);
    });
}

QFuture<std::vector<Product>> MyDatabase::readCataloguePage(catalogueRows::Filter filter, catalogueRows::Place place,
                                                            int limit)
{
    return m_thread->run<std::vector<Product>>(
        "readCataloguePage", [filter = std::move(filter), place, limit](Connection& c) {
            return catalogueRows::page(c, filter, place, limit);
        });
}

QFuture<std::vector<Product>> MyDatabase::getCartProducts()
{
    return readProducts("getCartProducts", "cart");
}

// The product is converted in place, so the caller's object changes as well.
QFuture<void> MyDatabase::insertCartProduct(Product& product)
{
    flexible::convert(product);
    return replaceEach("insertCartProduct", "cart", {product.toJson()});
}

QFuture<void> MyDatabase::updateCartProduct(const Product& product)
{
    return m_thread->run<void>(
        "updateCartProduct",
        [row = product.toJson()](Connection& c) {
            // The row is found by the id it carries itself, so this call cannot give a cart line a
            // new id.
            sql::updateRowById(c, schema::table("cart"), row, row.at("id"), true);
        },
        kLogged);
}

QFuture<void> MyDatabase::deleteCartProduct(std::int64_t id)
{
    return m_thread->run<void>(
        "deleteCartProduct",
        [id](Connection& c) { sql::deleteRows(c, schema::table("cart"), "id = ?", {id}); }, kLogged);
}

QFuture<void> MyDatabase::deleteCartTable()
{
    return m_thread->run<void>(
        "deleteCartTable", [](Connection& c) { sql::deleteRows(c, schema::table("cart")); }, kLogged);
}

// Takes the lines by value, so the conversion leaves the caller's products alone. An empty list
// simply empties the cart.
QFuture<void> MyDatabase::replaceCart(std::vector<Product> lines)
{
    for (Product& line : lines)
        flexible::convert(line);
    return m_thread->run<void>("replaceCart", [lines = std::move(lines)](Connection& c) {
        // Deleting and inserting share one transaction, so if a line fails to store, the emptied
        // or half-filled cart is not committed.
        Transaction transaction(c);
        sql::deleteRows(c, schema::table("cart"));
        for (const Product& line : lines)
            sql::replaceRow(c, schema::table("cart"), line.toJson());
        transaction.commit();
    });
}
