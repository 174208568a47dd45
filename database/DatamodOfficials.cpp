// Scoring formats, officials and their functions, code violations and withdrawals: load, row saves
// and deletes.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

// Copies the data of this area between database rows and the objects in the lists of Tournament. A
// load adds one object per row and turns stored ids into pointers with ItemByID, so the lists it
// searches must be filled first: countries and clubs before officials; matches, players, officials
// and events before code violations. A save hands SaveRow the object's id and a callback that
// fills the row, then puts the returned id into the object. A delete works by id on the row and
// leaves the object in memory alone. Load and save name their columns separately, so a new column
// has to be added to both.
void TDM::LoadScoringFormats(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from scoringformat"), [&] {
        TScoringFormat* f = Tournament->ScoringFormats->Add();
        f->SetID(FieldOf(Q, "id").AsInteger());
        f->FName = FieldOf(Q, "name").AsString();
        // SaveScoringFormat writes this column through the currency setter, but it is read as an
        // integer here: a count of 3 sets comes back as 3.
        f->FNumSets = FieldOf(Q, "numsets").AsInteger();
        f->FSettype = FieldOf(Q, "settype").AsInteger();
        f->FLastSettype = FieldOf(Q, "lastsettype").AsInteger();
        f->FScore = FieldOf(Q, "score").AsInteger();
        f->FIsDefault = FieldOf(Q, "isdefault").AsBoolean();
    });
}

// Adds one official per row. The query has no order by, so the list gets the officials in whatever
// order the database returns them.
void TDM::LoadOfficials(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from Official"), [&] {
        TOfficial* o = Tournament->Officials->Add();
        o->SetID(FieldOf(Q, "id").AsInteger());
        o->FName = FieldOf(Q, "lastname").AsString();
        o->FFirstName = FieldOf(Q, "firstname").AsString();
        o->FMiddleName = FieldOf(Q, "middlename").AsString();
        o->FHasAsianName = FieldOf(Q, "asianname").AsBoolean();
        o->FPhoneHome = FieldOf(Q, "phone").AsString();
        // The save writes these two; read back, so that the next save does not blank them.
        o->FPhoneOffice = FieldOf(Q, "office").AsString();
        o->FMobile = FieldOf(Q, "mobile").AsString();
        o->FEmail = FieldOf(Q, "email").AsString();
        // Country and club are stored as ids and looked up in lists that must already be loaded.
        // If a lookup fails, the official keeps that result, and the next SaveOfficial writes it
        // over the stored id.
        o->FCountry = Tournament->Countries->ItemByID(FieldOf(Q, "countryid").AsInteger());
        o->FClub = Tournament->Clubs->ItemByID(FieldOf(Q, "club").AsInteger());
        o->FState = FieldOf(Q, "state").AsString();
        o->FCertification = FieldOf(Q, "certification").AsInteger();
        // The two dates go in through setters, unlike the plain fields around them. SaveOfficial
        // takes them from FStartDate and FEndDate.
        o->SetStartDate(FieldOf(Q, "startdate").AsDateTime());
        o->SetEndDate(FieldOf(Q, "enddate").AsDateTime());
        o->FQVFfunction = FieldOf(Q, "qvffunction").AsInteger();
        o->FRemarks = FieldOf(Q, "remarks").AsString();
        o->FWorkedQualies = FieldOf(Q, "workedqualies").AsBoolean();
        o->FEvaluation = FieldOf(Q, "evaluation").AsBoolean();
        o->FChairUmpireCertification = FieldOf(Q, "chairumpirecertification").AsInteger();
        o->FChiefUmpireCertification = FieldOf(Q, "chiefumpirecertification").AsInteger();
        o->FRefereeCertification = FieldOf(Q, "refereecertification").AsInteger();
        o->FOfficialID = FieldOf(Q, "officialid").AsString();
    });
}

// Names its two columns instead of using select *, so a further field needs a change in the select
// list as well as a line in the callback.
void TDM::LoadOfficialFunctions(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select id,name from OfficialFunction"), [&] {
        TOfficialfunction* f = Tournament->OfficialFunctions->Add();
        f->SetID(FieldOf(Q, "id").AsInteger());
        f->FName = FieldOf(Q, "name").AsString();
    });
}

