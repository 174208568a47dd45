#include "online/MailTemplate.h"

#include "platform/rtl/StringList.h"

namespace {

const QString TournamentNameTag = QStringLiteral("<TAG:TOURNAMENTNAME>");

void ReplaceTournamentName(TStringList& lines, const QString& tournamentName)
{
    for (int i = 0; i < lines.Count(); ++i)
        if (lines.Strings(i).contains(TournamentNameTag)) {
            QString line = lines.Strings(i);
            line.replace(TournamentNameTag, tournamentName, Qt::CaseInsensitive);
            lines.SetString(i, line);
        }
}

// Each line holding the tag gives way to the lines (with the suffix). The scan goes on after the inserted
// lines, so a tag among them cannot make it run forever.
void ReplaceTagLines(TStringList& html, const QString& tag, const TStringList* lines, const QString& suffix)
{
    int i = 0;
    while (i < html.Count()) {
        if (!html.Strings(i).contains(tag)) {
            ++i;
            continue;
        }
        html.Delete(i);
        if (lines)
            for (int j = 0; j < lines->Count(); ++j)
                html.Insert(i++, lines->Strings(j) + suffix);
    }
}

} // namespace

void ExpandMailTemplate(TStringList& html, const QString& tournamentName, const TStringList* header,
                        const TStringList* body, const TStringList* footer, TStringList* plain)
{
    for (int i = 0; i < html.Count(); ++i)
        if (html.Strings(i).contains(QStringLiteral("<body background=")))
            html.SetString(i, QStringLiteral("<body>"));
    ReplaceTournamentName(html, tournamentName);
    if (plain)
        ReplaceTournamentName(*plain, tournamentName);
    ReplaceTagLines(html, QStringLiteral("<TAG:PAGEHEADER>"), header, QStringLiteral("<BR>"));
    ReplaceTagLines(html, QStringLiteral("<TAG:PAGEFOOTER>"), footer, QStringLiteral("<BR>"));
    ReplaceTagLines(html, QStringLiteral("<TAG:BODY>"), body, QString());
}
