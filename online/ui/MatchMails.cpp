/*
 * Two dialogs compose one stored e-mail per player, as plain text and as HTML, and leave the
 * sending to the send wizard. Both take their memos and buttons from BuildMailMemos and follow one
 * course: add and save a tournament message, build table rows while linking the listed matches to
 * it, expand the mail frame around the rows, then save again with both texts. The first takes its
 * addressees from PlayerList and shows progress; the second gathers the first-match records of the
 * tournament's players and works inside a transaction. Both return 0 when no tournament is open.
 */
#include "online/ui/MatchMails.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/SportTerminology.h"
#include "model/core/Transaction.h"
#include "model/players/Messages.h"
#include "online/MailTemplate.h"
#include "online/ui/MessageComposing.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Fills the fourth column of a row; a row that uses it makes Send add the footnote that explains
// the star.
const QString StarCell = QStringLiteral("          <td><strong>*</strong></td>");

QString Hyphens()
{
    return QString(40, QLatin1Char('-'));
}

// The cell and heading helpers insert their text as markup, so names, times and places are escaped
// here first; an ampersand in a draw name would otherwise be read as the start of an entity.
QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

// " (Court: name, location)" or "(location)": where the match is played, with the court word given.
QString MatchPlaceText(const TMatch& match, const QString& courtWord)
{
    // A court decides the text, and CalcLocation is asked when there is none. With the word
    // "Court", court "3" in location "Hall A" gives " (Court: 3, Hall A)"; a court without a
    // location drops the comma part.
    if (match.FCourt) {
        QString text = QStringLiteral(" (") + courtWord + QStringLiteral(": ") + match.FCourt->FName;
        if (match.FCourt->FLocation)
            text += QStringLiteral(", ") + match.FCourt->FLocation->FName;
        return text + QLatin1Char(')');
    }
    if (const TLocation* location = match.CalcLocation())
        return QLatin1Char('(') + location->FName + QLatin1Char(')');
    // Neither a court nor a location is known: the empty text adds nothing to the line it is
    // appended to.
    return QString();
}

// A match that belongs to no draw yields an empty name.
QString DrawNameOf(const TMatch& match)
{
    return match.FDraw ? match.FDraw->DrawName() : QString();
}

// The entry's event comes first; a record without one is traced through its match and that match's
// draw. The result is null when both ways end early, and the caller then shows an empty event
// name.
TEvent* FirstMatchEvent(const TFirstMatch& record)
{
    if (record.FEntry && record.FEntry->FEvent)
        return record.FEntry->FEvent;
    return record.FMatch && record.FMatch->FDraw ? record.FMatch->FDraw->FEvent : nullptr;
}

QString FirstMatchDay(TDateTime value)
{
    // The format gives the abbreviated weekday and then the short date; callers append the time
    // themselves.
    return FormatDateTime(QStringLiteral("ddd ddddd"), value);
}

// The memos and buttons both dialogs share.
struct TMailMemos {
    QLineEdit* Subject;
    QPlainTextEdit* Header;
    QPlainTextEdit* Footer;
    QCheckBox* ShowCourt;
    QPushButton* Send;
    QPushButton* Cancel;
};

