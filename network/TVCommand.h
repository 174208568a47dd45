#pragma once
// A command to the television displays (a live draw, a draw, a player's profile). The television feed
// registers the sender that delivers it; until then, and while the option that switches the feed on
// (UpdateCableNews) is off, nothing is sent.
#include <QString>

#include <functional>

// The command document: the XML declaration, the COMMAND element with the display and up to three
// parameters, its end tag; each line ends with CR LF.
QString TVCommandText(const QString& display, const QString& parameter1 = QString(),
                      const QString& parameter2 = QString(), const QString& parameter3 = QString());

// Hands the command document to the sender when the feed is on.
void SendTournamentTVCommand(const QString& display, const QString& parameter1 = QString(),
                             const QString& parameter2 = QString(), const QString& parameter3 = QString());
// The sender of the command documents; empty unregisters.
void SetTVCommandSender(std::function<void(const QString& document)> sender);
