/*
 * Asks the server for the closing figures of a configuration and tells the cashier when they are
 * missing or refused. Exceptions from getting the client or from the call are logged and end as an
 * empty reply, so one check afterwards covers both.
 */
#include "screens/balanceScreen/cash_close_data.h"

#include "customWidgets/message_bar.h"
#include "networking/api_error.h"
#include "networking/custom_dio.h"
#include "screens/common/translate.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/log.h"

QCoro::Task<std::optional<CashClose>> getCashCloseData(std::int64_t configId)
{
    // Stays empty when either wait below throws.
    std::optional<CashClose> reply;
    try {
        const APIClient client = co_await CustomDio::getClient();
        reply = co_await client.getCashClose(configId);
    } catch (const ApiError& error) {
        qCWarning(lcCashClose).noquote() << error.message();
    } catch (const std::exception& error) {
        qCWarning(lcCashClose) << "The cash-close figures did not come:" << error.what();
    }
    if (!reply) {
        MessageBar::instance().showError(translate(QStringLiteral("error")));
        co_return std::nullopt;
    }
    // A reply without "success" counts as refused. It is still returned, so the caller has to look
    // at "success" itself.
    if (reply->success.value_or(false))
        MySharedPref().setConfigId(configId);
    else if (reply->message && !reply->message->empty())
        MessageBar::instance().showError(QString::fromStdString(*reply->message));
    else // a refusal without words is still said
        MessageBar::instance().showError(translate(QStringLiteral("somethingWentWrong")));
    co_return reply;
}