// Resolves four links per row (match, player, official and event), so it has to run after the
// loads of all four lists. LoadOfficials in particular must come first.
void TDM::LoadCodeViolations(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from codeviolation"), [&] {
        TCodeViolation* v = Tournament->CodeViolations->Add();
        v->SetID(FieldOf(Q, "id").AsInteger());
        v->FForeignID = FieldOf(Q, "foreignid").AsString();
        v->FOffenceType = FieldOf(Q, "offencetype").AsInteger();
        v->FEntryOffence = FieldOf(Q, "entryoffence").AsInteger();
        // Has to stay ahead of the date fallback at the end of the callback, which takes the play
        // time from FMatch. The match may be missing, which is why the fallback tests the pointer
        // first.
        v->SetMatch(Tournament->Matches->ItemByID(FieldOf(Q, "match").AsInteger()));
        v->FStep = FieldOf(Q, "step").AsInteger();
        v->FSetScore = FieldOf(Q, "setscore").AsString();
        v->FGameScore = FieldOf(Q, "gamescore").AsString();
        v->FPointsScore = FieldOf(Q, "pointsscore").AsString();
        v->SetPlayer(Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        v->FCode = FieldOf(Q, "code").AsInteger();
        v->FDescription = FieldOf(Q, "description").AsString();
        // Only carried along in the object: the query does not sort by it, so the position in the
        // list says nothing about this value.
        v->FSortOrder = FieldOf(Q, "sortorder").AsInteger();
        v->FOfficial = Tournament->Officials->ItemByID(FieldOf(Q, "official").AsInteger());
        // A value of 0 counts as no date and starts the fallback below. The date found there lives
        // only in the object until SaveCodeViolation writes it. A row with neither date nor play
        // time therefore shows 3 May when loaded on 3 May, and 4 May when loaded again the next
        // day without a save.
        v->FDate = FieldOf(Q, "cvdate").AsDateTime();
        v->FFine = FieldOf(Q, "fine").AsCurrency();
        v->FWithdrawalMethod = FieldOf(Q, "withdrawalmethod").AsInteger();
        v->FReason = FieldOf(Q, "reason").AsInteger();
        v->FFollowUp = FieldOf(Q, "followup").AsBoolean();
        v->FTournamentKey = FieldOf(Q, "tournamentkey").AsString();
        v->FEvent = Tournament->Events->ItemByID(FieldOf(Q, "event").AsInteger());
        // A violation stored without a date happened when its match was planned, else it counts as
        // today's.
        if (v->FDate == 0)
            v->FDate = v->FMatch && v->FMatch->FPlayTime != 0 ? v->FMatch->FPlayTime : Date();
    });
}

// Needs the players and the events in their lists beforehand, because both links are resolved by
// id.
void TDM::LoadWithdrawals(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from withdrawal"), [&] {
        TWithDrawal* w = Tournament->Withdrawals->Add();
        w->SetID(FieldOf(Q, "id").AsInteger());
        w->SetPlayer(Tournament->Players->ItemByID(FieldOf(Q, "player").AsInteger()));
        w->SetEvent(Tournament->Events->ItemByID(FieldOf(Q, "event").AsInteger()));
        // There is no fallback here as there is for code violations: a withdrawal stored without a
        // date keeps the value that was read.
        w->FDate = FieldOf(Q, "withdrawdate").AsDateTime();
        w->FWithdrawalType = FieldOf(Q, "withdrawtype").AsInteger();
        w->FRound = FieldOf(Q, "round").AsString();
        // The reason is text in this table, while the column of the same name in codeviolation
        // holds an integer.
        w->FReason = FieldOf(Q, "reason").AsString();
        // Kept as the text key and not looked up, so no list has to be loaded for it.
        w->FNextTournamentKey = FieldOf(Q, "nexttournament").AsString();
        w->FMedicalCertificate = FieldOf(Q, "medicalcertificate").AsBoolean();
        w->FFollowUp = FieldOf(Q, "followup").AsBoolean();
    });
}

