#pragma once

#include <QFuture>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/category/category.h"
#include "models/customer/customer.h"
#include "models/holdCart/hold_cart_model.h"
#include "models/loginModel/session.h"
#include "models/order/order_model.h"
#include "models/order/sale_figures.h"
#include "models/payment/payment.h"
#include "models/pricelist/price_list.h"
#include "models/product/product.h"
#include "models/splash/splash_response.h"
#include "storage/database/catalogue_rows.h"
#include "storage/database/database_thread.h"
#include "storage/database/product_search.h"
#include "storage/database/store_file.h"

// A held cart as read, with the id of its row, so that removing it touches that row only.
struct StoredHoldCart {
    std::int64_t rowId = 0;
    HoldCartModel cart;
};

// An order as read, with the id of its row, so that rewriting it touches that row only.
struct StoredOrder {
    std::int64_t rowId = 0;
    OrderModel order;
    // The body of the first upload attempt; none for orders stored before bodies were kept.
    std::optional<std::string> body;
    // Why the server last refused the order; none when it never did.
    std::optional<std::string> refusal;

    // What every upload of this order sends: the first attempt's bytes, or for an order stored
    // without them, its stored content as before.
    std::string uploadBody() const { return body ? *body : json::toText(order.toJson()); }
};

// A stored order of one session, its figures only, with the upload state of its row ("sync" or "unsync").
struct SessionOrder {
    SaleFigures sale;
    std::string status;
};

// What the orders list shows of a stored order, read without its content (a till holds 100 000 orders
// and more); the content is read when the order's detail opens.
struct OrderListing {
    std::int64_t rowId = 0;
    std::string name;
    std::int64_t creationDate = 0; // microseconds since the epoch
    std::string status;
};

// The listed orders ("sync" and "unsync" only) in the order they were made, and how many orders of
// the whole table are not uploaded.
struct OrderListings {
    std::vector<OrderListing> orders;
    std::int64_t offlineCount = 0;
};

// One page of a catalogue search. A search that a newer one has superseded while it waited its turn
// is dropped unread.
struct ProductPage {
    std::vector<Product> products;
    bool dropped = false;
};

// The local store: every query of the program. One connection on its own thread; operations run in
// the order issued, so a read sees every write issued before it, waited for or not. Each operation
// returns a future whose failure is a DatabaseError naming the operation. Writes that callers do not
// wait for also log their failures. Record writers that take a non-const reference turn the flexible
// fields (a JSON boolean standing for "none") into "1"/"0" in the caller's record.
class MyDatabase {
public:
    // The store in `folder` (created when missing); the file is opened on first use.
    explicit MyDatabase(const QString& folder);
    // Runs every operation still queued before closing.
    ~MyDatabase();
    MyDatabase(const MyDatabase&) = delete;
    MyDatabase& operator=(const MyDatabase&) = delete;

    // The shared instance, in the data folder of this run. Drained and closed when the application
    // object goes away.
    static MyDatabase& db();

    // Completes once the connection is open (opening it, and creating the tables, on first use).
    QFuture<void> database();
    // Once open: where a damaged file was moved before a fresh store was started, and what was carried
    // over from it; no place when the file was sound, and after the first call (the cashier is told
    // once).
    QFuture<store_file::Damage> takeDamagedFileSetAside();
    // Called on the database thread with the failure of every write that is not waited for.
    void onWriteFailure(std::function<void(const QString&)> listener);
    QString filePath() const { return m_file; }

    // Countries, cashiers, categories, price lists, payment methods.
    QFuture<std::vector<Country>> getCountries();
    QFuture<void> insertCounty(std::vector<Country>& countries);
    QFuture<std::vector<User>> getUsers();
    QFuture<void> insertUsers(std::vector<User>& users);
    QFuture<std::vector<Category>> getCategories();
    QFuture<void> insertCategories(std::vector<Category>& categories);
    QFuture<std::vector<PriceListItem>> getPriceList();
    QFuture<void> insertPriceList(const std::vector<PriceListItem>& priceLists);
    // Result: the row id.
    QFuture<std::int64_t> insertPriceListItem(const PriceListItem& priceList);
    QFuture<std::vector<Payment>> getPaymentMethods();
    QFuture<void> insertPayments(const std::vector<Payment>& payments);

