/*
 * Writes the staged rows of an entries import into the open tournament. ImportEntryRows hands each
 * checked row to one TEntryRowWriter, which finds or adds the player, updates the details the
 * source carries, books a payment and then makes entries by event name, by checked event and by
 * event id. Rows are handled in order because the writer remembers a partner from one row to the
 * next, and each row is committed and checked before the next starts so that a failure can name
 * its row. RunImportTransaction encloses the whole run and decides whether it counts as done.
 */
#include "exchange/imports/entries/EntryWriter.h"

#include "database/Datamod.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <set>

namespace {
// The level and rating records every sport has.
constexpr int WriterGeneralLevelType = 1;
constexpr int WriterGeneralRatingType = 1;
constexpr int WriterEventIDOrganization = 13;
constexpr int WriterLTAOrganization = 17;
// The federation flag the seniors edition marks on every imported player.
constexpr int ImportedQVFFlag = 0x80;
constexpr int CashPaymentType = 1;

TStage* StageOfType(const TEvent* event, int stageType)
{
    return event->FStages->ItemByStageType(stageType);
}

// A new entry of the player in the event, saved and standing in the main stage.
TEntry* NewEntry(TEvent* event, TPlayer* player)
{
    TEntry* entry = ::Tournament->Entries->Add();
    entry->SetEvent(event);
    entry->SetPlayer1(player);
    // Saved once here in its plain form. Whoever changes the entry afterwards has to save it
    // again; the judo fallback in WriteRow changes nothing and so does not.
    entry->Save();
    entry->SetToStageType(stMainDraw);
    return entry;
}

// Moves the entry to the stage of the type, the main stage when the event has none; the stage entry it ends in.
TStageEntry* MoveToStage(TEntry* entry, int stageType)
{
    // An event without the wanted stage keeps the player in the main stage. The accept type is set
    // separately by the callers, so such an entry can stand in the main stage and still be marked
    // 2 or 3.
    if (stageType != stMainDraw && StageOfType(entry->FEvent, stageType))
        return entry->SetToStageType(stageType);
    return entry->SetToStageType(stMainDraw);
}

int DigitsOf(const QString& text)
{
    // Joins all ASCII digits of the text, wherever they stand: "A12" gives 12 and "R1-2" also
    // gives 12. No digits, or a number too large for an int, gives 0.
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

TPlayerLevel* LevelByName(const QString& name)
{
    // Blank text gives null, which WriteDetails stores, so a mapped but empty level cell takes the
    // player's level away.
    const QString trimmed = Trim(name);
    return trimmed.isEmpty() ? nullptr : ::Tournament->PlayerLevels->FindName(WriterGeneralLevelType, trimmed);
}

TCountry* CountryByText(const TCountries& countries, const QString& text)
{
    // The code is tried before the name, so a text that fits one country's code and another's name
    // gives the former. Counties are looked up the same way.
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return nullptr;
    if (TCountry* byCode = countries.FindCode(trimmed))
        return byCode;
    return countries.FindName(trimmed);
}

// One writer serves a whole import, since the remembered partner and SaveAgain carry over between
// rows. It keeps references to the input and the counts, so both must outlive it.
class TEntryRowWriter {
  public:
    TEntryRowWriter(const TEntryImportInput& input, TEntryImportCounts& counts) : In(input), Counts(counts)
    {
        // The flags start true and each checked event can only turn them off. Men's and boys'
        // events together keep AllMale; a men's and a women's event together leave both false. A
        // checked item must have an event, as its gender is read here.
        for (const TEntryImportEvent& e : In.Events)
            if (e.Checked) {
                ++CheckedEvents;
                AllMale = AllMale && (e.Event->FGender == gdMen || e.Event->FGender == gdBoys);
                AllFemale = AllFemale && (e.Event->FGender == gdWomen || e.Event->FGender == gdGirls);
            }
    }

    void WriteRow(int index, TImportPlayer& row);
    // Players whose batch does not write every column they were given (the junior rankings of the
    // workbook per event); they are saved again one by one.
    std::set<TPlayer*> SaveAgain;

  private:
    bool Carries(TEntryImportField field) const { return EntrySourceCarries(In.Kind, In.Columns, field); }
    TPlayer* FindPlayer(const TImportPlayer& row, bool& isNew);
    void WriteDetails(TPlayer* player, const TImportPlayer& row, bool isNew);
    void WriteRankings(TPlayer* player, const TImportPlayer& row);
    void EntryByEventName(TPlayer* player, const TImportPlayer& row);
    void EntriesByCheckedEvents(int index, TPlayer* player, const TImportPlayer& row);
    void EntryByEventID(TPlayer* player, const TImportPlayer& row);

    const TEntryImportInput& In;
    TEntryImportCounts& Counts;
    int CheckedEvents = 0;
    bool AllMale = true;
    bool AllFemale = true;
    // Set to the player of each even row that is written. EntryByEventName replaces it, possibly
    // with null, when the row names a known event, and that happens before EntriesByCheckedEvents
    // uses it for the same row.
    TPlayer* RememberedPartner = nullptr;
};

TPlayer* TEntryRowWriter::FindPlayer(const TImportPlayer& row, bool& isNew)
{
    TTournament& t = *::Tournament;
    // The member id is tried first and the name only when it finds nobody. A namesake with id 100
    // is refused for a row with id 200, but accepted for a row without an id.
    TPlayer* player = t.Players->ItemByMemberID(row.MemberID);
    if (!player) {
        player = t.Players->ItemByName(row.Name, row.FirstName, row.MiddleName);
        // Namesakes with different member ids are different people.
        if (player && !Trim(player->FMemberID).isEmpty() && !Trim(row.MemberID).isEmpty() &&
            player->FMemberID != Trim(row.MemberID))
            player = nullptr;
    }
    // The counts are of rows, not of people: a player added by one row and found again by a later
    // one counts once as added and once as updated.
    isNew = player == nullptr;
    if (isNew) {
        player = t.Players->Add();
        ++Counts.Added;
    } else
        ++Counts.Updated;
    return player;
}

void TEntryRowWriter::WriteDetails(TPlayer* player, const TImportPlayer& row, bool isNew)
{
    TTournament& t = *::Tournament;
    // A matched player keeps what the source does not carry; a carried but empty value clears.
    const auto write = [&](TEntryImportField field) { return isNew || Carries(field); };
    if (write(eifMemberID))
        player->SetMemberID(row.MemberID);
    if (Edition() == 6)
        player->FQVFFlagsHandled |= ImportedQVFFlag;
    // No import field stands for the foreign id, so the kind of source decides instead of Carries.
    // Other sources leave the id of a matched player alone.
    if (isNew || In.Kind == TEntrySourceKind::Accreditation)
        player->FForeignID = row.ForeignID;
    // Needs no test, because EntrySourceCarries answers true for the name in each kind of source.
    player->SetName(row.Name);
    // A sheet without a first-name column can still bring one, split from "Jansen, Piet". The
    // second test lets that through, while an empty first name from such a sheet leaves a matched
    // player's own in place.
    if (write(eifFirstName) || !row.FirstName.isEmpty())
        player->SetFirstName(row.FirstName);
    if (write(eifMiddleName))
        player->SetMiddleName(row.MiddleName);
    static constexpr std::pair<TEntryImportField, QString TImportPlayer::*> texts[] = {
        {eifAddress, &TImportPlayer::Address},     {eifAddress2, &TImportPlayer::Address2},
        {eifAddress3, &TImportPlayer::Address3},   {eifPostalCode, &TImportPlayer::PostalCode},
        {eifCity, &TImportPlayer::City},           {eifState, &TImportPlayer::State},
        {eifPhoneHome, &TImportPlayer::PhoneHome}, {eifPhoneWork, &TImportPlayer::PhoneWork},
        {eifMobile, &TImportPlayer::Mobile},       {eifEmail, &TImportPlayer::Email}};
    // Paired with the table above by position, so both need the same order and length; the loop
    // runs over the length of the first. A field inserted in only one of them would put later
    // values in the wrong members.
    static constexpr QString TPlayer::*targets[] = {&TPlayer::FAddress,    &TPlayer::FAddress2, &TPlayer::FAddress3,
                                                    &TPlayer::FPostalCode, &TPlayer::FCity,     &TPlayer::FState,
                                                    &TPlayer::FPhone,      &TPlayer::FPhoneOffice,
                                                    &TPlayer::FMobile,     &TPlayer::FEmail};
    for (size_t i = 0; i < std::size(texts); ++i)
        if (write(texts[i].first))
            player->*targets[i] = row.*texts[i].second;
    if (write(eifCountry))
        player->FCountry = CountryByText(*t.Countries, row.Country);
    if (write(eifAsianName))
        player->FHasAsianName = row.HasAsianName;

    // A known gender is never changed.
    if (player->FGender == 0) {
        // The player keeps gender as a number, 0 for unknown, 1 for M and 2 for F. Other text
        // leaves it at 0 for the next step.
        if (row.Gender.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
            player->FGender = 1;
        else if (row.Gender.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            player->FGender = 2;
    }
    // With only women's and girls' events checked, a player of unknown gender becomes 2. The count
    // must be tested because both flags are still true when no event is checked, and then everyone
    // would become male.
    if (player->FGender == 0 && CheckedEvents > 0) {
        if (AllMale)
            player->FGender = 1;
        else if (AllFemale)
            player->FGender = 2;
    }
    // A date that could not be read arrives as 0 and is written as well, so a mapped column with
    // unreadable text replaces the date of a matched player.
    if (write(eifDOB))
        player->SetDateOfBirth(row.DOB);
    if (write(eifMemo))
        player->FMemo = row.Memo;

    // The general level and rating records are found or made even when the row brings neither, so
    // the assignments and saves below can use both pointers without a test.
    TPlayerLevelEntry* levels = player->FPlayerLevelEntries->FindPlayerLevelType(WriterGeneralLevelType);
    if (!levels) {
        levels = t.PlayerLevelEntries->Add();
        levels->FLevelType = WriterGeneralLevelType;
        levels->SetPlayer(player);
    }
    TRatingEntry* ratings = player->FRatingEntries->FindRatingType(WriterGeneralRatingType);
    if (!ratings) {
        ratings = t.RatingEntries->Add();
        ratings->FRatingType = WriterGeneralRatingType;
        ratings->SetPlayer(player);
    }
    // Levels test Carries alone, without the exception for new players: when the source has no
    // level column, a fresh record keeps the values it was made with.
    if (Carries(eifLevel1))
        levels->FLevel1 = LevelByName(row.Level1);
    if (Carries(eifLevel2))
        levels->FLevel2 = LevelByName(row.Level2);
    if (Carries(eifLevel3))
        levels->FLevel3 = LevelByName(row.Level3);
    if (write(eifBackNr))
        player->FBackNr = row.BackNr;

    // A carried but empty club takes the player out of the club. A club that is not known yet is
    // added, and its save comes before that of the player who refers to it.
    if (write(eifClub)) {
        TClub* club = nullptr;
        const QString clubName = Trim(row.Club);
        if (!clubName.isEmpty()) {
            club = t.Clubs->FindName(clubName);
            if (!club) {
                club = t.Clubs->Add();
                club->FName = row.Club;
            }
            club->Save();
        }
        player->SetClub(club);
    }
    if (write(eifCounty))
        player->FCounty = CountryByText(*t.Counties, row.County);

    // Has to come after the gender steps above, because the ranking categories are looked up by
    // the player's gender.
    WriteRankings(player, row);
    // Zero means that no rating was given, so an import can replace a rating but not clear it.
    if (row.Rating1 != 0)
        ratings->FRating1 = row.Rating1;
    if (row.Rating2 != 0)
        ratings->FRating2 = row.Rating2;
    if (row.Rating3 != 0)
        ratings->FRating3 = row.Rating3;

    // Set for matched players too, so the entry date is that of the latest import that wrote the
    // player.
    player->FEntryDate = Now();
    if (write(eifBankAccount))
        player->FBankAccount = row.BankAccount;
    if (write(eifAccountName))
        player->FBankAccountName = row.AccountName;
    if (write(eifWeight))
        player->FEntryWeight = row.Weight;
    if (write(eifDiscount))
        player->FDiscount = row.Discount;
    player->CopyToPlayersList();
    // The player is saved before the level and rating records that belong to it.
    player->Save();
    levels->Save();
    ratings->Save();
}

void TEntryRowWriter::WriteRankings(TPlayer* player, const TImportPlayer& row)
{
    TTournament& t = *::Tournament;
    // Without categories the player holds three ranks and three point totals, each written only
    // when not zero. Rank 12 with 0 points then leaves the old points, whereas the category branch
    // below stores rank and points together and sets the points to 0.
    if (!UseRankingCategories) {
        const std::pair<int, int TPlayer::*> ranks[] = {
            {row.Ranking1, &TPlayer::FRanking1}, {row.Ranking2, &TPlayer::FRanking2}, {row.Ranking3, &TPlayer::FRanking3}};
        for (const auto& [value, member] : ranks)
            if (value != 0)
                player->*member = value;
        const std::pair<double, double TPlayer::*> points[] = {
            {row.Points1, &TPlayer::FPoints1}, {row.Points2, &TPlayer::FPoints2}, {row.Points3, &TPlayer::FPoints3}};
        for (const auto& [value, member] : points)
            if (value != 0)
                player->*member = value;
        return;
    }
    const auto write = [&](TRankingCategory* category, int rank, double points) {
        if (!category)
            return;
        // One record per player and category: an existing one is overwritten, so a repeated import
        // does not pile them up. A null category drops the ranking without a message.
        TRankingEntry* entry = player->FRankingEntries->FindCategory(category);
        if (!entry) {
            entry = t.RankingEntries->Add();
            entry->SetPlayer(player);
            entry->SetRankingCategory(category);
        }
        entry->FRank = rank;
        entry->FPoints = points;
        entry->Save();
    };
    // Stands in for an unknown gender in the singles lookup below.
    const int gender = player->FGender == 1 ? 1 : player->FGender == 2 ? 2 : 99;
    if (row.Ranking1 != 0 || row.Points1 != 0) {
        // When the row names a known event, its first ranking goes to the category of that event;
        // an empty or unknown name falls back to the general singles category.
        const TEvent* event = row.Event.isEmpty() ? nullptr : t.Events->ItemByName(row.Event);
        TRankingCategory* category = event ? player->EventRankingCategory(event)
                                           : t.RankingCategories->FindCategory(gender, gtSingles, 0, 0, 0, 0,
                                                                                nullptr, nullptr);
        write(category, row.Ranking1, row.Points1);
    }
    if (row.Ranking2 != 0 || row.Points2 != 0)
        write(t.RankingCategories->FindCategory(player->FGender, gtDoubles, 0, 0, 0, 0, nullptr, nullptr),
              row.Ranking2, row.Points2);
    if (row.Ranking3 != 0 || row.Points3 != 0)
        write(t.RankingCategories->FindCategory(3, gtDoubles, 0, 0, 0, 0, nullptr, nullptr), row.Ranking3,
              row.Points3);
}

void TEntryRowWriter::EntryByEventName(TPlayer* player, const TImportPlayer& row)
{
    TTournament& t = *::Tournament;
    // Without a known event the method ends before it touches RememberedPartner, so pairing by
    // neighbouring rows still works for sheets that have no event column.
    TEvent* event = row.Event.isEmpty() ? nullptr : t.Events->ItemByName(row.Event);
    if (!event)
        return;
    // Drops the player of an earlier row. From here on only the partner id of this row can supply
    // a partner.
    RememberedPartner = nullptr;
    if (t.FOrganization == WriterEventIDOrganization && !row.EventForeignID.isEmpty()) {
        event->FForeignID = row.EventForeignID;
        event->Save();
    }
    TEntry* partnerEntry = nullptr;
    // Only players already in the tournament are found. With new players A and B naming each
    // other, A's row finds no B and makes an entry for A alone; B's row then finds A and A's
    // entry, makes the pair and deletes the single entry.
    if (!Trim(row.EventPartnerID).isEmpty()) {
        RememberedPartner = t.Players->ItemByMemberID(Trim(row.EventPartnerID));
        if (RememberedPartner)
            partnerEntry = RememberedPartner->FEntries->FindEvent(event);
    }
    // An entry that exists already is left as it is: seed, stage and accept type of this row are
    // not applied to it.
    if (player->FEntries->FindEvent(event))
        return;
    TEntry* entry = NewEntry(event, player);
    // A row that gives the player's own id as partner makes a single entry. The partner's earlier
    // entry goes once the pair exists, as the partner would otherwise stand in the event twice.
    if (event->IsDoubles() && RememberedPartner && RememberedPartner != player) {
        entry->SetPlayer2(RememberedPartner);
        if (partnerEntry && partnerEntry != entry)
            partnerEntry->Delete();
    }
    TStageEntry* stageEntry = entry->FStageEntries->FindStageType(stMainDraw);
    // Only the first letter counts, in either case. "Q3" moves the entry to qualifying with type
    // 2; A and R both move it there with type 3; an empty text or another letter leaves stage and
    // type alone.
    const QChar kind = row.AcceptType.isEmpty() ? QChar() : row.AcceptType[0].toUpper();
    if (kind == QLatin1Char('M')) {
        entry->FAcceptType = 1;
    } else if (kind == QLatin1Char('Q')) {
        stageEntry = MoveToStage(entry, stQualifying);
        entry->FAcceptType = 2;
    } else if (kind == QLatin1Char('A') || kind == QLatin1Char('R')) {
        stageEntry = MoveToStage(entry, stQualifying);
        entry->FAcceptType = 3;
    }
    ApplySeedText(row.Seed, stageEntry);
    if (stageEntry)
        stageEntry->Save();
    entry->FEntered = true;
    entry->FAcceptPosition = row.AcceptPosition;
    // The digits of the accept type serve when the row has no position of its own, so "R12" gives
    // 12. Sheet rows depend on this, as ReadEntrySheet does not fill AcceptPosition.
    if (entry->FAcceptPosition == 0 && !row.AcceptType.isEmpty())
        entry->FAcceptPosition = DigitsOf(row.AcceptType);
    entry->Save();
}

void TEntryRowWriter::EntriesByCheckedEvents(int index, TPlayer* player, const TImportPlayer& row)
{
    for (const TEntryImportEvent& e : In.Events) {
        if (!e.Checked)
            continue;
        TEvent* event = e.Event;
        // Collected first, so that changing and saving the entries below cannot disturb the walk
        // through the player's own list.
        QList<TEntry*> own;
        for (TEntry* entry : *player->FEntries)
            if (entry->FEvent == event)
                own << entry;
        // A player already in the event is only added to the chosen stage; no second entry is made
        // and the seed of the row is not applied. This also covers an entry just made by
        // EntryByEventName.
        if (!own.isEmpty()) {
            for (TEntry* entry : own) {
                entry->AddToStageType(e.StageType);
                entry->Save();
            }
            continue;
        }
        // Partners are neighbours by index, 0 with 1 and 2 with 3, and unchecked rows count in
        // that numbering. Once a partner is remembered, an odd row makes no entry of its own in a
        // doubles event, even when the partner has none there. The second player of a pair is
        // therefore not asked about below.
        if (event->IsDoubles() && In.LinkPartners && index % 2 == 1 && RememberedPartner) {
            // A pair already made stays as it is: after an unchecked even row the partner remembered is the
            // one before it, whose entry is complete.
            TEntry* partnerEntry = RememberedPartner->FEntries->FindEvent(event);
            if (partnerEntry && !partnerEntry->FPlayer2) {
                partnerEntry->SetPlayer2(player);
                // The setter may already have put the pair in the tournament's partner order; either way this
                // row's player ends up first.
                if (partnerEntry->FPlayer1 != player)
                    partnerEntry->Switch();
                partnerEntry->SetEntryType(0);
                partnerEntry->Save();
            }
            continue;
        }
        // The question is asked in the middle of the import, which waits for the answer. Anything
        // but Yes skips this event only; the player and the other events go on.
        if (event->CheckPlayerGender(player) != 0 &&
            MessageDlg(QStringLiteral("%1 has the wrong gender for event %2.\r\nAre you sure you want to create "
                                      "this entry?")
                           .arg(player->FormatName(), event->FullName()),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            continue;
        TEntry* entry = NewEntry(event, player);
        // NewEntry has put the entry in the main stage; this moves it to the stage chosen for the
        // event and gives the stage entry that takes the seed.
        TStageEntry* stageEntry = entry->SetToStageType(e.StageType);
        ApplySeedText(row.Seed, stageEntry);
        if (stageEntry)
            stageEntry->Save();
        entry->Save();
    }
}

void TEntryRowWriter::EntryByEventID(TPlayer* player, const TImportPlayer& row)
{
    // An id of 0 means that the row names no event this way. As in EntryByEventName, an entry the
    // player already has is not changed.
    TEvent* event = row.EventID != 0 ? ::Tournament->Events->ItemByID(row.EventID) : nullptr;
    if (!event || player->FEntries->FindEvent(event))
        return;
    TEntry* entry = NewEntry(event, player);
    if (In.Kind == TEntrySourceKind::EventWorkbook) {
        // The player holds separate junior rankings for 14 and 16, so the event's age limit picks
        // the pair to fill. WriteDetails has saved the player already, hence the second save.
        if (event->FMaxAge == 16 || event->FMaxAge == 14) {
            if (event->FMaxAge == 16) {
                player->FAcceptRankingJunior16 = row.AcceptRankingJunior;
                player->FSeedRankingJunior16 = row.SeedRankingJunior;
            } else {
                player->FAcceptRankingJunior14 = row.AcceptRankingJunior;
                player->FSeedRankingJunior14 = row.SeedRankingJunior;
            }
            player->Save();
            SaveAgain.insert(player);
        }
        // The whole text must be the letter, unlike in EntryByEventName: "Q3" matches nothing here
        // and stays in the main stage. Digits are not used either, as the position comes from
        // AcceptPosition alone.
        const QString type = row.AcceptType.toUpper();
        if (type == QLatin1String("M"))
            entry->FAcceptType = 1;
        else if (type == QLatin1String("Q")) {
            MoveToStage(entry, stQualifying);
            entry->FAcceptType = 2;
        } else if (type == QLatin1String("A")) {
            MoveToStage(entry, stQualifying);
            entry->FAcceptType = 3;
        }
        entry->FEntered = true;
        entry->FAcceptPosition = row.AcceptPosition;
    }
    entry->Save();
}

void TEntryRowWriter::WriteRow(int index, TImportPlayer& row)
{
    bool isNew = false;
    TPlayer* player = FindPlayer(row, isNew);
    // Ties the staging row to its player, whether matched or new.
    row.Player = player;
    // Must precede the entry steps, so that the next odd row finds this player. An odd row leaves
    // the value alone here.
    if (index % 2 == 0)
        RememberedPartner = player;
    WriteDetails(player, row, isNew);

    // Guards against booking the same money twice: a cash payment of 25 without a code covers a
    // row that pays 25. A row that pays 30 adds a second payment next to it, as amounts are
    // neither compared as totals nor corrected.
    if (row.Paid > Currency()) {
        bool paid = false;
        for (TPayment* payment : *player->FPayments)
            paid = paid || (payment->FPaymentType == CashPaymentType && payment->FAmount == row.Paid &&
                            payment->FCode.isEmpty());
        if (!paid) {
            TPayment* payment = ::Tournament->Payments->Add();
            payment->SetPlayer(player);
            payment->FPaymentDate = Now();
            payment->FAmount = row.Paid;
            payment->FPaymentType = CashPaymentType;
            payment->Save();
        }
    }
    // The order matters, since each step looks at the entries the player already has. A row that
    // names an event which is also checked gets one entry from the first step, and the second only
    // adds the chosen stage.
    EntryByEventName(player, row);
    EntriesByCheckedEvents(index, player, row);
    EntryByEventID(player, row);
    // A judo player still without any entry after the three steps goes into the event worked out
    // for him, if there is one. WriteDetails has by then stored the weight, gender and birth date
    // of the row.
    if (::Tournament->FSport == spJudo && player->FEntries->Count() == 0)
        if (TEvent* weightClass = player->CalculateJudoEvent())
            NewEntry(weightClass, player);
}

QString ErrorText(const std::exception_ptr& error)
{
    // The stored exception is thrown again just to find its type, so the pointer must hold one. A
    // type that neither handler matches leaves this function as it is and gets no row number.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
} // namespace

QString EntryImportStatus(const TEntryImportCounts& counts)
{
    return QStringLiteral("Status: %1 players added, %2 players updated.").arg(counts.Added).arg(counts.Updated);
}

void ApplySeedText(const QString& seed, TStageEntry* stageEntry)
{
    if (!stageEntry)
        return;
    const auto number = [](const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    // "3/4" gives seeds 3 and 4, and "5" gives 5 and 0. A part that is no whole number becomes 0,
    // so an empty text clears both seeds. Nothing is saved here; that is left to the caller.
    const int slash = seed.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        stageEntry->FSeed1 = number(seed.left(slash));
        stageEntry->FSeed2 = number(seed.mid(slash + 1, 100));
    } else {
        stageEntry->FSeed1 = number(seed);
        stageEntry->FSeed2 = 0;
    }
}

bool EntrySourceCarries(TEntrySourceKind kind, const TEntryImportColumns& columns, TEntryImportField field)
{
    // Decides what may be overwritten on a matched player. Only a sheet looks at the column map;
    // the other kinds have a fixed set of fields. The event workbook carries no member id, for
    // instance, so a player matched by name keeps his.
    switch (kind) {
    case TEntrySourceKind::Sheet: return field == eifName || columns[size_t(field)] >= 0;
    case TEntrySourceKind::Tournament:
        switch (field) {
        case eifMemberID: case eifName: case eifFirstName: case eifMiddleName: case eifAddress: case eifAddress2:
        case eifAddress3: case eifPostalCode: case eifCity: case eifState: case eifCountry: case eifPhoneHome:
        case eifPhoneWork: case eifMobile: case eifEmail: case eifGender: case eifDOB: case eifLevel1:
        case eifLevel2: case eifLevel3: case eifClub: case eifRanking1: case eifRanking2: case eifRanking3:
        case eifRating1: case eifRating2: case eifRating3: case eifPoints1: case eifPoints2: case eifPoints3:
            return true;
        case eifCounty: return ::Tournament && ::Tournament->FOrganization == WriterLTAOrganization;
        default: return false;
        }
    case TEntrySourceKind::Accreditation:
        return field == eifName || field == eifFirstName || field == eifMemberID || field == eifCountry ||
               field == eifGender || field == eifDOB;
    case TEntrySourceKind::EventWorkbook:
        return field == eifName || field == eifFirstName || field == eifCountry || field == eifGender ||
               field == eifDOB || field == eifAcceptType;
    }
    return false;
}

bool ImportEntryRows(const TEntryImportInput& input, TEntryImportCounts& counts,
                     const std::function<void(int index, const TEntryImportCounts& counts)>& progress)
{
    counts = TEntryImportCounts();
    TEntryRowWriter writer(input, counts);
    const auto writes = [&] {
        TOrvaneTransaction& tr = *::Tournament->Transaction();
        for (int index = 0; index < input.Rows->Count(); ++index) {
            // Rows beyond the end of the Checked list count as checked, so an empty list imports
            // all rows.
            const bool checked = index >= input.Checked.size() || input.Checked[index];
            if (checked) {
                // Each row reaches the file's open transaction before the next, so a row the file refuses
                // is known by its number; the file commits once, at the end, or not at all.
                try {
                    writer.WriteRow(index, *input.Rows->Items(index));
                    tr.PlayerListType = pltImport;
                    tr.Commit();
                    // Asked after the commit and before a new transaction starts, so it tells
                    // whether this row was written in full. The transaction is opened again before
                    // the throw, as on a normal pass.
                    const bool written = ImportQueuesEmpty();
                    tr.BeginTransaction();
                    if (!written)
                        throw Exception(QStringLiteral("the row could not be written to the tournament file."));
                } catch (...) {
                    // A failed commit may have left no transaction open; the code that runs after
                    // the error then finds one, as it would after a good row.
                    if (!tr.InTransaction())
                        tr.BeginTransaction();
                    // Index 0 is reported as row 1. The number is that of the staging row, not of
                    // the sheet, where the header and rows without a name shift the count.
                    throw Exception(QStringLiteral("Row %1: %2").arg(index + 1).arg(ErrorText(std::current_exception())));
                }
            }
            // Reported for unchecked rows as well, so the index runs through to the end while the
            // counts stand still.
            if (progress)
                progress(index, counts);
        }
        // The loop ends with a transaction open, so the list type is set once more for whatever
        // closes it.
        tr.PlayerListType = pltImport;
    };
    const auto completeRows = [&writer] {
        for (TPlayer* player : writer.SaveAgain)
            DM->SavePlayer(player);
    };
    const bool done = RunImportTransaction(writes, completeRows);
    // An import that was not carried through reports no players, so the status line does not claim
    // additions that were dropped.
    if (!done)
        counts = TEntryImportCounts();
    return done;
}
