#pragma once

class CartCountNotifier;

// Where the cart's customer and payment actions lead, from the cart page's buttons or from the keys
// of any selling screen.
namespace cartnavigation {

// Opens the customer selection; whatever it hands back becomes the cart's customer.
void chooseCustomer(CartCountNotifier& cart);
// Refuses an empty cart or a missing customer with a message, otherwise opens the payment page.
void openPayment(CartCountNotifier& cart);

} // namespace cartnavigation
