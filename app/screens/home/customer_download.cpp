/*
 * Walks the customer list by offset and hands accepted pages to customerWrites. download() reads a
 * page through PagesAhead, then handlePage() judges it and moves customerOffset on. A refused,
 * failed or last page ends the walk with a flush of customerWrites, so that pages still grouped
 * there are not left behind.
 */
#include "screens/home/customer_download.h"

#include "networking/custom_dio.h"
#include "utils/log.h"

namespace customerdownload {

bool handlePage(HomeDownload& run, CustomerResponse reply)
{
    if (!reply.accepted())
        return false;
    run.customerTotal = reply.customer_count;
    std::vector<Customer> customers = reply.customers ? std::move(*reply.customers) : std::vector<Customer>();
    std::size_t fresh = 0;
    for (const Customer& customer : customers)
        fresh += run.customerIds.add(customer.id) ? 1 : 0;
    if (!customers.empty() && fresh == 0)
        qCWarning(lcCatalogue).noquote() << "Customer page at offset" << run.customerOffset
                                         << "brings only customers already received; the download ends there";
    // Worked out before the customers are moved away and while customerOffset still names this
    // page. An empty customerTotal counts as 0 in lastPage(), so it ends the list here.
    const bool last =
        fresh == 0 || HomeBloc::lastPage(run.customerTotal, run.customerOffset, customers.size());
    if (!customers.empty())
        run.customerWrites.add(CustomerGroup{std::move(customers)}, last);
    if (last)
        return false;
    run.customerOffset += HomeBloc::kPageSize;
    return true;
}

QCoro::Task<void> download(std::shared_ptr<HomeDownload> run)
{
    const std::int64_t shopId = run->prefs.getShopId();
    pagelist::PagesAhead ahead(HomeBloc::kPageSize);
    while (!run->ended()) {
        const std::int64_t offset = run->customerOffset;
        std::optional<CustomerResponse> reply;
        try {
            const APIClient client = co_await CustomDio::getClient();
            const auto ask = [&client, shopId](std::int64_t at) {
                return client.customerPage(shopId, at, HomeBloc::kPageSize);
            };
            // customerTotal is -1 before the first reply, so nothing is asked ahead then. With a
            // total of 100, reading offset 20 also asks for 40, 60 and 80.
            QCoro::Task<ArrivedReply> asked = ahead.read(offset, run->customerTotal, ask);
            ArrivedReply arrived = co_await asked;
            reply = co_await readReply<CustomerResponse>(std::move(arrived));
        } catch (const std::exception& error) {
            if (!run->ended())
                qCWarning(lcCatalogue).noquote()
                    << "Customer page at offset" << offset << "failed, customers stop there:" << error.what();
            run->customerWrites.flush();
            co_return;
        }
        if (run->ended() || !handlePage(*run, std::move(*reply))) {
            run->customerWrites.flush();
            co_return;
        }
    }
}

} // namespace customerdownload
