#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include <qcoro/qcorotask.h>

#include "models/balanceModel/cash_close.h"
#include "models/balanceModel/cash_open.h"
#include "models/category/category.h"
#include "models/common/base_model.h"
#include "models/customer/customer.h"
#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"
#include "models/payment/payment.h"
#include "models/pricelist/price_list.h"
#include "models/product/product.h"
#include "models/product/uom.h"
#include "models/splash/splash_response.h"
#include "networking/http_call.h"
#include "networking/http_client.h"

// The server's POS operations. Made by CustomDio::getClient for each use and holding nothing but the
// configured client and the server base address. Each operation gives the reply record or throws an
// ApiError; a reply whose "success" is false is still a reply (the caller decides). The operation
// copies what it needs before it suspends, so the client may be dropped while a request runs.
// Ids are integers, so they can only ever land in the path or query as decimal numbers.
class APIClient {
public:
    // An empty client refuses every operation (no server address); it exists so tasks can hold one.
    APIClient() = default;
    APIClient(HttpClient client, QString baseUrl);

    const HttpClient& client() const { return m_client; }
    const QString& baseUrl() const { return m_baseUrl; }

    QCoro::Task<SplashResponse> splashData() const;
    // The credentials travel in the "Login" header; the request has no body.
    QCoro::Task<BaseModel> loginPage() const;
    QCoro::Task<LoginResponse> shopData() const;
    QCoro::Task<Session> shopSession(std::int64_t shopId) const;
    QCoro::Task<PaymentResponse> payments(std::int64_t shopId) const;
    QCoro::Task<PriceListResponse> getPriceListData(std::int64_t shopId) const;
    QCoro::Task<CashOpen> getCashOpen(std::int64_t shopId) const;
    QCoro::Task<CategoryResponse> getCategories(std::int64_t shopId, std::int64_t offset,
                                                std::int64_t limit) const;
    QCoro::Task<ProductResponse> getProducts(std::int64_t shopId, std::int64_t offset,
                                             std::int64_t limit) const;
    QCoro::Task<UOMResponse> getUOM(std::int64_t shopId) const;
    QCoro::Task<CustomerResponse> getCustomers(std::int64_t shopId, std::int64_t offset,
                                               std::int64_t limit) const;
    // The same pages as they arrive, read later with readReply<ProductResponse> or
    // readReply<CustomerResponse>: a page list asks for its next pages while it reads this one.
    QCoro::Task<ArrivedReply> productPage(std::int64_t shopId, std::int64_t offset, std::int64_t limit) const;
    QCoro::Task<ArrivedReply> customerPage(std::int64_t shopId, std::int64_t offset, std::int64_t limit) const;
    // Bodies are JSON documents as UTF-8 text.
    QCoro::Task<AddCustomerResponse> createCustomer(const std::string& body) const;
    QCoro::Task<AddCustomerResponse> editCustomer(std::int64_t customerId, const std::string& body) const;
    QCoro::Task<LoginResponse> orderSync(const std::string& body) const;
    QCoro::Task<BaseModel> setCashOpen(std::int64_t shopId, const std::string& body) const;
    QCoro::Task<CashClose> getCashClose(std::int64_t shopId) const;
    QCoro::Task<BaseModel> setCashClose(std::int64_t shopId, const std::string& body) const;

private:
    template <class R> QCoro::Task<R> send(HttpCall call) const;

    HttpClient m_client;
    QString m_baseUrl;
};
