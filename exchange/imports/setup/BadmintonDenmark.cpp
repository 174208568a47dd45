/*
 * Checks a tournament XML file, then copies its contents into the open tournament inside one
 * transaction. The free helpers read elements and attributes regardless of case and turn what is
 * missing into a null node, empty text, 0 or an empty list, so most steps need no checks of their
 * own. TDanishImport does the writing and must run its steps in order: clubs come before players,
 * because a player is linked to a club by id, and all players of an event come before its entries,
 * because an entry looks up its partner by member number.
 */
#include "exchange/imports/setup/BadmintonDenmark.h"

#include "database/Datamod.h"
#include "exchange/imports/ImportTransaction.h"
#include "foundation/FProgress.h"
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>

#include <cmath>

namespace {
// Both the classes in the file and the levels of players are looked up under this one level type,
// so events and players draw on the same set of levels.
constexpr int PlayerLevelType = 1;

// Element names in these files come in any case.
TXMLNode* Child(const TXMLNode* node, const char* name)
{
    // Accepting null lets lookups be chained: a missing parent gives a missing child, and the
    // caller tests only the last result.
    if (!node)
        return nullptr;
    for (int i = 0; i < node->Nodes().Count(); ++i)
        if (node->Nodes().Items(i)->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return node->Nodes().Items(i);
    return nullptr;
}

// Unlike Child, this needs a real node. A missing attribute gives a null QString, which compares
// and parses like empty text.
QString Attr(const TXMLNode* node, const char* name)
{
    const TXMLAttributes& attributes = node->Attributes();
    for (int i = 0; i < attributes.Count(); ++i)
        if (attributes.Items(i)->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return attributes.Items(i)->Value();
    return QString();
}

// Missing or non-numeric text gives 0. The pairing of partners relies on this, as it takes 0 to
// mean no partner number.
int IntAttr(const TXMLNode* node, const char* name)
{
    return Attr(node, name).trimmed().toInt();
}

// "dd-mm-yyyy"; 0 when the text is no date.
TDateTime DanishDate(const QString& text)
{
    // The single d and M also take two digits, so "5-3-2024" and "05-03-2024" are the same day. An
    // impossible day such as "31-02-2024" is invalid and becomes 0.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("d-M-yyyy"));
    return date.isValid() ? QDateToDateTime(date) : 0;
}

// Takes the child nodes whatever their names. A null node gives an empty list, so an absent
// section is simply looped over zero times. The pointers still belong to the document.
QList<TXMLNode*> Children(const TXMLNode* node)
{
    QList<TXMLNode*> list;
    if (node)
        for (int i = 0; i < node->Nodes().Count(); ++i)
            list << node->Nodes().Items(i);
    return list;
}

// Holds the state of a single import. The tournament is bound to the global one at construction,
// so that must exist by then, and the XML document must outlive this object because only pointers
// into it are kept.
class TDanishImport {
  public:
    TDanishImport(TXMLNode* root, TXMLNode* tournament, TFormProgress* progress)
        : FRoot(root), FTournament(tournament), FProgress(progress), T(*::Tournament)
    {
    }
    void TournamentInformation();
    void Clubs();
    void EventsAndEntries();

  private:
    // Each public step calls this once as its last act, which keeps the progress window's tasks in
    // line with the steps.
    void Complete()
    {
        if (FProgress)
            FProgress->CompleteTask(0);
    }
    // Must be called once per counted item, also for items that are skipped, or the bar stops
    // short of its total.
    void Step()
    {
        if (FProgress)
            FProgress->StepProgress();
    }
    TEvent* FindOrAddEvent(const TXMLNode* eventNode, int minAge, int maxAge, TPlayerLevel* level);
    void AddPlayer(const TXMLNode* p);

    TXMLNode* FRoot;
    TXMLNode* FTournament;
    // May be null when the import runs without a progress window, hence the tests before each use.
    TFormProgress* FProgress;
    TTournament& T;
};

void TDanishImport::TournamentInformation()
{
    WriteSettingString(QStringLiteral("Tournament"), Attr(FTournament, "tournamentname"));
    WriteSettingString(QStringLiteral("TournamentNr"), Attr(FTournament, "tournamentnumber"));
    const TDateTime from = DanishDate(Attr(FTournament, "tournamentdaysFrom"));
    const TDateTime to = DanishDate(Attr(FTournament, "tournamentdaysTo"));
    // Both dates must be readable before any day is added. If the last day lies before the first,
    // the loop adds nothing.
    if (from != 0 && to != 0) {
        // Both ends count: 01-03-2024 to 03-03-2024 gives three days. The caller has already
        // refused ranges that are too long, so the loop is bounded.
        for (TDateTime day = from; day <= to; day += 1) {
            if (T.TournamentDays->ItemByDate(day))
                continue;
            TTournamentDay* added = T.TournamentDays->Add();
            added->FDate = day;
            added->Save();
        }
        // New days can fall before or between days that were already there.
        T.TournamentDays->Sort();
    }
    // Without this element the organiser settings keep their values. With it all three are
    // written, and a missing attribute is written as empty text. The venue below works the same
    // way.
    if (const TXMLNode* club = Child(FTournament, "tournamentClub")) {
        WriteSettingString(QStringLiteral("director"), Attr(club, "tournamentOrganizer"));
        WriteSettingString(QStringLiteral("DirectorPhone"), Attr(club, "tournamentOrganizerPhone"));
        WriteSettingString(QStringLiteral("DirectorEmail"), Attr(club, "tournamentOrganizerMail"));
    }
    if (const TXMLNode* venue = Child(FTournament, "tournamentVenue")) {
        WriteSettingString(QStringLiteral("Location"), Attr(venue, "name"));
        WriteSettingString(QStringLiteral("LocationAddress1"), Attr(venue, "Address"));
        WriteSettingString(QStringLiteral("LocationPostalCode"), Attr(venue, "postcode"));
        WriteSettingString(QStringLiteral("LocationCity"), Attr(venue, "city"));
        WriteSettingString(QStringLiteral("LocationCountry"), Attr(venue, "country"));
    }
    Complete();
}

void TDanishImport::Clubs()
{
    // The clubs hang under the root element, beside the tournament and not inside it.
    const QList<TXMLNode*> clubs = Children(Child(FRoot, "clubs"));
    if (FProgress)
        FProgress->UpdateProgress(0, int(clubs.size()));
    for (const TXMLNode* c : clubs) {
        const QString id = Attr(c, "clubid");
        // The id alone decides whether a club is known; a known club keeps its own name even when
        // the file spells it differently.
        if (!T.Clubs->FindClubID(id)) {
            TClub* club = T.Clubs->Add();
            club->FClubID = id;
            club->FName = Attr(c, "clubname");
            club->Save();
        }
        Step();
    }
    Complete();
}

// An event is recognised by gender, type, both ages and maximum level together. Its name is not
// compared, so an existing event with the same five values is reused under the name it has. Levels
// are compared as pointers.
TEvent* TDanishImport::FindOrAddEvent(const TXMLNode* eventNode, int minAge, int maxAge, TPlayerLevel* level)
{
    const QString genderText = Attr(eventNode, "Gender");
    // Men's is the fallback: a gender text that matches none of the three below gives a men's
    // event. In the same way, a type other than "Double" gives singles.
    int gender = gdMen;
    if (genderText.compare(QLatin1String("Any Gender"), Qt::CaseInsensitive) == 0)
        gender = gdAnyGender;
    else if (genderText.compare(QLatin1String("Mixed"), Qt::CaseInsensitive) == 0)
        gender = gdMixed;
    else if (genderText.compare(QLatin1String("Women"), Qt::CaseInsensitive) == 0)
        gender = gdWomen;
    const int type =
        Attr(eventNode, "Type").compare(QLatin1String("Double"), Qt::CaseInsensitive) == 0 ? gtDoubles : gtSingles;
    // The search runs from the end, so among several matching events the last in the list is
    // taken.
    for (int i = T.Events->Count() - 1; i >= 0; --i) {
        TEvent* e = T.Events->GetItem(i);
        if (e->FGender == gender && e->FEventType == type && e->FMinAge == minAge && e->FMaxAge == maxAge &&
            e->FMaxLevel == level)
            return e;
    }
    TEvent* e = T.Events->Add();
    e->FName = Attr(eventNode, "EventName");
    e->FGender = gender;
    e->FEventType = type;
    e->FMinAge = minAge;
    e->FMaxAge = maxAge;
    e->FMaxLevel = level;
    e->Save();
    e->CheckStages();
    return e;
}

// Makes a player on first sight of the member number and returns at once for a known one, whose
// club, level and other data stay untouched. Someone who plays in several events is therefore
// offered here several times but added once.
void TDanishImport::AddPlayer(const TXMLNode* p)
{
    const QString memberId = Attr(p, "MemberID");
    if (T.Players->ItemByMemberID(memberId))
        return;
    TPlayer* player = T.Players->Add();
    player->SetMemberID(memberId);
    player->SetName(Attr(p, "Lastname"));
    player->SetFirstName(Attr(p, "Firstname"));
    const QString gender = Attr(p, "Gender");
    // A player's gender uses the codes of men's and women's events.
    if (gender.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        player->FGender = gdMen;
    else if (gender.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        player->FGender = gdWomen;
    // A missing or unreadable date leaves the date of birth unset instead of storing 0 as a date.
    if (const TDateTime dob = DanishDate(Attr(p, "DOB")); dob != 0)
        player->SetDateOfBirth(dob);
    // Finds the clubs added by Clubs(), which must have run before.
    player->SetClub(T.Clubs->FindClubID(Attr(p, "clubid")));
    player->FEmail = Attr(p, "email");
    player->Save();
    TPlayerLevelEntry* levels = player->FPlayerLevelEntries->FindPlayerLevelType(PlayerLevelType);
    if (!levels) {
        levels = T.PlayerLevelEntries->Add();
        levels->FLevelType = PlayerLevelType;
        levels->SetPlayer(player);
    }
    TPlayerLevel* level = T.PlayerLevels->FindName(PlayerLevelType, Attr(p, "level"));
    // The file gives one level per player, so it fills all three places.
    levels->FLevel1 = levels->FLevel2 = levels->FLevel3 = level;
    levels->Save();
}

void TDanishImport::EventsAndEntries()
{
    const QList<TXMLNode*> classes = Children(Child(FTournament, "tournamentclasses"));
    int playerCount = 0;
    // Counts along the same path as the import below, so the total equals the number of Step
    // calls: events with 4 and 6 players make 10.
    for (const TXMLNode* c : classes)
        for (const TXMLNode* e : Children(c))
            playerCount += int(Children(Child(e, "players")).size());
    if (FProgress)
        FProgress->UpdateProgress(0, playerCount);
    for (const TXMLNode* c : classes) {
        // Ages and level stand on the class, so all events inside one class share them.
        const int minAge = IntAttr(c, "minage");
        const int maxAge = IntAttr(c, "maxage");
        TPlayerLevel* level = T.PlayerLevels->FindName(PlayerLevelType, Attr(c, "class"));
        for (const TXMLNode* eventNode : Children(c)) {
            TEvent* event = FindOrAddEvent(eventNode, minAge, maxAge, level);
            const QList<TXMLNode*> players = Children(Child(eventNode, "players"));
            // All players are made before the first entry, since a partner may stand further down
            // the list and must already be found by member number.
            for (const TXMLNode* p : players)
                AddPlayer(p);
            for (int i = 0; i < players.size(); ++i) {
                TPlayer* player = T.Players->ItemByMemberID(Attr(players[i], "MemberID"));
                if (player && !event->FEntries->FindPlayer(player)) {
                    TPlayer* partner = nullptr;
                    // Two players belong together when they carry the same positive number. With
                    // A=1, B=0 and C=1, A at index 0 finds C at index 2, while B gets an entry
                    // without a partner. The search starts after the current player because
                    // earlier ones have had their turn.
                    const int pairing = IntAttr(players[i], "Partner");
                    if (event->IsDoubles() && pairing > 0)
                        for (int j = i + 1; j < players.size(); ++j)
                            if (IntAttr(players[j], "Partner") == pairing)
                                partner = T.Players->ItemByMemberID(Attr(players[j], "MemberID"));
                    TEntry* entry = T.Entries->Add();
                    entry->SetEvent(event);
                    entry->SetPlayer1(player);
                    if (partner)
                        entry->SetPlayer2(partner);
                    entry->Save();
                    entry->SetToStageType(stMainDraw);
                }
                Step();
            }
        }
    }
    Complete();
}
} // namespace

bool ImportBadmintonDenmarkTournament(const QString& fileName, TFormProgress* progress)
{
    // Our document model reads what it can of a broken file; such a file must not import half of itself.
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            MessageDlg(QStringLiteral("The file %1 could not be read.").arg(fileName), TMsgDlgType::mtError, mbOK);
            return false;
        }
        QXmlStreamReader check(&file);
        // The reader reports an error only once it gets there, so the whole file is pulled
        // through. atEnd() also turns true on an error, which ends the loop.
        while (!check.atEnd())
            check.readNext();
        if (check.hasError()) {
            MessageDlg(QStringLiteral("The file %1 is not a valid XML file: %2 (line %3).")
                           .arg(fileName, check.errorString())
                           .arg(check.lineNumber()),
                       TMsgDlgType::mtError, mbOK);
            return false;
        }
    }
    TSimpleXML xml;
    try {
        xml.LoadFromFile(fileName, TEncoding::UTF8());
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
        return false;
    }
    TXMLNode* root = nullptr;
    for (int i = 0; xml.Document() && i < xml.Document()->Nodes().Count() && !root; ++i)
        if (xml.Document()->Nodes().Items(i)->Name().compare(QLatin1String("tournamentresults"), Qt::CaseInsensitive) ==
            0)
            root = xml.Document()->Nodes().Items(i);
    // Child accepts a null root, so a file without the expected root element ends at the same test
    // as one without a tournament.
    TXMLNode* tournament = Child(root, "tournament");
    if (!tournament)
        return true;

    // The day range comes from the file: a mistyped year must not make thousands of days.
    const QString fromText = Attr(tournament, "tournamentdaysFrom");
    const QString toText = Attr(tournament, "tournamentdaysTo");
    const TDateTime from = DanishDate(fromText);
    const TDateTime to = DanishDate(toText);
    // The + 1 counts both ends: a difference of 365 is 366 days and still passes. If either date
    // is unreadable the test is skipped, and TournamentInformation then adds no days either.
    if (from != 0 && to != 0 && to - from + 1 > BadmintonDenmarkMaxDays) {
        MessageDlg(QStringLiteral("The tournament days from %1 to %2 are more than %3 days; nothing was imported.")
                       .arg(fromText, toText)
                       .arg(BadmintonDenmarkMaxDays),
                   TMsgDlgType::mtError, mbOK);
        return false;
    }

    if (progress) {
        progress->setWindowTitle(QStringLiteral("Importing %1").arg(fileName));
        progress->ClearTasks();
        // The tasks must be added in the order in which the steps run below, as each step
        // completes the task that is current.
        progress->AddTask(QStringLiteral("Tournament Information"));
        progress->AddTask(QStringLiteral("Import Clubs"));
        progress->AddTask(QStringLiteral("Events and Entries"));
        progress->UpdateProgress(0, 100);
        progress->show();
        progress->BeginFirstTask();
    }
    TDanishImport import(root, tournament, progress);
    return RunImportTransaction([&import] {
        import.TournamentInformation();
        import.Clubs();
        import.EventsAndEntries();
    });
}
