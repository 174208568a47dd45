#pragma once
// The small exchanges with the online service around a published tournament: one file sent to it, the
// service's notices to the organiser, and the players' confirmations of the messages sent through the
// website. Also the first-match text messages, which the confirmations later refer to.
#include <QString>

class TMatch;
class TPlayer;
class TTournamentMessage;

// Sends the file in one request under the name and code; an error box tells a refusal. A file that cannot
// be opened raises the platform's file error before anything is sent.
void UploadTournamentFile(const QString& path, const QString& fileName, const QString& fileCode);

// Shows every notice the service has for this client, one box after the other; silent when the exchange fails.
void ShowClientMessages();

// Asks the service which messages the players answered and confirms them; tells how many were new.
void PickupMessageReplies();

// Marks the message confirmed and its player warned of each linked match that still has the announced time.
void ConfirmTournamentMessage(TTournamentMessage* message);

// Sets the player's warned bit on the match (saved only when it changed) and confirms the player's
// notification of the match's time.
void MarkPlayerWarned(TMatch* match, TPlayer* player);

// One text message per player with a mobile number, listing the player's prepared first matches; returns
// how many were made (and says so).
int CreateFirstMatchSMSMessages();