// Puts the id returned by SaveRow back into the official, so that later saves, the delete and the
// violations that refer to this official all use the id of the stored row.
void TDM::SaveOfficial(TOfficial* AOfficial)
{
    AOfficial->SetID(SaveRow(QStringLiteral("select * from Official where id= "), AOfficial->ID(), [&](TDBQuery& row) {
        SetFieldString(row.FieldByName("lastname"), AOfficial->FName);
        SetFieldString(row.FieldByName("firstname"), AOfficial->FFirstName);
        SetFieldString(row.FieldByName("middlename"), AOfficial->FMiddleName);
        SetFieldBoolean(row.FieldByName("asianname"), AOfficial->FHasAsianName);
        SetFieldString(row.FieldByName("phone"), AOfficial->FPhoneHome);
        SetFieldString(row.FieldByName("office"), AOfficial->FPhoneOffice);
        SetFieldString(row.FieldByName("mobile"), AOfficial->FMobile);
        SetFieldString(row.FieldByName("email"), AOfficial->FEmail);
        // The column holds the id of the country, which the load resolves again. A new country or
        // club therefore needs its own id before an official that points to it is saved.
        SetFieldReference(row.FieldByName("countryid"), AOfficial->FCountry);
        SetFieldReference(row.FieldByName("club"), AOfficial->FClub);
        SetFieldString(row.FieldByName("state"), AOfficial->FState);
        SetFieldInteger(row.FieldByName("certification"), AOfficial->FCertification);
        SetFieldDateTime(row.FieldByName("startdate"), AOfficial->FStartDate);
        SetFieldDateTime(row.FieldByName("enddate"), AOfficial->FEndDate);
        SetFieldInteger(row.FieldByName("qvffunction"), AOfficial->FQVFfunction);
        SetFieldString(row.FieldByName("remarks"), AOfficial->FRemarks);
        SetFieldBoolean(row.FieldByName("workedqualies"), AOfficial->FWorkedQualies);
        SetFieldBoolean(row.FieldByName("evaluation"), AOfficial->FEvaluation);
        SetFieldInteger(row.FieldByName("chairumpirecertification"), AOfficial->FChairUmpireCertification);
        SetFieldInteger(row.FieldByName("chiefumpirecertification"), AOfficial->FChiefUmpireCertification);
        SetFieldInteger(row.FieldByName("refereecertification"), AOfficial->FRefereeCertification);
        SetFieldString(row.FieldByName("officialid"), AOfficial->FOfficialID);
    }));
}

void TDM::DeleteOfficial(TOfficial* AOfficial)
{
    // An id of 0 stands for an official without a row, so there is nothing to delete and no
    // statement is run.
    if (AOfficial->ID() == 0)
        return;
    DeleteRow(QStringLiteral("delete from official where id= "), AOfficial->ID());
}

// Writes this one row only. Setting the default flag here does not clear it on another format; a
// caller that moves the default has to save both formats.
void TDM::SaveScoringFormat(TScoringFormat* AScoringFormat)
{
    AScoringFormat->SetID(
        SaveRow(QStringLiteral("select * from scoringformat where id= "), AScoringFormat->ID(), [&](TDBQuery& row) {
            SetFieldString(row.FieldByName("name"), AScoringFormat->FName);
            // A number column: the number of sets goes through the money writer.
            SetFieldCurrency(row.FieldByName("numsets"), Currency::FromDouble(AScoringFormat->FNumSets));
            SetFieldInteger(row.FieldByName("score"), AScoringFormat->FScore);
            SetFieldInteger(row.FieldByName("settype"), AScoringFormat->FSettype);
            SetFieldInteger(row.FieldByName("lastsettype"), AScoringFormat->FLastSettype);
            SetFieldBoolean(row.FieldByName("isdefault"), AScoringFormat->FIsDefault);
        }));
}

