/*
 * Sells products from scale labels: the shop's rules are parsed from the settings, and a label
 * already read by them is looked up, priced and added to the cart. The lookup is asynchronous, and
 * its continuations run in this object's thread. Each way it can end becomes one ScanOutcome for
 * the caller.
 */
#include "screens/dashboard/selling_actions.h"

#include <memory>
#include <optional>

#include "customWidgets/message_bar.h"
#include "models/cart/scale_quantity.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "storage/database/database_error.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"
#include "utils/log.h"
#include "utils/money.h"

const std::vector<scale::Rule>& SellingActions::shopScaleRules()
{
    // Read again only when the setting changes (tests set their own); a bad rule is logged once.
    static std::optional<QString> text;
    static std::vector<scale::Rule> rules;
    const QString current = AppSettings::current().scaleLabels;
    // The text starts as nullopt, which differs even from an empty setting, so the first call
    // always parses.
    if (text != current) {
        text = current;
        scale::Rules parsed = scale::parseRules(current.toStdString());
        for (const std::string& problem : parsed.problems)
            qCWarning(lcSelling).noquote() << QString::fromStdString(problem) << "- the rule is not used";
        rules = std::move(parsed.rules);
    }
    // This refers to the static list, which a later call replaces when the setting has changed, so
    // do not keep it across calls.
    return rules;
}

QFuture<SellingActions::ScanOutcome> SellingActions::addScaleLabel(const QString& barcode, const scale::Reading& label,
                                                                  bool sayUnknown)
{
    // The code as printed, then without its leading zeros (a scale pads the number it was given).
    std::vector<std::string> codes;
    // A wrong check digit leaves the list empty, so only the whole barcode remains to search by.
    if (label.outcome == scale::Outcome::Label) {
        codes.push_back(label.code);
        const std::size_t first = label.code.find_first_not_of('0');
        // A code 00123 is searched as 00123 and 123. A code 123 has its first non-zero digit at 0
        // and is not listed twice, and 000 has none, so it stays as printed.
        if (first != 0 && first != std::string::npos)
            codes.push_back(label.code.substr(first));
    }
    return m_database.getProductFromScaleLabel(barcode.toStdString(), codes)
        .then(this,
              [this, label](MyDatabase::ScaleLabelMatch match) {
                  const ProductRef line = std::make_shared<Product>(std::move(match.product));
                  // Pricing comes before quantityOf, because a label that carries a price needs
                  // the product's price to give a quantity.
                  m_prices.filterPriceList({line});
                  // The label reading is not used for a whole-barcode match: the product goes in
                  // as an ordinary scanned one.
                  if (match.wholeBarcode)
                      return m_cart.addToCart(line, true) ? ScanOutcome::Added : ScanOutcome::Failed;
                  const std::optional<double> quantity = scale::quantityOf(label, *line, money::runDecimals());
                  if (!quantity) {
                      qCInfo(lcSelling) << "Scale label for a product not sold by weight:" << line->id.value_or(0);
                      MessageBar::instance().showError(
                          translate(QStringLiteral("scaleLabelNotWeighed"))
                              .arg(QString::fromStdString(line->display_name.value_or(label.code))));
                      return ScanOutcome::Failed;
                  }
                  return m_cart.addQuantity(line, *quantity) ? ScanOutcome::Added : ScanOutcome::Failed;
              })
        .onFailed(this,
                  [barcode, label, sayUnknown](const RecordNotFound&) {
                      // Getting here with a wrong check digit means that no product had the whole
                      // barcode either, so the digit is the better explanation.
                      const bool wrongDigit = label.outcome == scale::Outcome::WrongCheckDigit;
                      qCInfo(lcSelling) << "Scale label not sold:" << barcode
                                        << (wrongDigit ? "wrong check digit" : "unknown code");
                      // Typed text stays silent on screen, but the returned outcome is the same.
                      if (sayUnknown) {
                          MessageBar::instance().showError(
                              wrongDigit ? translate(QStringLiteral("scaleLabelCheckDigit"))
                                         : translate(QStringLiteral("scaleLabelUnknownCode"))
                                               .arg(QString::fromStdString(label.code)));
                      }
                      return wrongDigit ? ScanOutcome::WrongCheckDigit : ScanOutcome::Unknown;
                  })
        .onFailed(this, [barcode] {
            // Takes whatever the RecordNotFound handler did not, from the lookup or from the
            // continuation above.
            qCInfo(lcSelling) << "Scanned scale label not added:" << barcode;
            showScanFailure();
            return ScanOutcome::Failed;
        });
}