    // Catalogue.
    QFuture<std::vector<Product>> getProducts();
    // Fails with RecordNotFound when no product has the barcode.
    QFuture<Product> getProductFromBarcode(const std::string& barcode);
    // A scanned scale label: the product with the whole label as its barcode (wholeBarcode), else
    // the first by id whose barcode or reference is one of `codes`, tried in order. Fails with
    // RecordNotFound when there is none.
    struct ScaleLabelMatch {
        Product product;
        bool wholeBarcode = false;
    };
    QFuture<ScaleLabelMatch> getProductFromScaleLabel(const std::string& barcode, const std::vector<std::string>& codes);
    QFuture<std::vector<Product>> getProductsQueryDefaultCode(const std::string& keyword);
    QFuture<std::vector<Product>> getProductsQueryBarCode(const std::string& keyword);
    // Up to `limit` products after id `afterId` whose barcode (Field::Barcode), or name or reference,
    // holds the keyword as typed, in id order: what the two queries above find, a page at a time,
    // read through the search index. `stillWanted` is asked on the database thread when the search's
    // turn comes.
    QFuture<ProductPage> findProducts(productSearch::Field field, const std::string& keyword, std::int64_t afterId,
                                      int limit, std::function<bool()> stillWanted = {});
    // Takes at most `most` stored products into the search index. Only a store upgraded from a
    // version without the index has many waiting (all its catalogue).
    QFuture<productSearch::IndexStep> indexProducts(std::int64_t most);
    // One page of the download, in one transaction; the search index takes the rows in a few hundred
    // at a time.
    QFuture<void> insertProducts(std::vector<Product>& products);
    // The same for a page the caller is done with: its records move to the database thread.
    QFuture<void> insertProducts(std::vector<Product>&& products);
    QFuture<void> deleteProduct();
    // The stored catalogue as the grid reads it (see catalogue_rows.h): how many products a filter
    // shows (with `afterId`, only those with a greater id), and one page of them from a place.
    QFuture<std::int64_t> countCatalogue(catalogueRows::Filter filter, std::optional<std::int64_t> afterId = {});
    QFuture<std::vector<Product>> readCataloguePage(catalogueRows::Filter filter, catalogueRows::Place place,
                                                    int limit);

    // The current cart, one row per product.
    QFuture<std::vector<Product>> getCartProducts();
    QFuture<void> insertCartProduct(Product& product);
    QFuture<void> updateCartProduct(const Product& product);
    QFuture<void> deleteCartProduct(std::int64_t id);
    QFuture<void> deleteCartTable();
    // The cart table becomes exactly `lines`, in one transaction.
    QFuture<void> replaceCart(std::vector<Product> lines);

    // Customers.
    QFuture<std::vector<Customer>> getCustomers();
    // Customers whose name, phone or street holds the keyword as typed: "%" and "_" match themselves.
    QFuture<std::vector<Customer>> getCustomersByKeword(const std::string& keyword);
    // Up to `limit` customers after id `afterId` whose name, phone or street holds `keyword` (all
    // customers for an empty one), in id order; read through the search index.
    QFuture<std::vector<Customer>> getCustomerPage(const std::string& keyword, std::int64_t afterId, int limit);
    // Downloaded customers, a page in one transaction: a missing sync_status becomes "synced".
    QFuture<void> insertCustomers(std::vector<Customer>& customers);
    QFuture<void> insertCustomers(std::vector<Customer>&& customers);
    QFuture<void> insertCustomer(Customer& customer);
    // Writes the customer over the row `rowId` (by default the customer's own id). The server may
    // answer an edit with another id: the edited row then takes it, replacing any row that had it.
    QFuture<void> updateCustomer(const Customer& customer,
                                 std::optional<std::int64_t> rowId = std::nullopt);

