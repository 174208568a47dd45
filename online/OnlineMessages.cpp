/*
 * Exchanges a tournament's messages and files with the online service and keeps the local record
 * of what players have been told. Each exchange builds a TXZJSync request, adds the header and
 * action data, and reads the reply only after Synchronize has returned 0. First-match texts are
 * stored as messages with one link per match, and each link keeps the play time quoted. When a
 * reply confirms a message, those links decide which matches get the player's warned mark, so the
 * links must be saved before confirmations are picked up. All of it works on the global open
 * tournament, which may be null.
 */
#include "online/OnlineMessages.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/VersionInfo.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "platform/rtl/Stream.h"
#include "platform/system/Services.h"

namespace {
constexpr int kProductGroup = 1;
constexpr int kLanguageID = 1;
constexpr int kUploadedFileType = 1;
constexpr int kSMSLength = 160;

QString SiteCode()
{
    return ReadSettingString(QStringLiteral("SiteCode"), QString());
}

QString TournamentName()
{
    const TTournament* t = ::Tournament;
    return t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
}

// The warned bit of the player's place in the match; 0 when the player does not play in it.
int WarnedBit(const TMatch& match, const TPlayer* player)
{
    // The places are compared by pointer, so a null player would match a place that holds none;
    // MarkPlayerWarned rules null out before it calls this.
    if (player == match.Player1())
        return 16;
    if (player == match.Player2())
        return 32;
    if (player == match.Player3())
        return 64;
    if (player == match.Player4())
        return 128;
    return 0;
}

TEvent* RecordEvent(const TFirstMatch& record)
{
    // The entry's event takes precedence; the match's draw is the fallback for a record without
    // one. Null comes back when neither leads to an event, and EventName turns that into an empty
    // text.
    if (record.FEntry && record.FEntry->FEvent)
        return record.FEntry->FEvent;
    return record.FMatch && record.FMatch->FDraw ? record.FMatch->FDraw->FEvent : nullptr;
}

QString EventName(const TFirstMatch& record)
{
    const TEvent* event = RecordEvent(record);
    return event ? event->FullName() : QString();
}
} // namespace

void UploadTournamentFile(const QString& path, const QString& fileName, const QString& fileCode)
{
    TXZJSync sync(QStringLiteral("UPLOADTOURNAMENTFILES"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), SiteCode());
    {
        // The stream closes at the end of this block, before Synchronize runs, so AddFile has to
        // be done with it by then. The sharing mode lets other handles keep the file open
        // meanwhile.
        TFileStream file(path, fmOpenRead | fmShareDenyNone);
        sync.AddFile(fileName, kUploadedFileType, fileCode, file);
    }
    if (sync.Synchronize() != 0)
        ShowError(QStringLiteral("Error %1 %2").arg(sync.ResultID()).arg(sync.ResultMessage()));
}

void ShowClientMessages()
{
    int buildHi = 0;
    int buildLo = 0;
    TVSFixedFileInfo info;
    // The two build numbers are the high and low 16 bits of one 32-bit value: 0x00030011 gives 3
    // and 17. Both stay 0 when the version information cannot be read.
    if (ReadFixedFileInfo(ProgramVersionFileName(), info)) {
        buildHi = HiWord(info.dwFileVersionLS);
        buildLo = LoWord(info.dwFileVersionLS);
    }
    const TTournament* t = ::Tournament;
    TXZJSync sync(QStringLiteral("GETCLIENTMESSAGES"));
    AddSyncHeader(sync, false);
    // Without an open tournament the organisation and sport go out as 0, so notices can be asked
    // for before one is opened.
    sync.AddActionProductInfo(t ? t->FOrganization : 0, kProductGroup, t ? int(t->FSport) : 0, SyncVersionHi,
                              SyncVersionLo, buildHi, buildLo, kLanguageID);
    try {
        if (sync.Synchronize() != 0)
            return;
    } catch (...) {
        // The notices are a courtesy: a reply that cannot be read leaves the organiser undisturbed.
        return;
    }
    TXMLNode* result = sync.ResultNode();
    if (!result)
        return;
    for (TXMLNode* notice : result->Nodes())
        ShowInformation(sync.GetItemAsString(notice, QStringLiteral("Message")));
}

void PickupMessageReplies()
{
    const QString code = SiteCode().trimmed();
    if (code.isEmpty()) {
        ShowError(QStringLiteral("Your tournament has not been published. You can not pickup confirmations."));
        return;
    }
    TXZJSync sync(QStringLiteral("GETMESSAGEREPLIES"));
    AddSyncHeader(sync, true);
    sync.AddActionData(QStringLiteral("Code"), SiteCode());
    if (sync.Synchronize() != 0) {
        ShowSyncError(sync);
        return;
    }
    int count = 0;
    TTournament* t = ::Tournament;
    if (TXMLNode* result = sync.ResultNode(); result && t)
        for (TXMLNode* reply : result->Nodes()) {
            TTournamentMessage* message =
                t->TournamentMessages->FindGUID(sync.GetItemAsString(reply, QStringLiteral("ID")));
            // A reply whose ID matches no message in this tournament is passed over and not
            // counted.
            if (!message)
                continue;
            // Counted before the call below, which sets the status. Of three replies, one unknown
            // and one confirmed earlier, the count is 1; an ID repeated in the reply also counts
            // once.
            if (message->FStatus != mstConfirmed)
                ++count;
            ConfirmTournamentMessage(message);
        }
    if (count == 0)
        ShowInformation(QStringLiteral("There are no new confirmations."));
    else
        ShowInformation(QStringLiteral("%1 messages have been confirmed.").arg(count));
}

