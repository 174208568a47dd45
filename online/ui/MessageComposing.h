#pragma once
// What the dialogs that turn players' matches into tournament messages share: the day choice of "Show
// scheduled matches", the link of a message to a match it announces, and the template the messages are
// framed in.
#include "platform/rtl/DateTime.h"

#include <QString>

class QComboBox;
class TMatch;
class TPlayer;
class TStringList;
class TTournamentMessage;

// "<All>" and "Until" with each tournament day's text, each item carrying its day.
void FillMailDayChoice(QComboBox* box);
// The chosen day's date; with "<All>" the last tournament day's, or 1 January 2500 without days.
TDateTime MailUntilDate(const QComboBox* box);
// The stored index, or the first item when it is not one of the box's.
void SelectMailDayChoice(QComboBox* box, int index);

// The player is one of the match's (up to four) players.
bool PlaysInMatch(const TMatch& match, const TPlayer* player);

// Links the message to the match with the match's current play time, and records that a message was made
// for the player's unsent notification of that time.
void LinkMessageToMatch(TTournamentMessage* message, TMatch* match, TPlayer* player);

// The messages' frame: the mail template of the system data archive.
void LoadMailFrame(TStringList& html);

QString MailTournamentTitle();

// The lines of a memo as typed; an empty memo has none.
TStringList MemoLines(const QString& text);

// The line layout of the tables in the messages' HTML.
QString MailHeading(const QString& text);
QString MailTableStart();
QString MailRowStart();
QString MailRowEnd();
QString MailTableEnd();
QString MailHeaderCell(const QString& caption);
QString MailEmptyHeaderCell();
QString MailCell(const QString& text);
QString MailPaddedCell(const QString& text);
