/*
 * Supplies the parts that the message dialogs share: a day choice with its conversion to a date,
 * the link between a message and a match, and the HTML fragments of the tables. FillMailDayChoice
 * must run before the other two day functions, which rely on the order of its items and the day
 * stored with each.
 */
#include "online/ui/MessageComposing.h"

#include "foundation/ArchiveGraphic.h"
#include "model/OrvaneTournament.h"
#include "model/players/Messages.h"
#include "platform/rtl/StringList.h"

#include <QComboBox>

void FillMailDayChoice(QComboBox* box)
{
    box->clear();
    // This first item carries no day; MailUntilDate treats it as no limit chosen.
    box->addItem(QStringLiteral("<All>"));
    if (::Tournament)
        for (TTournamentDay* day : *::Tournament->TournamentDays)
            box->addItem(QStringLiteral("Until") + QLatin1Char(' ') + day->AsString(), double(day->FDate));
}

TDateTime MailUntilDate(const QComboBox* box)
{
    const QVariant day = box->currentData();
    if (box->currentIndex() > 0 && day.isValid())
        return day.toDouble();
    // The last day in list order wins. With Friday, Saturday and Sunday, index 2 gave Saturday
    // above, while index 0 ends here with Sunday.
    TDateTime last = 0;
    bool any = false;
    if (::Tournament)
        for (TTournamentDay* d : *::Tournament->TournamentDays) {
            last = d->FDate;
            any = true;
        }
    return any ? last : EncodeDate(2500, 1, 1);
}

void SelectMailDayChoice(QComboBox* box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

bool PlaysInMatch(const TMatch& match, const TPlayer* player)
{
    // Without the null test a missing player would equal any place in the match that returns null.
    return player && (match.Player1() == player || match.Player2() == player || match.Player3() == player ||
                      match.Player4() == player);
}

void LinkMessageToMatch(TTournamentMessage* message, TMatch* match, TPlayer* player)
{
    TMessageMatch* link = ::Tournament->MessageMatches->Add();
    link->SetTournamentMessage(message);
    link->SetMatch(match);
    link->FPlayTime = match->FPlayTime;
    link->Save();
    // Only a new warning moves on; one in another state keeps it when a further message is made.
    if (TMatchWarning* warning = match->CheckMatchPlayerWarnings(player); warning && warning->FStatus == mwsNew) {
        warning->FStatus = mwsSent2;
        warning->Save();
    }
}

void LoadMailFrame(TStringList& html)
{
    LoadStringsFromArchive(html, QStringLiteral("mail\\zj_mail.htm"));
}

QString MailTournamentTitle()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

TStringList MemoLines(const QString& text)
{
    TStringList lines;
    lines.SetText(text);
    return lines;
}

QString MailHeading(const QString& text)
{
    return QStringLiteral("  <h3 class=\"h3title\">") + text + QStringLiteral("</h3>");
}

QString MailTableStart()
{
    return QStringLiteral("\t<table border=\"0\" class=\"ruler\">");
}

QString MailRowStart()
{
    return QStringLiteral("        <tr>");
}

QString MailRowEnd()
{
    return QStringLiteral("        </tr>");
}

QString MailTableEnd()
{
    return QStringLiteral("  </table>");
}

QString MailHeaderCell(const QString& caption)
{
    return QStringLiteral("          <td><strong>") + caption + QStringLiteral("</strong></td>");
}

QString MailEmptyHeaderCell()
{
    return MailHeaderCell(QStringLiteral("&nbsp;"));
}

QString MailCell(const QString& text)
{
    return QStringLiteral("          <td>") + text + QStringLiteral("</td>");
}

// The trailing space keeps the cell from being empty when the text is.
QString MailPaddedCell(const QString& text)
{
    return QStringLiteral("          <td>") + text + QStringLiteral("&nbsp;</td>");
}
