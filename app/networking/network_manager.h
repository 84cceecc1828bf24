#pragma once

class QNetworkAccessManager;

// Reads (GET) share one manager per thread, so a catalogue download of thousands of pages reuses its
// connections; a read that the network stack repeats on a fresh connection changes nothing. Every
// other request gets a manager of its own that dies with it: no connection of another request is
// reused, so the stack never sends an order twice on its own. No manager keeps cookies, so nothing a
// server set for one agent travels with the next agent's requests.
QNetworkAccessManager& sharedReadManager();
QNetworkAccessManager* newNetworkManager();
