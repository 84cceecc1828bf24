#include "screens/home/product_download.h"

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <string>
#include <utility>

#include "customWidgets/message_bar.h"
#include "networking/custom_dio.h"
#include "screens/common/background_work.h"
#include "screens/common/failure_text.h"
#include "screens/common/translate.h"
#include "screens/home/product_preparation.h"
#include "storage/database/my_database.h"
#include "utils/log.h"

namespace productdownload {

namespace {

// The stored catalogue again, after a download refused before its first page left the grid empty.
QCoro::Task<void> showStored(std::shared_ptr<HomeDownload> run)
{
    std::int64_t stored = 0;
    try {
        stored = co_await run->database->countCatalogue({});
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue).noquote() << "Stored products not counted:" << error.what();
    }
    run->received = stored;
    run->publishStored(std::nullopt, true);
}

} // namespace

bool handlePage(HomeDownload& run, ProductResponse reply, const HomeDownload::Units& units)
{
    if (!reply.accepted()) {
        const std::string words = reply.message.value_or(std::string());
        qCWarning(lcCatalogue).noquote()
            << "Product page at offset" << run.productOffset << "refused:" << QString::fromStdString(words);
        // A refusal is an answer: asking again would get the same. The catalogue stays as stored.
        run.downloading = false;
        run.replacing = false;
        MessageBar::instance().showError(words.empty() ? translate(QStringLiteral("somethingWentWrong"))
                                                       : QString::fromStdString(words));
        run.notify();
        return false;
    }
    run.productTotal = reply.product_count;
    const std::size_t received = reply.products ? reply.products->size() : 0;
    std::vector<Product> arrived = reply.products ? std::move(*reply.products) : std::vector<Product>();
    std::vector<Product> page;
    page.reserve(received);
    // The grid adds the page's rows at its end when they all follow the rows stored before them.
    const std::int64_t before = run.lastId;
    bool follows = true;
    for (Product& product : arrived) {
        if (!run.productIds.add(product.id))
            continue;
        productprep::prepare(product, units);
        // A product without an id is stored under a new row id, after every other.
        follows = follows && product.id && *product.id > before;
        run.lastId = std::max(run.lastId, product.id.value_or(run.lastId));
        page.push_back(std::move(product));
    }
    const bool stored = !page.empty();
    run.received += static_cast<std::int64_t>(page.size());
    if (received > 0 && !stored)
        qCWarning(lcCatalogue).noquote() << "Product page at offset" << run.productOffset
                                         << "brings only products already received; the download ends there";
    const bool last = !stored || HomeBloc::lastPage(run.productTotal, run.productOffset, received);
    if (last)
        run.downloading = false;
    else
        run.productOffset += HomeBloc::kPageSize;
    if (std::exchange(run.replacing, false))
        run.database->deleteProduct(); // before the page's rows: the store runs its work in order
    // The progress counts the page at once; the grid shows its rows once its group is written. The
    // first page after a failure is shown at once, in place of the failure.
    const bool now = last || run.latest.status == Status::ERROR;
    if (!run.productWrites.add(
            ProductGroup{std::move(page), follows ? std::optional(before) : std::nullopt, last}, now))
        run.notify();
    return !last;
}

QCoro::Task<void> download(std::shared_ptr<HomeDownload> run, HomeDownload::Units units)
{
    const int generation = run->generation;
    std::chrono::milliseconds pause = run->firstRetryPause;
    // The dashboard's shop for the whole download.
    const std::int64_t shopId = run->prefs.getShopId();
    pagelist::PagesAhead ahead(HomeBloc::kPageSize);
    // A total left from an earlier download says nothing about this one.
    bool totalKnown = false;
    run->downloading = true;
    while (run->current(generation)) {
        const std::int64_t offset = run->productOffset;
        std::optional<ProductResponse> reply;
        try {
            const APIClient client = co_await CustomDio::getClient();
            const auto ask = [&client, shopId](std::int64_t at) {
                return client.productPage(shopId, at, HomeBloc::kPageSize);
            };
            const std::optional<std::int64_t> total = totalKnown ? run->productTotal : -1;
            QCoro::Task<ArrivedReply> asked = ahead.read(offset, total, ask);
            ArrivedReply arrived = co_await asked;
            reply = co_await readReply<ProductResponse>(std::move(arrived));
        } catch (const std::exception& error) {
            qCWarning(lcCatalogue).noquote()
                << "Product page at offset" << offset << "failed:" << error.what();
        }
        if (!run->current(generation))
            co_return;
        if (reply) {
            pause = run->firstRetryPause;
            const bool refused = !reply->accepted();
            if (!handlePage(*run, std::move(*reply), units)) {
                run->productWrites.flush();
                if (refused && run->latest.status == Status::LOADING)
                    co_await showStored(run);
                co_return;
            }
            totalKnown = true;
            continue;
        }
        run->retryPause = pause;
        run->publish(Response<HomeDownload::Shown>::error(generalFailureText()));
        co_await BackgroundWork::pause(pause);
        pause = std::min(pause * 2, HomeBloc::kLongestRetryPause);
    }
}

} // namespace productdownload
