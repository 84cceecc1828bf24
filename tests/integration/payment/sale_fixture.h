/*
 * Puts the process into the state of a shop ready to take payment: stored login, agent, shop and
 * session, three payment methods, and a filled cart. The cart and the payment selection are
 * process-wide singletons that outlive the fixture, so the constructor empties the cart before
 * filling it and the destructor clears both. For that reason one fixture has to be destroyed
 * before the next is built.
 */
#pragma once

#include <QTest>

#include <memory>

#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/payment_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"

// A shop opened against the demo back office, with a cart of two products worth 80 and a customer:
// 2 x 25.00, and 1 x 37.50 with 20 % off.
struct SaleFixture : SessionFixture {
    static constexpr std::int64_t kShop = 1;

    SaleFixture()
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")));
        LoginResponse agent;
        agent.user_id = 2;
        prefs.saveAgentData(agent);
        POSConfig shop;
        shop.id = kShop;
        shop.name = "Harbour Street";
        prefs.saveShopNameAndId(shop);
        Session session;
        // Session 7 and login number 12 come back in the order names as "0007-012-".
        session.session_id = 7;
        session.login_number = 12;
        prefs.saveSession(session);

        MyDatabase::db().insertPayments({payment(1, "Cash", "cash"), payment(2, "Card", "bank"),
                                         payment(3, "Customer Account", "pay_later")});
        CartCountNotifier& cart = CartCountNotifier::instance();
        // The cart loads asynchronously. On a time-out the macro returns from the constructor,
        // before anything is added.
        QTRY_VERIFY(cart.loaded());
        cart.removeList();
        cart.addToCart(product(101, "Tea", "20", "25", std::nullopt), false);
        // A second object with the same id raises the quantity to 2 instead of adding a line.
        cart.addToCart(product(101, "Tea", "20", "25", std::nullopt), false);
        cart.addToCart(product(102, "Coffee", "30", "37.5", "20"), false);
        Customer customer;
        customer.id = 41;
        customer.name = "Ada Lovelace";
        cart.setCustomer(customer);
    }

    // Runs before the SessionFixture destructor, so the base part still exists during the
    // clearing.
    ~SaleFixture()
    {
        CartCountNotifier::instance().removeList();
        PaymentProvider::instance().removeSelectedList();
    }

    static Payment payment(std::int64_t id, const char* name, const char* type)
    {
        Payment method;
        method.id = id;
        method.name = name;
        method.type = type;
        return method;
    }

    // Prices are decimal text. With the unit tax of 0.25, "20" goes with "25" and "30" with
    // "37.5".
    static ProductRef product(std::int64_t id, const char* name, const char* price, const char* inclusive,
                              std::optional<std::string> discount)
    {
        auto line = std::make_shared<Product>();
        line->id = id;
        line->display_name = name;
        line->image_url = "/img/" + std::to_string(id) + ".png";
        line->unit_price = price;
        line->price_tax_inclusive = inclusive;
        line->unitTax = "0.25";
        line->discount = std::move(discount);
        return line;
    }
};
