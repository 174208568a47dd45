#pragma once
// Opening a URL with the program the desktop has for it (web pages, mail, tel: numbers). Tests install
// their own opener so nothing leaves the machine.
#include <QUrl>
#include <functional>

using TUrlOpener = std::function<bool(const QUrl&)>;

// True when the desktop took the URL.
bool OpenUrl(const QUrl& url);
// Installs an opener and returns the previous one; an empty one restores the desktop's.
TUrlOpener SetUrlOpener(TUrlOpener opener);
