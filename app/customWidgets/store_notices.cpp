/*
 * Turns storage trouble into messages on the message bar: failed writes while running, repeated
 * ones held back, and a damaged database file that was set aside. watch registers both and returns
 * without waiting for either.
 */
#include "customWidgets/store_notices.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QMetaObject>

#include <atomic>

#include "customWidgets/message_bar.h"
#include "customWidgets/tr.h"
#include "storage/database/my_database.h"

namespace store_notices {

void watch(MyDatabase& database, QObject* context)
{
    MessageBar* bar = &MessageBar::instance();
    database.onWriteFailure([bar](const QString&) {
        static std::atomic<qint64> lastShown{0};
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        qint64 last = lastShown.load();
        // Failures within the display time of the last message are dropped. If two threads pass
        // the time check together, the exchange succeeds for only one.
        if (now - last < MessageBar::kShowMilliseconds || !lastShown.compare_exchange_strong(last, now))
            return;
        // Queued, so the bar is touched only in its own thread.
        QMetaObject::invokeMethod(
            bar, [bar] { bar->showError(Tr::instance().text(QStringLiteral("storeWriteFailed"))); },
            Qt::QueuedConnection);
    });
    // Runs in the thread of context, and not at all if context is destroyed first.
    database.takeDamagedFileSetAside().then(context, [](const store_file::Damage& damage) {
        if (damage.setAside.isEmpty())
            return;
        if (damage.carriedOver == 0 && damage.unreadable == 0)
            MessageBar::instance().showError(Tr::instance().text(QStringLiteral("localDataDamaged")));
        else
            MessageBar::instance().showError(Tr::instance()
                                                 .text(QStringLiteral("localDataCarriedOver"))
                                                 .arg(damage.carriedOver)
                                                 .arg(damage.unreadable));
    });
}

} // namespace store_notices
