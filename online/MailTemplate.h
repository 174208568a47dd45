#pragma once
// The mail template language's tag and body steps: the tournament name tag, and the page header, page footer
// and body tags replaced by the lines given. The per-player variables (%firstname%, %matches%, ...) are left
// as typed; mails without a player need nothing more.
#include <QString>

class TStringList;

// Expands the template lines in place. Header, body, footer and plain may be absent. A header or footer line
// gets "<BR>" appended; body lines are inserted as they are.
void ExpandMailTemplate(TStringList& html, const QString& tournamentName, const TStringList* header,
                        const TStringList* body, const TStringList* footer, TStringList* plain);
