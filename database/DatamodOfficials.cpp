// Scoring formats, officials and their functions, code violations and withdrawals: load, row saves
// and deletes.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

void TDM::LoadScoringFormats(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from scoringformat"), [&] {
        TScoringFormat* f = Tournament->ScoringFormats->Add();
        f->SetID(Q.FieldByName("id").AsInteger());
        f->FName = Q.FieldByName("name").AsString();
        f->FNumSets = Q.FieldByName("numsets").AsInteger();
        f->FSettype = Q.FieldByName("settype").AsInteger();
        f->FLastSettype = Q.FieldByName("lastsettype").AsInteger();
        f->FScore = Q.FieldByName("score").AsInteger();
        f->FIsDefault = Q.FieldByName("isdefault").AsBoolean();
    });
}

void TDM::LoadOfficials(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from Official"), [&] {
        TOfficial* o = Tournament->Officials->Add();
        o->SetID(Q.FieldByName("id").AsInteger());
        o->FName = Q.FieldByName("lastname").AsString();
        o->FFirstName = Q.FieldByName("firstname").AsString();
        o->FMiddleName = Q.FieldByName("middlename").AsString();
        o->FHasAsianName = Q.FieldByName("asianname").AsBoolean();
        o->FPhoneHome = Q.FieldByName("phone").AsString();
        // The save writes these two; read back, so that the next save does not blank them.
        o->FPhoneOffice = Q.FieldByName("office").AsString();
        o->FMobile = Q.FieldByName("mobile").AsString();
        o->FEmail = Q.FieldByName("email").AsString();
        o->FCountry = Tournament->Countries->ItemByID(Q.FieldByName("countryid").AsInteger());
        o->FClub = Tournament->Clubs->ItemByID(Q.FieldByName("club").AsInteger());
        o->FState = Q.FieldByName("state").AsString();
        o->FCertification = Q.FieldByName("certification").AsInteger();
        o->SetStartDate(Q.FieldByName("startdate").AsDateTime());
        o->SetEndDate(Q.FieldByName("enddate").AsDateTime());
        o->FQVFfunction = Q.FieldByName("qvffunction").AsInteger();
        o->FRemarks = Q.FieldByName("remarks").AsString();
        o->FWorkedQualies = Q.FieldByName("workedqualies").AsBoolean();
        o->FEvaluation = Q.FieldByName("evaluation").AsBoolean();
        o->FChairUmpireCertification = Q.FieldByName("chairumpirecertification").AsInteger();
        o->FChiefUmpireCertification = Q.FieldByName("chiefumpirecertification").AsInteger();
        o->FRefereeCertification = Q.FieldByName("refereecertification").AsInteger();
        o->FOfficialID = Q.FieldByName("officialid").AsString();
    });
}

void TDM::LoadOfficialFunctions(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select id,name from OfficialFunction"), [&] {
        TOfficialfunction* f = Tournament->OfficialFunctions->Add();
        f->SetID(Q.FieldByName("id").AsInteger());
        f->FName = Q.FieldByName("name").AsString();
    });
}

void TDM::LoadCodeViolations(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from codeviolation"), [&] {
        TCodeViolation* v = Tournament->CodeViolations->Add();
        v->SetID(Q.FieldByName("id").AsInteger());
        v->FForeignID = Q.FieldByName("foreignid").AsString();
        v->FOffenceType = Q.FieldByName("offencetype").AsInteger();
        v->FEntryOffence = Q.FieldByName("entryoffence").AsInteger();
        v->SetMatch(Tournament->Matches->ItemByID(Q.FieldByName("match").AsInteger()));
        v->FStep = Q.FieldByName("step").AsInteger();
        v->FSetScore = Q.FieldByName("setscore").AsString();
        v->FGameScore = Q.FieldByName("gamescore").AsString();
        v->FPointsScore = Q.FieldByName("pointsscore").AsString();
        v->SetPlayer(Tournament->Players->ItemByID(Q.FieldByName("player").AsInteger()));
        v->FCode = Q.FieldByName("code").AsInteger();
        v->FDescription = Q.FieldByName("description").AsString();
        v->FSortOrder = Q.FieldByName("sortorder").AsInteger();
        v->FOfficial = Tournament->Officials->ItemByID(Q.FieldByName("official").AsInteger());
        v->FDate = Q.FieldByName("cvdate").AsDateTime();
        v->FFine = Q.FieldByName("fine").AsCurrency();
        v->FWithdrawalMethod = Q.FieldByName("withdrawalmethod").AsInteger();
        v->FReason = Q.FieldByName("reason").AsInteger();
        v->FFollowUp = Q.FieldByName("followup").AsBoolean();
        v->FTournamentKey = Q.FieldByName("tournamentkey").AsString();
        v->FEvent = Tournament->Events->ItemByID(Q.FieldByName("event").AsInteger());
        // A violation stored without a date happened when its match was planned, else it counts as
        // today's.
        if (v->FDate == 0)
            v->FDate = v->FMatch && v->FMatch->FPlayTime != 0 ? v->FMatch->FPlayTime : Date();
    });
}

void TDM::LoadWithdrawals(TDBQuery& Q)
{
    LoadRows(Q, QStringLiteral("select * from withdrawal"), [&] {
        TWithDrawal* w = Tournament->Withdrawals->Add();
        w->SetID(Q.FieldByName("id").AsInteger());
        w->SetPlayer(Tournament->Players->ItemByID(Q.FieldByName("player").AsInteger()));
        w->SetEvent(Tournament->Events->ItemByID(Q.FieldByName("event").AsInteger()));
        w->FDate = Q.FieldByName("withdrawdate").AsDateTime();
        w->FWithdrawalType = Q.FieldByName("withdrawtype").AsInteger();
        w->FRound = Q.FieldByName("round").AsString();
        w->FReason = Q.FieldByName("reason").AsString();
        w->FNextTournamentKey = Q.FieldByName("nexttournament").AsString();
        w->FMedicalCertificate = Q.FieldByName("medicalcertificate").AsBoolean();
        w->FFollowUp = Q.FieldByName("followup").AsBoolean();
    });
}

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
    if (AOfficial->ID() == 0)
        return;
    DeleteRow(QStringLiteral("delete from official where id= "), AOfficial->ID());
}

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
        SetFieldMemo(row.FieldByName("description"), v->FDescription);
        // The load reads the sort order, so it is stored too.
        SetFieldInteger(row.FieldByName("sortorder"), v->FSortOrder);
        SetFieldReference(row.FieldByName("official"), v->FOfficial);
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

void TDM::DeleteWithdrawal(TWithDrawal* AWithdrawal)
{
    DeleteRow(QStringLiteral("delete from withdrawal where id= "), AWithdrawal->ID());
}
