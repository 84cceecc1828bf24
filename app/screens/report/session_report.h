#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "models/balanceModel/cash_close.h"
#include "models/loginModel/session.h"
#include "models/payment/payment.h"
#include "storage/database/my_database.h"

// The figures of one cash session, made from the orders the till stored for it and the server's
// closing figures. Amounts are whole cents.
struct MethodTotal {
    QString name;
    std::int64_t amount = 0;

    bool operator==(const MethodTotal&) const = default;
};

struct SessionReport {
    QString shop;
    std::int64_t session = 0;
    QStringList cashiers;
    QDateTime openedAt; // invalid when the till did not see the session open
    QDateTime closedAt; // invalid for an interim report
    int orders = 0;
    int notUploaded = 0;
    std::int64_t gross = 0;     // unit prices x quantities, before discounts, without taxes
    std::int64_t discounts = 0; // the lines' discount amounts
    std::int64_t net = 0;       // gross less discounts
    std::int64_t taxes = 0;     // what the orders charged above net
    std::int64_t total = 0;     // the orders' totals: net and taxes
    std::vector<MethodTotal> methods;
    std::int64_t openingCash = 0;
    std::int64_t cashPayments = 0;
    std::int64_t expectedCash = 0;
    std::int64_t counted = 0;
    std::int64_t difference = 0; // counted less expected
    QString openingNotes;
    QString closingNotes;

    bool interim() const { return !closedAt.isValid(); }
};

struct ReportInputs {
    std::vector<SessionOrder> orders;
    // The stored payment methods and cashiers, in table order.
    std::vector<Payment> methods;
    std::vector<User> users;
    CashClose cashClose;
    QString shop;
    std::int64_t session = 0;
    // The signed-in agent: the orders name their user by this id.
    std::int64_t agentId = 0;
    QString agentName;
    QDateTime openedAt;
    QDateTime closedAt;
    double counted = 0.0;
    QString closingNotes;
};

SessionReport buildSessionReport(const ReportInputs& inputs);
