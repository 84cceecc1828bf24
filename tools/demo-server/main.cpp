// The demo back office: `demo-server --port N [--products N] [--customers N]`, on 127.0.0.1 only.
#include "demo_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Leaves `out` as it was and returns true when the option is absent, so the caller's preset value
// stands. A present option must be a whole number within the range, both ends included; otherwise
// the complaint is printed here and the caller only has to pick the exit code.
bool readCount(const QCommandLineParser& parser, const QString& name, std::int64_t& out)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // `ok` tells a real 0 from the 0 that toLongLong returns for text such as "12x" or a number
    // too large for 64 bits.
    const qlonglong value = parser.value(name).toLongLong(&ok);
    if (!ok || value < 0 || value > 10'000'000) {
        std::fprintf(stderr, "demo-server: --%s needs a whole number from 0 to 10000000, not \"%s\"\n",
                     qPrintable(name), qPrintable(parser.value(name)));
        return false;
    }
    out = value;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Demo back office for the till. Expects the API credential in POS_API_CREDENTIAL; the agent's "
        "login and password are POS_DEMO_AGENT_LOGIN and POS_DEMO_AGENT_PASSWORD (both \"demo\" when "
        "unset)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1; 0 picks a free one."),
                      QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("products"), QStringLiteral("Number of generated products."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("customers"), QStringLiteral("Number of generated customers."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("quiet"), QStringLiteral("Do not log each request.")});
    // Prints and exits by itself for --help and for unknown options, so the code below runs only
    // with a command line that parsed.
    parser.process(app);

    demo::DemoOptions options;
    options.apiCredential = qgetenv("POS_API_CREDENTIAL");
    if (options.apiCredential.isEmpty()) {
        std::fprintf(stderr, "demo-server: POS_API_CREDENTIAL is not set; export the API credential the "
                             "till uses before starting the demo back office\n");
        return 2;
    }
    // A variable that is set but empty still replaces the default login; only an unset one keeps
    // it. The password below follows the same rule.
    if (qEnvironmentVariableIsSet("POS_DEMO_AGENT_LOGIN"))
        options.agentLogin = qEnvironmentVariable("POS_DEMO_AGENT_LOGIN").toStdString();
    if (qEnvironmentVariableIsSet("POS_DEMO_AGENT_PASSWORD"))
        options.agentPassword = qEnvironmentVariable("POS_DEMO_AGENT_PASSWORD").toStdString();

    std::int64_t port = -1;
    // The option is required, so isSet is asked first: readCount accepts an absent option. Its own
    // limit is far above the port range, so 70000 passes it and is stopped by the last test. That
    // test also keeps the later cast to quint16 from cutting off bits.
    if (!parser.isSet(QStringLiteral("port")) || !readCount(parser, QStringLiteral("port"), port) ||
        port > 65535) {
        std::fprintf(stderr, "demo-server: --port needs a port number from 0 to 65535\n");
        return 2;
    }
    if (!readCount(parser, QStringLiteral("products"), options.productCount) ||
        !readCount(parser, QStringLiteral("customers"), options.customerCount))
        return 2;
    options.logRequests = !parser.isSet(QStringLiteral("quiet"));

    demo::DemoServer server(options);
    // A port that cannot be bound ends with status 1, while a bad option or a missing credential
    // ends with 2, so a calling script can tell them apart.
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "demo-server: cannot listen on 127.0.0.1:%lld: %s\n",
                     static_cast<long long>(port), qPrintable(server.errorString()));
        return 1;
    }
    // Prints the port the server reports, not the one asked for, because --port 0 leaves the
    // choice to the system.
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
    // Stdout is usually block-buffered when it goes to a pipe, and exec does not return while the
    // server runs. Without the flush, a program waiting for this line could wait for ever.
    std::fflush(stdout);
    return app.exec();
}
