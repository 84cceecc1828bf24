/*
 * Gathers what a receipt needs from the database, preferences, currency and settings, and hands it
 * to buildReceiptContent(). generateInvoice() goes one step further and returns the PDF bytes.
 */
#include "screens/printing/receipt_sources.h"

#include <qcoro/qcorofuture.h>

#include "customWidgets/tr.h"
#include "screens/common/translate.h"
#include "screens/printing/invoice.h"
#include "screens/printing/receipt_assets.h"
#include "state/run_currency.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"
#include "utils/log.h"

// The order and customer are taken by value so that they live in the coroutine across the wait for
// the database.
QCoro::Task<ReceiptContent> receiptContentFor(Order order, std::optional<Customer> customer)
{
    ReceiptInputs inputs;
    try {
        inputs.methods = co_await MyDatabase::db().getPaymentMethods();
    } catch (const std::exception& error) {
        // The receipt is still composed without the methods: its payment rows then have amounts
        // but no names, and paidInCash stays false.
        qCWarning(lcReceipt, "The payment methods for the receipt could not be read: %s", error.what());
    }
    inputs.order = std::move(order);
    inputs.customer = std::move(customer);
    inputs.agentName = MySharedPref().getsAgentName();
    inputs.currencySymbol = RunCurrency::instance().currencySymbol();
    inputs.decimals = RunCurrency::instance().decimals();
    inputs.phone = AppSettings::current().receiptPhone;
    inputs.web = AppSettings::current().receiptWeb;
    inputs.printedAt = QDateTime::currentDateTime();
    inputs.translate = translate;
    inputs.language = Tr::instance().locale();
    co_return buildReceiptContent(inputs);
}

// The page size is ignored; the bytes are whatever Invoice::buildPdf() produces.
QCoro::Task<QByteArray> generateInvoice(QPageSize /*pageFormat*/, Order order,
                                        std::optional<Customer> customer)
{
    const ReceiptContent content = co_await receiptContentFor(std::move(order), std::move(customer));
    co_return Invoice(content, receiptassets::logo()).buildPdf();
}
