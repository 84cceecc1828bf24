#pragma once

class QNetworkAccessManager;

// One manager per thread, so connections to the server are reused across operations (a catalogue
// download is thousands of requests). Each operation still gets its own headers and address.
QNetworkAccessManager& threadNetworkManager();
