/*
 * Formats a command for the television displays as a small XML document and passes it to one
 * registered callback. The callback runs inside the call to SendTournamentTVCommand, on the
 * caller's thread.
 */
#include "network/TVCommand.h"

#include "foundation/Configuration.h"
#include "platform/rtl/StringList.h"

namespace {
// The local static is made on first use, so a sender can be registered even during static
// initialisation.
std::function<void(const QString&)>& CommandSender()
{
    static std::function<void(const QString&)> sender;
    return sender;
}

// Attribute values are escaped: a display name or parameter never breaks the document.
QString Attribute(const QString& value)
{
    return value.toHtmlEscaped();
}
} // namespace

QString TVCommandText(const QString& display, const QString& parameter1, const QString& parameter2,
                      const QString& parameter3)
{
    TStringList lines;
    lines.Add(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"));
    // The four values are filled in by one arg call, in a single pass: a display name containing
    // %2 stays as it is.
    lines.Add(QStringLiteral("<COMMAND DISPLAY=\"%1\" PARAMETER1=\"%2\" PARAMETER2=\"%3\" PARAMETER3=\"%4\">")
                  .arg(Attribute(display), Attribute(parameter1), Attribute(parameter2), Attribute(parameter3)));
    lines.Add(QStringLiteral("</COMMAND>"));
    return lines.Text();
}

void SendTournamentTVCommand(const QString& display, const QString& parameter1, const QString& parameter2,
                             const QString& parameter3)
{
    if (!Configuration().UpdateCableNews || !CommandSender())
        return;
    CommandSender()(TVCommandText(display, parameter1, parameter2, parameter3));
}

void SetTVCommandSender(std::function<void(const QString&)> sender)
{
    CommandSender() = std::move(sender);
}
