#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>

#include "bench_support.h"
#include "models/common/json_fields.h"

// Decoding time of replies by their shape: doubling the keys of one object should about double the
// time (the insertion-ordered type alone grows with the square), and a large price list reply.
namespace {

std::string objectWithKeys(int count)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

std::string priceLists(int lists, int products)
{
    std::string text = R"({"success":true,"pricelists":[)";
    for (int l = 0; l < lists; ++l) {
        text += (l ? ",{\"id\":" : "{\"id\":") + std::to_string(l) + R"(,"name":"List","data":[)";
        for (int p = 0; p < products; ++p)
            text += (p ? ",{\"productId\":" : "{\"productId\":") + std::to_string(p) + ",\"price\":12.5}";
        text += "]}";
    }
    return text + "]}";
}

void measure(const char* name, const std::string& text)
{
    QElapsedTimer timer;
    timer.start();
    const json::Json value = json::parse(text);
    const double ms = bench::msSince(timer);
    bench::report(name, QStringLiteral("%1 ms for %2 KiB").arg(ms, 0, 'f', 1)
                            .arg(text.size() / 1024));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    measure("object of 80 000 keys", objectWithKeys(80000));
    measure("object of 160 000 keys", objectWithKeys(160000));
    measure("5 price lists of 100 000 products", priceLists(5, 100000));
    return 0;
}
