/*
 * Keeps one opener for the whole process, created at first use; OpenUrl calls it, and SetUrlOpener
 * replaces it without ever leaving it empty.
 */
#include "platform/system/UrlOpener.h"

#include <QDesktopServices>

namespace {
TUrlOpener DesktopOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TUrlOpener& OpenerSlot()
{
    static TUrlOpener opener = DesktopOpener();
    return opener;
}
} // namespace

bool OpenUrl(const QUrl& url)
{
    return OpenerSlot()(url);
}

TUrlOpener SetUrlOpener(TUrlOpener opener)
{
    TUrlOpener old = OpenerSlot();
    OpenerSlot() = opener ? std::move(opener) : DesktopOpener();
    return old;
}
