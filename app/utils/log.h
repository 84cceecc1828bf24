#pragma once

#include <QLoggingCategory>

// Every logging category of the till, in one place so that a rule (QT_LOGGING_RULES="pos.api.debug=true")
// can be written from this list. Each category prints info and above by default; its debug lines (a
// translation look-up at every redraw, request bodies, whole records) are off unless a rule turns them
// on. No category ever carries the API credential or the login key.

// utils, storage, networking
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)    // pos.prefs: the preferences store and the login-key vault
Q_DECLARE_LOGGING_CATEGORY(lcDatabase) // pos.database: the SQLite store
Q_DECLARE_LOGGING_CATEGORY(lcApi)      // pos.api: exchanges with the server

// helper, customWidgets, state
Q_DECLARE_LOGGING_CATEGORY(lcTranslations) // pos.translations
Q_DECLARE_LOGGING_CATEGORY(lcNavigator)    // pos.navigator: pages pushed and popped
Q_DECLARE_LOGGING_CATEGORY(lcAppState)     // pos.state: the application-wide state objects
Q_DECLARE_LOGGING_CATEGORY(lcCart)         // pos.cart: the cart and its saving

// screens
Q_DECLARE_LOGGING_CATEGORY(lcBackground)   // pos.background: steps that run on after their page
Q_DECLARE_LOGGING_CATEGORY(lcStartup)      // pos.startup: the splash screen's start-up data
Q_DECLARE_LOGGING_CATEGORY(lcLogin)        // pos.login
Q_DECLARE_LOGGING_CATEGORY(lcShop)         // pos.shop: the shop list and opening a shop
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)    // pos.catalogue: the product and customer downloads
Q_DECLARE_LOGGING_CATEGORY(lcCustomerForm) // pos.customerform
Q_DECLARE_LOGGING_CATEGORY(lcCustomerText) // pos.customertext
Q_DECLARE_LOGGING_CATEGORY(lcSelling)      // pos.selling: scans, holding the cart
Q_DECLARE_LOGGING_CATEGORY(lcConnectivity) // pos.connectivity
Q_DECLARE_LOGGING_CATEGORY(lcPayment)      // pos.payment: the sale recorded at payment
Q_DECLARE_LOGGING_CATEGORY(lcUpload)       // pos.orders.upload
Q_DECLARE_LOGGING_CATEGORY(lcConfirm)      // pos.confirm
Q_DECLARE_LOGGING_CATEGORY(lcReceipt)      // pos.receipt
Q_DECLARE_LOGGING_CATEGORY(lcCashClose)    // pos.cashclose
Q_DECLARE_LOGGING_CATEGORY(lcCashCount)    // pos.cashcount
Q_DECLARE_LOGGING_CATEGORY(lcReport)       // pos.report: the session report
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)       // pos.speech: voice search

// main
Q_DECLARE_LOGGING_CATEGORY(lcApp) // pos.app: start and end of the run