// Gives the dialog its whole layout, so it must run once and before anything else sets one. The
// form comes back through the reference because each dialog adds its own rows below the footer.
// Cancel is connected here, while Send is left to the caller, as each dialog has its own. The
// widgets are children of the dialog, which deletes them.
TMailMemos BuildMailMemos(QDialog* dialog, const QString& note, QFormLayout*& form)
{
    TMailMemos memos{};
    memos.Subject = new QLineEdit(dialog);
    memos.Subject->setObjectName(QStringLiteral("edtSubject"));
    memos.Subject->setText(MailTournamentTitle());
    memos.Header = new QPlainTextEdit(dialog);
    memos.Header->setObjectName(QStringLiteral("MemoHeader"));
    memos.Footer = new QPlainTextEdit(dialog);
    memos.Footer->setObjectName(QStringLiteral("MemoFooter"));
    memos.ShowCourt = new QCheckBox(QStringLiteral("Show %1").arg(CourtTerms[1]), dialog);
    memos.ShowCourt->setObjectName(QStringLiteral("chkShowCourt"));
    memos.Send = new QPushButton(QStringLiteral("Send"), dialog);
    memos.Send->setObjectName(QStringLiteral("btnSend"));
    memos.Cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    memos.Cancel->setObjectName(QStringLiteral("btnCancel"));
    form = new QFormLayout;
    form->addRow(QStringLiteral("Subject:"), memos.Subject);
    form->addRow(QStringLiteral("Header:"), memos.Header);
    // The note stands between the two memos to show where the generated table will appear in the
    // mail.
    form->addRow(QString(), new QLabel(note, dialog));
    form->addRow(QStringLiteral("Footer:"), memos.Footer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(memos.Send);
    buttons->addWidget(memos.Cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    QObject::connect(memos.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return memos;
}

} // namespace

TfrmMailAllMatches::TfrmMailAllMatches(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMailAllMatches"));
    setWindowTitle(QStringLiteral("E-mail All Matches"));
    QFormLayout* form = nullptr;
    const TMailMemos memos = BuildMailMemos(this, QStringLiteral("-Here comes a list of all the matches"), form);
    edtSubject = memos.Subject;
    MemoHeader = memos.Header;
    MemoFooter = memos.Footer;
    chkShowCourt = memos.ShowCourt;
    btnSend = memos.Send;
    btnCancel = memos.Cancel;
    cbDays = new QComboBox(this);
    cbDays->setObjectName(QStringLiteral("cbDays"));
    chkSkipNoMatches = new QCheckBox(QStringLiteral("Skip players without matches"), this);
    chkSkipNoMatches->setObjectName(QStringLiteral("chkSkipNoMatches"));
    form->addRow(QStringLiteral("Show scheduled matches:"), cbDays);
    form->addRow(QString(), chkShowCourt);
    form->addRow(QString(), chkSkipNoMatches);
    // The days must be in the box before the settings are loaded: the stored index is checked
    // against the number of items, so with an empty box the stored choice would be lost.
    FillMailDayChoice(cbDays);
    LoadSettings();
    connect(btnSend, &QPushButton::clicked, this, [this] { Send(); });
}

void TfrmMailAllMatches::LoadSettings()
{
    MemoHeader->setPlainText(ReadSettingMemoString(QStringLiteral("MatchMailHeader")));
    MemoFooter->setPlainText(ReadSettingMemoString(QStringLiteral("MatchMailFooter")));
    // The first-match dialog reads and writes this same key, so the choice made in one is the
    // default in the other. Header and footer have separate keys per dialog.
    chkShowCourt->setChecked(ReadSettingBool(QStringLiteral("MatchMailCourt"), false));
    // A position is stored, not a date: 2 means the second tournament day. In a tournament with
    // one day the box has two items, 2 is out of range, and the first item, for all days, is
    // selected.
    SelectMailDayChoice(cbDays, ReadSettingInteger(QStringLiteral("EmailScheduledMatches"), 0));
}

void TfrmMailAllMatches::SaveSettings()
{
    WriteSettingMemo(QStringLiteral("MatchMailHeader"), MemoLines(MemoHeader->toPlainText()));
    WriteSettingMemo(QStringLiteral("MatchMailFooter"), MemoLines(MemoFooter->toPlainText()));
    WriteSettingBool(QStringLiteral("MatchMailCourt"), chkShowCourt->isChecked());
    // An index of -1 means that nothing is selected; the value stored earlier is then kept.
    if (cbDays->currentIndex() >= 0)
        WriteSettingInteger(QStringLiteral("EmailScheduledMatches"), cbDays->currentIndex());
}

int TfrmMailAllMatches::Send()
{
    TTournament* t = ::Tournament;
    if (!t)
        return 0;
    // Stored before the run, so the texts and choices are remembered even when no message results.
    SaveSettings();
    const TStringList header = MemoLines(MemoHeader->toPlainText());
    const TStringList footer = MemoLines(MemoFooter->toPlainText());
    // With all days chosen this is the last tournament day, so a match planned after that day is
    // left out as well.
    const TDateTime until = MailUntilDate(cbDays);
    const bool showCourt = chkShowCourt->isChecked();
    int count = 0;
    ShowProgressWindow(windowTitle());
    // The busy window disables every other window: it goes whatever ends the run.
    struct TCloseProgress {
        ~TCloseProgress() { CloseProgressWindow(); }
    } closeProgress;
    // The index moves on only after a message was made, because removing a player brings the next
    // one to the same position. After the run PlayerList holds just the players who got a message.
    int i = 0;
    while (i < PlayerList.size()) {
        TPlayer* player = PlayerList[i];
        if (player->FEmail.trimmed().isEmpty()) {
            PlayerList.removeAt(i);
            continue;
        }
        TMatchList matches;
        // The filter below runs from the end, so that a deletion does not shift the matches still
        // to be tested. A match without a time has play time 0 and passes the test on the day.
        player->MatchesToPlay(&matches, false, false);
        // Whole days count: a match late on the chosen day is in, one after midnight is not.
        for (int m = matches.Count() - 1; m >= 0; --m)
            if (DateOf(matches[m]->FPlayTime) > DateOf(until))
                matches.Delete(m);
        matches.SortTime();
        // Judged after the day filter: a player whose matches all lie beyond the chosen day counts
        // as having none.
        if (chkSkipNoMatches->isChecked() && matches.Count() == 0) {
            PlayerList.removeAt(i);
            continue;
        }
        TStringList body;
        body.Add(MailHeading(Html(QStringLiteral("Scheduled matches of") + QLatin1Char(' ') + player->FLName())));
        body.Add(MailTableStart());
        body.Add(MailRowStart());
        body.Add(MailHeaderCell(QStringLiteral("Event")));
        body.Add(MailHeaderCell(QStringLiteral("Time")));
        // The column stays when courts are hidden, with a blank heading, so that heading and rows
        // keep the same four cells.
        body.Add(showCourt ? MailHeaderCell(QStringLiteral("Location")) : MailEmptyHeaderCell());
        body.Add(MailEmptyHeaderCell());
        body.Add(MailRowEnd());
        // The plain text begins as a copy of the header; the HTML receives the header through
        // ExpandMailTemplate.
        TStringList plain = header;
        plain.Add(player->FormatName());
        plain.Add(QString());
        plain.Add(QStringLiteral("Scheduled matches of"));
        plain.Add(Hyphens());

        TTournamentMessage* message = t->TournamentMessages->Add();
        message->FMessageType = mtEmail;
        message->FEmailType = emailMatch;
        message->SetPlayer(player);
        message->FSubject = edtSubject->text();
        message->FCreated = Now();
        // Saved before the loop because LinkMessageToMatch stores links that refer to this
        // message. The texts are known only after the loop and go in with the second save.
        message->Save();

        bool starred = false;
        for (TMatch* match : matches) {
            // A match without a time has nothing to announce: it gets no row and no link, and so
            // its warning is left as it is.
            if (match->FPlayTime == 0)
                continue;
            const QString time =
                DateToDisplayText(match->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(match->FPlayTime);
            const QString place = showCourt ? MatchPlaceText(*match, QStringLiteral("Court")) : QString();
            plain.Add(DrawNameOf(*match) + QLatin1Char(' ') + time + place);
            body.Add(MailRowStart());
            body.Add(MailCell(Html(DrawNameOf(*match))));
            body.Add(MailCell(Html(time)));
            body.Add(MailPaddedCell(Html(place)));
            // The player's place in a later round depends on an earlier result.
            if (PlaysInMatch(*match, player)) {
                body.Add(MailEmptyHeaderCell());
            } else {
                body.Add(StarCell);
                starred = true;
            }
            body.Add(MailRowEnd());
            LinkMessageToMatch(message, match, player);
        }
        // Added at most once, after the last match row; the cell spans the table's four columns.
        if (starred)
            body.Add(QString(14, QLatin1Char(' ')) + QStringLiteral("<tr><td colspan=\"4\">") +
                     QStringLiteral("* = Depending on previous match.") + QStringLiteral("</td></tr>"));
        body.Add(MailTableEnd());

        TStringList html;
        LoadMailFrame(html);
        TStringList expandedPlain;
        // The list html goes in as the bare frame and comes out as the mail that is stored. The
        // plain text stored is the one built line by line above, not expandedPlain, which is why
        // the footer is appended to it separately below.
        ExpandMailTemplate(html, &header, &body, &footer, &expandedPlain, player, InitMailMatchOptions(0), nullptr);
        plain.Add(QString());
        for (int f = 0; f < footer.Count(); ++f)
            plain.Add(footer.Strings(f));
        message->FPlainText = plain.Text();
        message->FHTML = html.Text();
        message->Save();
        ++count;
        ++i;
        // The list shrinks when players are dropped, so the share is taken of its present size: 1
        // of 4 shows 25, and after one removal 2 of 3 shows 67. The player just handled is still
        // in the list, so the divisor is at least 1.
        SetProgressPosition(int(std::lround(double(i) * 100 / PlayerList.size())));
    }
    // Closed before the message box appears, since the busy window would disable it; the guard
    // calls this again when the method returns.
    CloseProgressWindow();
    ShowInformation(QStringLiteral("%1 message(s) created.").arg(count));
    accept();
    return count;
}

TfrmEersteTijdenMail::TfrmEersteTijdenMail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEersteTijdenMail"));
    setWindowTitle(QStringLiteral("First Match E-mail"));
    QFormLayout* form = nullptr;
    const TMailMemos memos =
        BuildMailMemos(this, QStringLiteral("-Here comes the event and first matches of the player"), form);
    edtSubject = memos.Subject;
    MemoHeader = memos.Header;
    MemoFooter = memos.Footer;
    chkShowCourt = memos.ShowCourt;
    btnSend = memos.Send;
    btnCancel = memos.Cancel;
    chkNextMatch = new QCheckBox(QStringLiteral("Show next match"), this);
    chkNextMatch->setObjectName(QStringLiteral("chkNextMatch"));
    form->addRow(QString(), chkShowCourt);
    form->addRow(QString(), chkNextMatch);
    // The "Show next match" choice is not among the stored settings, so it starts unchecked
    // whenever the dialog is created.
    MemoHeader->setPlainText(ReadSettingMemoString(QStringLiteral("FirstMatchMailHeader")));
    MemoFooter->setPlainText(ReadSettingMemoString(QStringLiteral("FirstMatchMailFooter")));
    chkShowCourt->setChecked(ReadSettingBool(QStringLiteral("MatchMailCourt"), false));
    connect(btnSend, &QPushButton::clicked, this, [this] { Send(); });
}

// Walks the sorted records with one index: the outer loop starts a message for a player and the
// inner loop consumes that player's records. Records for A, A and B give two messages, the first
// with two event rows.
int TfrmEersteTijdenMail::Send()
{
    TTournament* t = ::Tournament;
    if (!t)
        return 0;
    const TStringList header = MemoLines(MemoHeader->toPlainText());
    const TStringList footer = MemoLines(MemoFooter->toPlainText());
    WriteSettingMemo(QStringLiteral("FirstMatchMailHeader"), header);
    WriteSettingMemo(QStringLiteral("FirstMatchMailFooter"), footer);
    WriteSettingBool(QStringLiteral("MatchMailCourt"), chkShowCourt->isChecked());
    const bool showCourt = chkShowCourt->isChecked();
    const bool nextMatch = chkNextMatch->isChecked();
    int count = 0;
    // Carries the error text out of the block, so that the message box opens after the transaction
    // has ended and does not hold it open.
    QString failure;
    {
        // The messages made before a failure stay: the transaction is committed whatever ends the loop.
        TTransactionGuard transaction(t);
        try {
            // The list receives plain pointers to records that the players hold in their own
            // lists. Players without an address are passed over here, so no message is started for
            // them.
            TFirstMatchList records;
            for (TPlayer* player : *t->Players)
                if (!player->FEmail.trimmed().isEmpty())
                    for (const auto& record : player->FirstMatches)
                        records.Add(record.get());
            // The grouping rests on this order: the inner loop stops at the first record of
            // another player, so a player's records must be neighbours. Without the sort a player
            // could get one message for each separate run of records.
            records.SortPlayerName();
            int r = 0;
            while (r < records.Count()) {
                TPlayer* player = records.Get(r)->FPlayer;
                TStringList body;
                body.Add(MailHeading(Html(QStringLiteral("First matches of") + QLatin1Char(' ') +
                                          (player ? player->FLName() : QString()))));
                body.Add(MailTableStart());
                body.Add(MailRowStart());
                body.Add(MailHeaderCell(QStringLiteral("Event")));
                body.Add(MailHeaderCell(QStringLiteral("Time")));
                body.Add(showCourt ? MailHeaderCell(QStringLiteral("Location")) : MailEmptyHeaderCell());
                body.Add(MailRowEnd());
                TStringList plain = header;
                plain.Add(QString());
                plain.Add(QStringLiteral("First matches of"));
                plain.Add(Hyphens());
                plain.Add(player ? player->FormatName() : QString());
                plain.Add(QString());

                TTournamentMessage* message = t->TournamentMessages->Add();
                message->FMessageType = mtEmail;
                message->FEmailType = emailMatch;
                message->SetPlayer(player);
                message->FSubject = edtSubject->text();
                message->FCreated = Now();
                message->Save();

                // The first pass meets the very record the player was taken from, so the index
                // advances at least once per message and the outer loop ends.
                for (; r < records.Count() && records.Get(r)->FPlayer == player; ++r) {
                    const TFirstMatch& record = *records.Get(r);
                    const TEvent* event = FirstMatchEvent(record);
                    const QString eventName = event ? event->FullName() : QString();
                    const QString status = FirstMatchStatusName(record.FStatus);
                    plain.Add(QStringLiteral("You have entered event %1").arg(eventName));
                    plain.Add(QStringLiteral("Your status is: %1").arg(status));
                    body.Add(MailRowStart());
                    body.Add(MailCell(Html(eventName)));
                    // With a match the row shows its time and place and the match is linked to the
                    // message; without one the player's status takes the place of the time, and
                    // nothing is linked.
                    if (TMatch* match = record.FMatch) {
                        const QString place = showCourt ? MatchPlaceText(*match, CourtTerms[0]) : QString();
                        plain.Add(QStringLiteral("Your match is scheduled on %1 at %2")
                                      .arg(FirstMatchDay(match->FPlayTime), TimeToDisplayText(match->FPlayTime)) +
                                  place);
                        body.Add(MailCell(Html(FirstMatchDay(match->FPlayTime) + QLatin1Char(' ') +
                                               TimeToDisplayText(match->FPlayTime))));
                        body.Add(MailPaddedCell(Html(place)));
                        body.Add(MailRowEnd());
                        LinkMessageToMatch(message, match, player);
                        // The row for this match is limited to elimination draws and is marked as
                        // conditional. The match is not linked to the message, so its warning
                        // status is not touched.
                        const TMatch* next = match->FWinnerTo;
                        // A following match without a time has no day to show yet.
                        if (nextMatch && next && next->FPlayTime != 0 && match->FDraw &&
                            match->FDraw->IsElimination()) {
                            body.Add(MailRowStart());
                            body.Add(MailCell(Html(eventName)));
                            body.Add(MailCell(Html(FirstMatchDay(next->FPlayTime) + QLatin1Char(' ') +
                                                   TimeToDisplayText(next->FPlayTime))));
                            body.Add(MailPaddedCell(QStringLiteral("*(IF WON)")));
                            body.Add(MailRowEnd());
                        }
                    } else {
                        body.Add(MailCell(Html(status)));
                        body.Add(QStringLiteral("          <td>&nbsp;</td>"));
                        body.Add(MailRowEnd());
                    }
                    plain.Add(QString());
                }
                body.Add(MailTableEnd());
                TStringList html;
                LoadMailFrame(html);
                TStringList expandedPlain;
                ExpandMailTemplate(html, &header, &body, &footer, &expandedPlain, player, InitMailMatchOptions(0),
                                   nullptr);
                plain.Add(QString());
                for (int f = 0; f < footer.Count(); ++f)
                    plain.Add(footer.Strings(f));
                message->FPlainText = plain.Text();
                message->FHTML = html.Text();
                message->Save();
                ++count;
            }
        } catch (const std::exception& error) {
            // Ends the loop but not the method: the count reached so far is still reported and the
            // dialog still closes.
            failure = QString::fromUtf8(error.what());
        }
        transaction.Commit();
    }
    if (!failure.isEmpty())
        ShowError(failure);
    ShowInformation(QStringLiteral("%1 message(s) created.").arg(count));
    accept();
    return count;
}
