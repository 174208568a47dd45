#pragma once
// What the tests of the federation tournament and entry-list imports share: a copy of the empty tournament
// file opened through the data module as the program opens it, a tournament package put together from the
// service's contracts, and the same package written as the e-mailed Tournament file.
#include "federation/FederationContractTypes.h"
#include "federation/QVFTournamentImport.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "tests/database/TableFixture.h"

#include <QStringList>
#include <memory>

namespace qvf_fixture {

// A date and time of the service, midnight UTC of the day.
inline TXSDateTime ServiceDate(int year, int month, int day)
{
    return {QStringLiteral("%1-%2-%3T00:00:00")
                .arg(year)
                .arg(month, 2, 10, QLatin1Char('0'))
                .arg(day, 2, 10, QLatin1Char('0'))};
}

struct TSheet {
    int MatchTypeId = 1;
    int PlayerTypeId = 1;
    int AgeCategoryId = 0;
    int ClassificationId = 1; // main draw
    int StructureId = 1;      // knock-out
    int DrawsizeFrom = 32;
    int DrawsizeTo = 0;
    int MatchScoringFormatId = 0;
    int StartDay = 0; // day of June 2026; 0 leaves the date out
    int WheelchairDrawTypeId = 0;
};

inline std::unique_ptr<TContract> NewPackage()
{
    return MakeContract(TournamentPackageDataContractType());
}

// A tournament of 10 to 16 June 2026 with one detail of the same days.
inline TContract& AddTournament(TContract& package, int tennisCategoryId = 1)
{
    TContract& t = package.AddItem("Tournaments");
    t.SetString("ProviderTournamentId", QStringLiteral("T-2026-1"));
    t.SetInt("TournamentTypeId", 1);
    t.SetInt("TennisCategoryId", tennisCategoryId);
    t.SetDateTime("StartDate", ServiceDate(2026, 6, 10));
    t.SetDateTime("EndDate", ServiceDate(2026, 6, 16));
    TContract& detail = t.AddItem("TournamentDetails");
    detail.SetString("ProviderTournamentDetailId", QStringLiteral("D-1"));
    detail.SetDateTime("StartDate", ServiceDate(2026, 6, 10));
    detail.SetDateTime("EndDate", ServiceDate(2026, 6, 16));
    return t;
}

inline TContract& Detail(TContract& tournament)
{
    return *tournament.Items("TournamentDetails").front();
}

inline TContract& AddSheet(TContract& tournament, const TSheet& s)
{
    TContract& sheet = Detail(tournament).AddItem("Drawsheets");
    sheet.SetInt("MatchTypeId", s.MatchTypeId);
    sheet.SetInt("PlayerTypeId", s.PlayerTypeId);
    sheet.SetInt("AgeCategoryId", s.AgeCategoryId);
    sheet.SetInt("ClassificationId", s.ClassificationId);
    sheet.SetInt("StructureId", s.StructureId);
    sheet.SetInt("DrawsizeFrom", s.DrawsizeFrom);
    sheet.SetInt("DrawsizeTo", s.DrawsizeTo);
    if (s.MatchScoringFormatId != 0)
        sheet.SetInt("MatchScoringFormatId", s.MatchScoringFormatId);
    if (s.StartDay != 0)
        sheet.SetDateTime("StartDate", ServiceDate(2026, 6, s.StartDay));
    if (s.WheelchairDrawTypeId != 0)
        sheet.SetInt("WheelchairDrawTypeId", s.WheelchairDrawTypeId);
    return sheet;
}

inline TContract& AddPlayer(TContract& package, const QString& id, const QString& family, const QString& given,
                            int gender)
{
    TContract& p = package.AddItem("Players");
    p.SetString("ProviderPlayerId", id);
    p.SetString("FamilyName", family);
    p.SetString("GivenName", given);
    p.SetInt("GenderId", gender);
    p.SetDateTime("BirthDate", ServiceDate(1990, 3, 4));
    p.SetString("NationalityCountryCode", QStringLiteral("NLD"));
    return p;
}

inline TContract& AddEntryList(TContract& tournament, int matchTypeId = 1, int playerTypeId = 1, int ageCategoryId = 0)
{
    TContract& list = tournament.AddItem("TournamentEntryLists");
    list.SetInt("MatchTypeId", matchTypeId);
    list.SetInt("PlayerTypeId", playerTypeId);
    list.SetInt("AgeCategoryId", ageCategoryId);
    return list;
}

struct TEntrySpec {
    QStringList PlayerIds;
    int SectionId = 1;
    int StatusId = 0; // 0 leaves it out
    int SpecialCategoryId = 0;
    QString WithdrawalCode; // of the first player
};

inline TContract& AddEntry(TContract& list, int position, const TEntrySpec& spec)
{
    TContract& entry = list.AddItem("Entries");
    entry.SetInt("Position", position);
    entry.SetInt("SectionId", spec.SectionId);
    if (spec.StatusId != 0)
        entry.SetInt("StatusId", spec.StatusId);
    if (spec.SpecialCategoryId != 0)
        entry.SetInt("SpecialCategoryId", spec.SpecialCategoryId);
    for (int i = 0; i < spec.PlayerIds.size(); ++i) {
        TContract& player = entry.AddItem("Players");
        player.SetString("PlayerId", spec.PlayerIds[i]);
        if (i == 0 && !spec.WithdrawalCode.isEmpty()) {
            player.SetString("WithdrawalReasonCode", spec.WithdrawalCode);
            player.SetDateTime("WithdrawalDate", ServiceDate(2026, 6, 1));
        }
    }
    return entry;
}

// The package as the e-mailed Tournament file writes it: every element the contract holds under its own name
// (items of an array under their type's name with "V1"), with the file's own spellings of three names.
QString TournamentFile(const TContract& package);

class QVFImportTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnBeginTransaction = [this] { FModule.BeginTransaction(); };
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        FTournament.FOnRollbackTransaction = [this] { FModule.RollbackTransaction(); };
        Reload();
        FImport.OnUpdatePlayer = [this](TPlayer* player) { FUpdated << player->FForeignID; };
        FImport.OnProgress = [this](int position, int maximum) { FProgress << qMakePair(position, maximum); };
    }
    // The file read again, as the program reads it when it opens it.
    void Reload()
    {
        FTournament.Clear();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
        FTournament.TournamentInformations->Init();
    }
    // Another fresh copy of the empty file in place of the first.
    void OpenSecondFile()
    {
        FTournament.Clear();
        FModule.Close();
        OpenEmptyTournament(QStringLiteral("copy%1.zj").arg(++FCopies));
        Reload();
    }
    TScoringFormat* AddScoringFormat(const QString& name)
    {
        TScoringFormat* format = FTournament.ScoringFormats->Add();
        format->FName = name;
        format->Save();
        return format;
    }
    TEvent* Event(const QString& name) const { return FTournament.Events->ItemByName(name); }

    ScopedEdition FEdition{6};
    TQVFTournamentImport FImport;
    int FCopies = 0;
    QStringList FUpdated;
    QList<QPair<int, int>> FProgress;
};

} // namespace qvf_fixture
