/*
 * Turns each POS operation into an HttpCall and hands it on with the configured client and base
 * address. Most operations go through `send`, which gives the reply as a typed record; productPage
 * and customerPage stop at the ArrivedReply, so the caller decides when to decode it. No method
 * here is a coroutine itself: each builds its call at once and returns the task of the function it
 * calls.
 */
#include "networking/api_client.h"

#include <utility>

#include "networking/http_call.h"
#include "networking/reply_reader.h"

namespace {

const QString kPos = QStringLiteral("/kestrun/pos");

QString decimal(std::int64_t number)
{
    return QString::number(number);
}

// The body stays absent and the content type empty, so requestHeaders keeps the client's default
// content type.
HttpCall get(QString operation, QString path, QList<QPair<QString, QString>> query = {})
{
    return {std::move(operation), "GET", std::move(path), std::move(query), std::nullopt, {}};
}

// Copies the bytes of `body`, so the caller's string need not outlive the call. The size is passed
// explicitly because a zero byte would otherwise end the text early.
HttpCall withBody(QString operation, QByteArray method, QString path, const std::string& body)
{
    return {std::move(operation),
            std::move(method),
            std::move(path),
            {},
            QByteArray(body.data(), static_cast<qsizetype>(body.size())),
            {}};
}

QList<QPair<QString, QString>> shopQuery(std::int64_t shopId)
{
    return {{"config_id", decimal(shopId)}};
}

// Shop 3, offset 200 and limit 100 give config_id=3, offset=200, limit=100, in that order.
QList<QPair<QString, QString>> pageQuery(std::int64_t shopId, std::int64_t offset, std::int64_t limit)
{
    return {{"config_id", decimal(shopId)}, {"offset", decimal(offset)}, {"limit", decimal(limit)}};
}

// Shared by getProducts and productPage, so the decoded and the undecoded page come from the same
// request.
HttpCall productsCall(std::int64_t shopId, std::int64_t offset, std::int64_t limit)
{
    return get("getProducts", kPos + "/products", pageQuery(shopId, offset, limit));
}

HttpCall customersCall(std::int64_t shopId, std::int64_t offset, std::int64_t limit)
{
    return get("getCustomers", kPos + "/customers", pageQuery(shopId, offset, limit));
}

} // namespace

APIClient::APIClient(HttpClient client, QString baseUrl)
    : m_client(std::move(client))
    , m_baseUrl(std::move(baseUrl))
{
}

// `R` picks the record the reply is read into. The definition stands ahead of the operations
// because their calls instantiate it in this file.
template <class R> QCoro::Task<R> APIClient::send(HttpCall call) const
{
    return fetchRecord<R>(m_client, m_baseUrl, std::move(call));
}

QCoro::Task<SplashResponse> APIClient::splashData() const
{
    return send<SplashResponse>(get("splashData", kPos + "/splashdata"));
}

QCoro::Task<BaseModel> APIClient::loginPage() const
{
    // The body is present but empty, and the form content type takes the place of the client's
    // default in requestHeaders.
    return send<BaseModel>(
        {"loginPage", "POST", kPos + "/login", {}, QByteArray(""), "application/x-www-form-urlencoded"});
}

QCoro::Task<LoginResponse> APIClient::shopData() const
{
    return send<LoginResponse>(get("shopData", kPos + "/dashboard"));
}

QCoro::Task<Session> APIClient::shopSession(std::int64_t shopId) const
{
    return send<Session>(get("shopSession", kPos + "/session", shopQuery(shopId)));
}

QCoro::Task<PaymentResponse> APIClient::payments(std::int64_t shopId) const
{
    return send<PaymentResponse>(get("payments", kPos + "/payment/method", shopQuery(shopId)));
}

QCoro::Task<PriceListResponse> APIClient::getPriceListData(std::int64_t shopId) const
{
    return send<PriceListResponse>(get("getPriceListData", kPos + "/pricelists", shopQuery(shopId)));
}

QCoro::Task<CashOpen> APIClient::getCashOpen(std::int64_t shopId) const
{
    // The shop is part of the path here, not a `config_id` in the query: shop 3 gives
    // /kestrun/pos/3/cashOpen. setCashOpen posts to the same path.
    return send<CashOpen>(get("getCashOpen", kPos + "/" + decimal(shopId) + "/cashOpen"));
}

QCoro::Task<CategoryResponse> APIClient::getCategories(std::int64_t shopId, std::int64_t offset,
                                                       std::int64_t limit) const
{
    return send<CategoryResponse>(
        get("getCategories", kPos + "/categories", pageQuery(shopId, offset, limit)));
}

QCoro::Task<ProductResponse> APIClient::getProducts(std::int64_t shopId, std::int64_t offset,
                                                    std::int64_t limit) const
{
    return send<ProductResponse>(productsCall(shopId, offset, limit));
}

QCoro::Task<UOMResponse> APIClient::getUOM(std::int64_t shopId) const
{
    return send<UOMResponse>(get("getUOM", kPos + "/product/uom", shopQuery(shopId)));
}

QCoro::Task<CustomerResponse> APIClient::getCustomers(std::int64_t shopId, std::int64_t offset,
                                                      std::int64_t limit) const
{
    return send<CustomerResponse>(customersCall(shopId, offset, limit));
}

QCoro::Task<ArrivedReply> APIClient::productPage(std::int64_t shopId, std::int64_t offset,
                                                 std::int64_t limit) const
{
    // receiveReply takes the client and the address by value, so the running request holds copies
    // and does not depend on this object.
    return receiveReply(m_client, m_baseUrl, productsCall(shopId, offset, limit));
}

QCoro::Task<ArrivedReply> APIClient::customerPage(std::int64_t shopId, std::int64_t offset,
                                                  std::int64_t limit) const
{
    return receiveReply(m_client, m_baseUrl, customersCall(shopId, offset, limit));
}

QCoro::Task<AddCustomerResponse> APIClient::createCustomer(const std::string& body) const
{
    return send<AddCustomerResponse>(withBody("createCustomer", "POST", kPos + "/customer/create", body));
}

QCoro::Task<AddCustomerResponse> APIClient::editCustomer(std::int64_t customerId,
                                                         const std::string& body) const
{
    // The customer id goes into the path: 42 gives /kestrun/pos/customer/update/42.
    return send<AddCustomerResponse>(
        withBody("editCustomer", "PUT", kPos + "/customer/update/" + decimal(customerId), body));
}

QCoro::Task<LoginResponse> APIClient::orderSync(const std::string& body) const
{
    // The reply is read as a LoginResponse, the same record shopData gives.
    return send<LoginResponse>(withBody("orderSync", "POST", kPos + "/sync/orders", body));
}

QCoro::Task<BaseModel> APIClient::setCashOpen(std::int64_t shopId, const std::string& body) const
{
    return send<BaseModel>(withBody("setCashOpen", "POST", kPos + "/" + decimal(shopId) + "/cashOpen", body));
}

QCoro::Task<CashClose> APIClient::getCashClose(std::int64_t shopId) const
{
    // Uses the path setCashClose posts to; the HTTP method alone tells reading from closing.
    return send<CashClose>(get("getCashClose", kPos + "/" + decimal(shopId) + "/cashClose"));
}

QCoro::Task<BaseModel> APIClient::setCashClose(std::int64_t shopId, const std::string& body) const
{
    return send<BaseModel>(
        withBody("setCashClose", "POST", kPos + "/" + decimal(shopId) + "/cashClose", body));
}
