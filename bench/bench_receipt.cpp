// The receipt's PDF document for orders of 10, 100 and 1 000 lines, from composed texts to bytes,
// next to a baseline that draws the same texts in the same faces with no layout: one text per row at
// fixed places, the header and the logo on every page.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include "bench_support.h"
#include "screens/printing/invoice.h"
#include "screens/printing/receipt_assets.h"

namespace {

// An odd number of runs leaves one middle sample for the median; the count is also printed in the
// report.
constexpr int kRuns = 7;

QImage logo()
{
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the SVG is blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(POS_LOGO_SVG)).render(&painter);
    return image;
}

// Builds the same receipt for a given line count except for its print time. The totals are
// constants, not sums over the lines: 1235 paid against 1234.5 leaves the 0.5 returned, whether
// there are 10 lines or 1 000.
ReceiptInputs order(int lines)
{
    ReceiptInputs in;
    in.order.id = "17";
    std::vector<Line> items;
    for (int i = 0; i < lines; ++i) {
        Line line;
        line.display_name = "Organic Green Tea Leaves " + std::to_string(i);
        line.price_unit = "12.5";
        line.qty = 1 + i % 3;
        // Every fourth line, starting with the first, carries a discount, so ten lines give three
        // (0, 4 and 8). The 1.56 is 12.5 % of one unit's 12.5, rounded.
        line.discount = i % 4 == 0 ? 12.5 : 0.0;
        line.discountAmount = i % 4 == 0 ? 1.56 : 0.0;
        items.push_back(line);
    }
    in.order.lines = items;
    in.order.amount_total = "1234.5";
    in.order.amount_return = 0.5;
    PaymentIds cash;
    cash.payment_id = 1;
    cash.amount = 1235;
    in.order.payment_method_id = std::vector<PaymentIds>{cash};
    Payment method;
    method.id = 1;
    method.name = "Cash";
    method.type = "cash";
    in.methods = {method};
    Customer customer;
    customer.name = "Ada Lovelace";
    customer.phone = "+44 20 7946 0000";
    in.customer = customer;
    in.agentName = "Grace";
    in.currencySymbol = "$";
    in.phone = "+1 555 0100";
    in.web = "shop.example";
    in.printedAt = QDateTime::currentDateTime();
    // Returning the key unchanged keeps translation lookups out of the measured time.
    in.translate = [](const QString& key) { return key; };
    return in;
}

// The same texts drawn row after row at fixed heights.
QByteArray baseline(const ReceiptContent& content, const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 720 dpi one point is ten device units, which is what the fixed coordinates below rely on.
    writer.setResolution(720);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(56.69, 56.69, 56.69, 56.69), QPageLayout::Point));
    QPainter painter(&writer);
    const QFont regular = receiptassets::regular(14);
    const QFont medium = receiptassets::medium(14);
    constexpr double row = 170; // 17 pt in device units
    // The height inside the margins: A4's 842 pt less twice 56.69 pt is about 7286 units. The
    // header leaves y at 1920, so 31 rows of 170 fit on a page.
    const double bottom = writer.pageLayout().paintRectPixels(720).height();
    double y = 0;
    // Resets y, so it has to run at the start of each page before any row. A missing customer name
    // or phone still takes up its row as empty text.
    const auto header = [&] {
        painter.drawImage(QRectF(1500, 80, 720, 720), picture);
        painter.setFont(regular);
        y = 900;
        for (const QString& text :
             {QString::fromLatin1(ReceiptContent::kShopName), content.phoneLine, content.web,
              content.servedBy, content.customerName.value_or(""), content.customerPhone.value_or("")}) {
            painter.drawText(QPointF(900, y), text);
            y += row;
        }
    };
    // Breaks the page before drawing, so both texts of a row land on the same page and share one
    // y.
    const auto pair = [&](const QString& left, const QString& right) {
        if (y + row > bottom) {
            writer.newPage();
            header();
        }
        painter.setFont(regular);
        painter.drawText(QPointF(900, y), left);
        painter.setFont(medium);
        painter.drawText(QPointF(3300, y), right);
        y += row;
    };
    header();
    for (const ReceiptItem& item : content.items) {
        pair(item.name, item.price);
        // A discount takes a row of its own, so ten items fill 13 rows.
        if (item.discount)
            pair(item.discount->left, item.discount->right);
    }
    pair(content.total.left, content.total.right);
    for (const ReceiptRow& payment : content.payments)
        pair(payment.left, payment.right);
    pair(content.change.left, content.change.right);
    pair(content.orderLine, content.printedAt);
    // Ending the painter completes the PDF in the buffer; this must happen before the bytes are
    // returned.
    painter.end();
    return bytes;
}

// Times each call of `build` separately. An empty result is only reported on stderr, and its time
// still counts towards the median.
template <class Build> double medianMs(Build build)
{
    std::vector<double> samples;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = build();
        samples.push_back(bench::msSince(timer));
        if (bytes.isEmpty())
            std::fprintf(stderr, "empty document\n");
    }
    return bench::percentile(samples, 0.5);
}

} // namespace

int main(int argc, char** argv)
{
    // No display is needed to write a PDF.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the variable has to be
    // set beforehand.
    QGuiApplication app(argc, argv);
    // Rasterised once and shared by both sides, so SVG rendering is in neither figure.
    const QImage picture = logo();
    // The faces load once per run; the first document pays for it.
    Invoice(buildReceiptContent(order(1)), picture).buildPdf();

    for (const int lines : {10, 100, 1000}) {
        const ReceiptInputs in = order(lines);
        const double receipt = medianMs([&] { return Invoice(buildReceiptContent(in), picture).buildPdf(); });
        const ReceiptContent content = buildReceiptContent(in);
        const double plain = medianMs([&] { return baseline(content, picture); });
        // An extra, untimed build that only supplies the document size; the division drops any
        // partial KiB.
        const QByteArray sample = Invoice(content, picture).buildPdf();
        bench::report(
            qPrintable(QStringLiteral("receipt of %1 lines, median of %2 (ms)").arg(lines).arg(kRuns)),
            QStringLiteral("%1   (%2 KiB)").arg(receipt, 0, 'f', 1).arg(sample.size() / 1024));
        bench::report(qPrintable(QStringLiteral("  baseline: same texts, no layout (ms)")),
                      QString::number(plain, 'f', 1));
    }
    return 0;
}