void TDM::DeleteScoringFormat(TScoringFormat* AScoringFormat)
{
    DeleteRow(QStringLiteral("delete from scoringformat where id= "), AScoringFormat->ID());
}

// Match, player, official and event are stored by id, so each of them must have its id before the
// violation that refers to it is saved.
void TDM::SaveCodeViolation(TCodeViolation* ACodeViolation)
{
    TCodeViolation* v = ACodeViolation;
    v->SetID(SaveRow(QStringLiteral("select * from codeviolation where id= "), v->ID(), [&](TDBQuery& row) {
        SetFieldString(row.FieldByName("foreignid"), v->FForeignID);
        SetFieldInteger(row.FieldByName("offencetype"), v->FOffenceType);
        SetFieldInteger(row.FieldByName("entryoffence"), v->FEntryOffence);
        SetFieldReference(row.FieldByName("match"), v->FMatch);
        SetFieldInteger(row.FieldByName("step"), v->FStep);
        SetFieldString(row.FieldByName("setscore"), v->FSetScore);
        SetFieldString(row.FieldByName("gamescore"), v->FGameScore);
        SetFieldString(row.FieldByName("pointsscore"), v->FPointsScore);
        SetFieldReference(row.FieldByName("player"), v->FPlayer);
        SetFieldInteger(row.FieldByName("code"), v->FCode);
        // The description uses the memo writer where the other texts use SetFieldString. The load
        // reads both kinds with AsString.
        SetFieldMemo(row.FieldByName("description"), v->FDescription);
        // The load reads the sort order, so it is stored too.
        SetFieldInteger(row.FieldByName("sortorder"), v->FSortOrder);
        SetFieldReference(row.FieldByName("official"), v->FOfficial);
        // For a violation loaded without a date this stores the one worked out by
        // LoadCodeViolations, so the fallback is not needed on the next load.
        SetFieldDateTime(row.FieldByName("cvdate"), v->FDate);
        SetFieldCurrency(row.FieldByName("fine"), v->FFine);
        SetFieldInteger(row.FieldByName("withdrawalmethod"), v->FWithdrawalMethod);
        SetFieldInteger(row.FieldByName("reason"), v->FReason);
        SetFieldBoolean(row.FieldByName("followup"), v->FFollowUp);
        SetFieldString(row.FieldByName("tournamentkey"), v->FTournamentKey);
        SetFieldReference(row.FieldByName("event"), v->FEvent);
    }));
}

void TDM::DeleteCodeViolation(TCodeViolation* ACodeViolation)
{
    DeleteRow(QStringLiteral("delete from codeviolation where id= "), ACodeViolation->ID());
}

// The player and the event need their ids first, as their ids are what the row keeps. The returned
// id goes back into the withdrawal, so a repeated save addresses the same row.
void TDM::SaveWithdrawal(TWithDrawal* AWithdrawal)
{
    TWithDrawal* w = AWithdrawal;
    w->SetID(SaveRow(QStringLiteral("select * from withdrawal where id= "), w->ID(), [&](TDBQuery& row) {
        SetFieldReference(row.FieldByName("player"), w->FPlayer);
        SetFieldReference(row.FieldByName("event"), w->FEvent);
        SetFieldDateTime(row.FieldByName("withdrawdate"), w->FDate);
        SetFieldString(row.FieldByName("round"), w->FRound);
        SetFieldInteger(row.FieldByName("withdrawtype"), w->FWithdrawalType);
        SetFieldString(row.FieldByName("reason"), w->FReason);
        SetFieldString(row.FieldByName("nexttournament"), w->FNextTournamentKey);
        SetFieldBoolean(row.FieldByName("medicalcertificate"), w->FMedicalCertificate);
        SetFieldBoolean(row.FieldByName("followup"), w->FFollowUp);
    }));
}

// Removes the withdrawal row alone. Code violations carry their own withdrawal method and are not
// touched.
void TDM::DeleteWithdrawal(TWithDrawal* AWithdrawal)
{
    DeleteRow(QStringLiteral("delete from withdrawal where id= "), AWithdrawal->ID());
}
