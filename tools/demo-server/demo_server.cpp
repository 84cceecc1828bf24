/*
 * Answers what the HTTP layer hands over by three routes: control paths, pictures, and the
 * operations in the table. Control requests need the API credential and branch off before
 * recording, so they do not appear among the recordings. An operation request passes in order
 * through lookup, fault injection, the credential check, the login check and the operation's own
 * code. The routes share one DemoState, whose image base is set once listening has succeeded.
 */
#include "demo_server.h"

#include "control_api.h"
#include "credentials.h"
#include "operations.h"
#include "placeholder_image.h"

#include <QDebug>

namespace demo {

namespace {

// pathKnown turns true once a path matches, whatever its method, so the caller can tell 405 from
// 404: a GET for a path listed under POST alone gives null with pathKnown true. The id is written
// on a full match only.
const Operation* findOperation(const HttpRequest& request, std::int64_t& id, bool& pathKnown)
{
    pathKnown = false;
    for (const auto& operation : operations()) {
        std::int64_t candidate = -1;
        if (!matchPath(operation.path, request.path(), candidate))
            continue;
        pathKnown = true;
        if (request.method == operation.method) {
            id = candidate;
            return &operation;
        }
    }
    return nullptr;
}

} // namespace

// m_http takes its time-outs and body limit out of m_state, so m_state has to be built first; the
// order of the members in the class ensures it.
DemoServer::DemoServer(DemoOptions options, QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<DemoState>(std::move(options)))
    , m_http([this](const HttpRequest& request) { return handle(request); },
             ReadTimeouts{m_state->options.requestReadTimeoutMs, m_state->options.idleTimeoutMs},
             m_state->options.bodyBytesInFlight, this)
{
}

DemoServer::~DemoServer() = default;

bool DemoServer::listen(quint16 port)
{
    if (!m_http.listen(port))
        return false;
    // The address holds the port the server reports, so this must follow a successful listen.
    m_state->imageBase = baseUrl().toStdString();
    m_state->catalogue.setImageBase(m_state->imageBase);
    return true;
}

QString DemoServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

HttpResponse DemoServer::handle(const HttpRequest& request)
{
    if (request.path().startsWith(kControlPrefix)) {
        // The recordings hold the till's credentials: only a holder of the API credential may read them.
        if (const std::string problem = apiCredentialProblem(request, m_state->options.apiCredential);
            !problem.empty())
            return jsonReply(refusal(problem, 401), 401);
        return handleControl(*m_state, request);
    }

    // Comes before faults and checks, so a request that is later refused or dropped is recorded
    // too.
    m_state->recorder.recordRequest(request);
    HttpResponse response;
    if (request.method == "GET" && request.path().startsWith("/images/") && request.path().endsWith(".png")) {
        response.contentType = "image/png";
        response.body = picture(request.path());
    } else {
        response = handleOperation(request);
    }
    // Method and target only: the credential headers never reach the log.
    if (m_state->options.logRequests)
        qInfo().noquote() << request.method << QString::fromUtf8(request.target) << "->"
                          << (response.breakage == HttpResponse::Breakage::None ? QString::number(response.status)
                                                                                : QStringLiteral("broken"));
    return response;
}

QByteArray DemoServer::picture(const QString& path) const
{
    static const QString products = QStringLiteral("/images/products/");
    if (path.startsWith(products)) {
        bool number = false;
        // Takes off ".png", which handle has checked for: /images/products/17.png gives 17. A name
        // that is no number ends at the placeholder.
        const qint64 id = path.mid(products.size()).chopped(4).toLongLong(&number);
        if (number) {
            const QByteArray drawn = m_state->catalogue.picture(id);
            if (!drawn.isEmpty())
                return drawn;
        }
    }
    return placeholderPng();
}

HttpResponse DemoServer::handleOperation(const HttpRequest& request)
{
    std::int64_t pathId = -1;
    bool pathKnown = false;
    const Operation* operation = findOperation(request, pathId, pathKnown);
    if (!operation) {
        const std::string what = toUtf8(request.method) + " " + toUtf8(request.path());
        return pathKnown ? jsonReply(refusal("Method not allowed: " + what, 405), 405)
                         : jsonReply(refusal("No such operation: " + what, 404), 404);
    }

    int delayMs = 0;
    // Taking a fault uses it up. Unknown paths and wrong methods have returned by now and cost
    // nothing; a call with bad credentials does count.
    if (const auto fault = m_state->faults.take(operation->name)) {
        if (fault->mode != FaultMode::Slow)
            return FaultTable::reply(*fault, request);
        delayMs = fault->delayMs;
    }

    // Refusals are ordinary replies with "success" false and a message, as the till expects them.
    std::string problem = apiCredentialProblem(request, m_state->options.apiCredential);
    if (problem.empty() && operation->needsLogin)
        problem = loginProblem(request, m_state->options.agentLogin, m_state->options.agentPassword);
    HttpResponse response;
    if (!problem.empty()) {
        // The 401 goes into the body's responseCode; unlike on the control route, it is not passed
        // as the HTTP status.
        response = jsonReply(refusal(problem, 401));
    } else {
        Call call{*m_state, request, pathId};
        response = jsonReply(operation->run(call));
    }
    // Set on refusals too, so a slow fault also delays a failed login.
    response.delayMs = delayMs;
    return response;
}

} // namespace demo
