#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "models/product/product.h"
#include "screens/home/paced_call.h"
#include "storage/database/catalogue_rows.h"

class MyDatabase;

// The product grid over the stored catalogue. It counts the products of the filter and reads the
// rows the view asks for, a page at a time, by their place in id order; only the pages used last
// stay in memory, whatever the size of the catalogue. A record still in use elsewhere (a cart line
// made from a tile) is shown as that same record, so both stay one shared record.
class CatalogueGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that owns the products")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int kPageSize = 100;
    static constexpr std::size_t kPagesKept = 30;
    // Runs on records just read from the table, before they are shown (unit names, prices).
    using Prepare = std::function<void(const std::vector<ProductRef>&)>;

    // Rows a download adds are announced at most once per `announcePause` (see grow).
    explicit CatalogueGridModel(MyDatabase& database,
                                std::chrono::milliseconds announcePause = PacedCall::kPause,
                                QObject* parent = nullptr);

    void setPrepare(Prepare prepare) { m_prepare = std::move(prepare); }

    // Shows the products of `filter` from the start, once they are counted; the rows shown until
    // then stay.
    void show(catalogueRows::Filter filter);
    // No rows at all (a new download starts); the rows stored next are those of `filter`.
    void clear(catalogueRows::Filter filter);
    // Products with ids above `afterId` were stored: those of the filter last asked for are added at
    // the end. Each announcement redraws the grid, so while a download runs they come at most once
    // per pause; into an empty grid and with the download's `last` page, at once.
    void grow(std::int64_t afterId, bool last = false);
    // The filter last asked for, shown or being counted.
    const catalogueRows::Filter& wantedFilter() const { return m_wanted; }
    // The records were repriced in place: every tile's texts are read again.
    void refreshAll();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return m_count; }

    // The record of a row already read; none while it is being read.
    ProductRef productAt(int row) const;
    // Every record read that is still in memory: the pages kept and the records used elsewhere.
    std::vector<ProductRef> recordsInUse() const;

    // A tap on a tile: one more unit of that product in the cart, and "addedToCart" on black. A tile
    // drawn before its record is read is sold once the record arrives.
    Q_INVOKABLE void addToCart(int row);

signals:
    void countChanged();
    // The rows of a page have been read and shown.
    void pageRead(int first, int last);

private:
    struct Page {
        std::vector<ProductRef> rows;
        std::uint64_t used = 0;
    };

    void reset(std::int64_t count);
    // The rows counted since the last announcement join the grid.
    void announceGrown();
    // `again` reads a page even while a read of it is in flight; the later read wins.
    void read(int page, bool again = false);
    bool isLatestRead(int page, int epoch, int ticket) const;
    catalogueRows::Place placeOf(int page) const;
    void take(int page, std::vector<Product> rows);
    void forgetOldPages();

    MyDatabase& m_database;
    Prepare m_prepare;
    // The filter of the rows shown, and the one last asked for.
    catalogueRows::Filter m_filter;
    catalogueRows::Filter m_wanted;
    int m_count = 0;
    // Rows stored and counted, not announced yet.
    int m_grown = 0;
    PacedCall m_announce;
    // A reset makes every read in flight useless; a newer show or clear does the same to counts.
    int m_epoch = 0;
    int m_request = 0;
    // Marked as used when data() reads them, hence mutable.
    mutable std::map<int, Page> m_pages;
    mutable std::uint64_t m_clock = 0;
    // The pages being read, each with the ticket of its latest read.
    std::map<int, int> m_reading;
    int m_ticket = 0;
    // Rows tapped while their page was being read.
    std::vector<int> m_pendingTaps;
    // The first id of every page read since the last reset: a page far from the pages kept is read
    // from the nearest of these instead of from the start.
    std::map<int, std::int64_t> m_firstIds;
    std::unordered_map<std::int64_t, std::weak_ptr<Product>> m_records;
};