// Confirming twice is harmless: the second call stops at the status check, so matches are not
// marked again. A match moved from 10:00 to 11:30 keeps 10:00 in its link and is left unmarked,
// though the message itself still becomes confirmed.
void ConfirmTournamentMessage(TTournamentMessage* message)
{
    if (!message || message->FStatus == mstConfirmed)
        return;
    message->FStatus = mstConfirmed;
    message->Save();
    for (TMessageMatch* link : *message->FMessageMatchList)
        // A match moved since the message was sent: the player was told another time.
        if (link->FMatch && link->FMatch->FPlayTime == link->FPlayTime)
            MarkPlayerWarned(link->FMatch, message->FPlayer);
}

void MarkPlayerWarned(TMatch* match, TPlayer* player)
{
    if (!match || !player)
        return;
    // The bit is added with OR, so the other players' bits survive: status 17 with the second
    // player's 32 becomes 49. The match is saved only when this changes the status, but
    // SetPlayerWarned below runs either way.
    const int status = match->FStatus | WarnedBit(*match, player);
    if (status != match->FStatus) {
        match->FStatus = status;
        match->Save();
    }
    match->SetPlayerWarned(player, true);
}

int CreateFirstMatchSMSMessages()
{
    TTournament* t = ::Tournament;
    int created = 0;
    int withoutMobile = 0;
    if (t) {
        const QString country = Configuration().CountryCode;
        TFirstMatchList records;
        for (TPlayer* player : *t->Players) {
            // Players without a first match are skipped before the mobile check, so the summary
            // does not count them as lacking a number.
            if (player->FirstMatches.empty())
                continue;
            if (NormalizePhoneNumber(player->FMobile, country).isEmpty()) {
                ++withoutMobile;
                continue;
            }
            for (const auto& record : player->FirstMatches)
                records.Add(record.get());
        }
        // The loop below makes one message from each run of neighbouring records with the same
        // player, so the records must be sorted before it starts.
        records.SortPlayerName();
        const QString name = TournamentName();
        int i = 0;
        while (i < records.Count()) {
            TPlayer* player = records.Get(i)->FPlayer;
            QStringList lines{player ? player->FLName() : QString(), QStringLiteral("1st match:")};
            TTournamentMessage* message = t->TournamentMessages->Add();
            message->FMessageType = mtSMS;
            message->SetPlayer(player);
            message->FSubject = name;
            message->FCreated = Now();
            message->Save();
            // The index i is shared with the outer loop. The first record always matches its own
            // player, so each round consumes at least one record and the outer loop ends.
            for (; i < records.Count() && records.Get(i)->FPlayer == player; ++i) {
                const TFirstMatch& record = *records.Get(i);
                if (TMatch* match = record.FMatch) {
                    lines << QStringLiteral("%1 %2 %3").arg(EventName(record),
                                                            FormatDateTime(QStringLiteral("ddd d mmm"), match->FPlayTime),
                                                            TimeToDisplayText(match->FPlayTime));
                    TMessageMatch* link = t->MessageMatches->Add();
                    link->SetTournamentMessage(message);
                    link->SetMatch(match);
                    // A copy of the time, not a reference to the match, so that
                    // ConfirmTournamentMessage can tell later whether the match has moved.
                    link->FPlayTime = match->FPlayTime;
                    link->Save();
                } else {
                    lines << QStringLiteral("%1 %2").arg(EventName(record), FirstMatchStatusName(record.FStatus));
                }
            }
            QString text;
            for (const QString& line : lines)
                text += line + QStringLiteral("\r\n");
            // The name heads the text only where it still fits in one message.
            if (text.size() + name.size() + 1 <= kSMSLength)
                text = name + QStringLiteral("\r\n") + text;
            // The text is complete only now that the player's records have been walked, hence this
            // second save of the message.
            message->FPlainText = text;
            message->Save();
            ++created;
        }
    }
    QString summary = QStringLiteral("%1 message(s) created.").arg(created);
    if (withoutMobile > 0)
        summary += QStringLiteral("\r\n\r\n%1 player(s) with a first match have no mobile number.").arg(withoutMobile);
    else if (created == 0)
        summary += QStringLiteral("\r\n\r\nNone of the chosen players has a first match.");
    ShowInformation(summary);
    return created;
}