    // Held carts. Result of the insert: the row id; of the removal: the number of rows removed
    // (0 or 1: the row must still have the date it was read with).
    QFuture<std::vector<StoredHoldCart>> getHoldCarts();
    QFuture<std::int64_t> insertHoldCartData(const std::string& date, const std::string& holdModelList);
    QFuture<int> removeCartHold(std::int64_t rowId, const std::string& date);

    // Orders. `creationDate` is microseconds since the epoch as decimal text. Result of the insert: the
    // row id; of the update: the number of rows changed (0 or 1: the row must still have that name).
    QFuture<std::vector<StoredOrder>> getOrders();
    QFuture<std::vector<StoredOrder>> getOrdersByDate(std::int64_t from, std::int64_t to);
    // The list fields of every order, or of those made from `from` to `to` (both included).
    QFuture<OrderListings> getOrderListings(std::optional<std::pair<std::int64_t, std::int64_t>> range = {});
    // One order with its content; none when the row is gone.
    QFuture<std::optional<StoredOrder>> getOrder(std::int64_t rowId);
    // The orders not uploaded yet, oldest first.
    QFuture<std::vector<StoredOrder>> getOfflineOrders();
    QFuture<std::int64_t> insertOrder(const std::string& name, const std::string& creationDate,
                                      const std::string& status, const std::string& content);
    QFuture<int> updateOrderStatus(std::int64_t rowId, const std::string& name, const std::string& status,
                                   const std::string& content);
    // Keeps the server's reason for refusing the order of row `rowId`, shown on its detail.
    QFuture<void> setOrderRefusal(std::int64_t rowId, const std::string& reason);
    // A sale: the order row, the body its uploads send and the emptied cart table in one transaction,
    // so whatever moment the till stops at, the sale is either still in the cart or stored as an
    // order. Result: the row id; a failure is the caller's to show.
    QFuture<std::int64_t> recordSale(const std::string& name, std::int64_t creationDate, const std::string& status,
                                     const std::string& content, const std::string& body);
    // The stored orders whose content carries this session id, in the order they were made; a row
    // whose content is not JSON is left out (and logged), so one damaged row cannot hide a session.
    QFuture<std::vector<SessionOrder>> getSessionOrders(std::int64_t sessionId);
    // The latest creation instant of any stored order, 0 when there is none.
    QFuture<std::int64_t> latestOrderTime();

private:
    // One replace per row, without a transaction; a failing row is logged and the others still go in.
    // With a `logLabel`, each new row id is logged after it.
    QFuture<void> replaceEach(const char* operation, const char* table, std::vector<json::Json> rows,
                              const char* logLabel = nullptr);
    // A page of a download written by `write` in one transaction, with `index` run before the commit:
    // a page costs one commit, not one per row. Rows that failed (a DatabaseError from `write`) still
    // leave the others stored.
    QFuture<void> replacePage(const char* operation, std::function<void(Connection&)> write,
                              void (*index)(Connection&));
    // Products and cart lines, read without the JSON step (see product_rows.h).
    QFuture<std::vector<Product>> readProducts(const char* operation, const char* table, std::string where = {},
                                               std::vector<json::Json> values = {});
    template <class R>
    QFuture<std::vector<R>> readAll(const char* operation, const char* table, std::string where = {},
                                    std::vector<json::Json> values = {});

    QString m_file;
    std::shared_ptr<store_file::Damage> m_damage;
    // Set on the database thread once the file is open.
    std::shared_ptr<std::atomic<bool>> m_opened;
    std::unique_ptr<DatabaseThread> m_thread;
};
