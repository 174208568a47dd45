// Level checks of the federations whose scale of player levels changed over the years, and the clean-up
// of a download from the Dutch tennis federation. They work on the model, whose save and delete events
// write the rows; only the column and index changes of the level table are statements of their own.
#include "database/Datamod.h"
#include "database/DatamodFields.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

namespace {

// The files of this scale kept the level table's key as a counter; the new scale gives the ids itself.
const QString kLevelIdToNumber = QStringLiteral("ALTER TABLE playerlevel ALTER COLUMN ID NUMBER;");

TPlayerLevels& Levels()
{
    return *::Tournament->PlayerLevels;
}

// The profile's level names of the open tournament's organisation and sport, in order.
QStringList ProfileLevelNames()
{
    TStringList lines;
    lines.SetText(PlayerLevelNames);
    return lines.ToQStringList();
}

bool HasLevel(const QString& name)
{
    return Levels().FindName(1, name) != nullptr;
}

// The two lines of a question stand apart by two carriage returns; only Yes changes anything.
bool Confirm(const QString& line1, const QString& line2)
{
    return MessageDlg(line1 + QStringLiteral("\r\r") + line2, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// Always the first one, so that each delete event sees the level it removes.
void DeleteAllLevels()
{
    while (Levels().Count() > 0)
        Levels()[0]->Delete();
}

void AddProfileLevels()
{
    for (const QString& name : ProfileLevelNames()) {
        TPlayerLevel* level = Levels().Add();
        level->FName = name;
        level->Save();
    }
}

void ReplaceLevels()
{
    DeleteAllLevels();
    AddProfileLevels();
}

const QString kOldClassement = QStringLiteral("This file still has the old player classement.");

} // namespace

void TDM::CheckLTA()
{
    if (Levels().Count() != 34)
        ReplaceLevels();
}

void TDM::CheckSBN()
{
    if (Levels().Count() < 9 || !HasLevel(QStringLiteral("1")))
        if (Confirm(QStringLiteral("Dit bestand heeft nog oude speesterktes."),
                    QStringLiteral("Wil je updaten naar de nieuwe speelsterktes (1..9)?")))
            ReplaceLevels();
}

void TDM::CheckBadmintonAustria()
{
    if (Levels().Count() < 6 || !HasLevel(QStringLiteral("TOP")))
        if (Confirm(kOldClassement, QStringLiteral("Do you want to update to the new levels (TOP/A/B/C/D/E)?")))
            ReplaceLevels();
}

void TDM::CheckBadmintonBelgie()
{
    if (Levels().Count() < 12 || !HasLevel(QStringLiteral("12")))
        if (Confirm(kOldClassement, QStringLiteral("Do you want to update to the new classement (1,2,3..12)?")))
            ReplaceLevels();
}

void TDM::CheckBadmintonFrance()
{
    const bool current =
        Levels().Count() <= 15 && HasLevel(QStringLiteral("P12")) && Levels().Count() > 0 && Levels()[0]->ID() <= 10;
    if (!current && Confirm(kOldClassement, QStringLiteral("Do you want to update to the new classement (N1/N2 etc)?")))
        ReplaceLevels();
}

void TDM::CheckTennisFinland()
{
    if (Levels().Count() < 13 || !HasLevel(QStringLiteral("E2")))
        if (Confirm(QStringLiteral("This file still has the old rating levels."),
                    QStringLiteral("Do you want to update to the new rating levels (E1/E2)?"))) {
            DeleteAllLevels();
            ADOConnection1.Execute(kLevelIdToNumber);
            AddProfileLevels();
        }
}

void TDM::CheckBadmintonSwiss()
{
    const auto firstIsTop = [] { return Levels().Count() > 0 && SameText(Levels()[0]->FName, QStringLiteral("Top")); };
    const bool current = Levels().Count() == 6 && firstIsTop() && Levels()[0]->ID() != 6;
    if (current || !Confirm(kOldClassement, QStringLiteral("Do you want to update to the new classement (Top/A/B/C/D/NL)?")))
        return;
    // Files of the old scale numbered "Top" 6 and the events' level ids five higher than the new scale.
    const bool shiftEventLevels = firstIsTop() && Levels()[0]->ID() == 6;
    ReplaceLevels();
    if (!shiftEventLevels)
        return;
    TDBQuery query(&ADOConnection1);
    query.SetSQL(QStringLiteral("select * from event"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        try {
            TDBField& level = query.FieldByName(QStringLiteral("level"));
            if (level.AsInteger() > 5) {
                query.Edit();
                SetFieldInteger(level, level.AsInteger() - 5);
                query.Post();
            }
        } catch (const Exception&) {
            // A row that cannot be changed keeps its level; the others are still lowered.
            if (query.State() != TDataSetState::dsBrowse)
                query.Cancel();
        }
    }
}

void TDM::CheckBadmintonEngland()
{
    if (Levels().Count() > 10)
        return;
    for (int i = 0; i <= 10; ++i) {
        TPlayerLevel* level = i < Levels().Count() ? Levels()[i] : Levels().Add();
        level->FName = QString(QChar(65 + i));
        level->Save();
    }
}

void TDM::CheckSVTF()
{
    if (Levels().Count() > 0)
        return;
    for (int i = 1; i <= 7; ++i) {
        TPlayerLevel* level = Levels().Add();
        level->FName = QString::number(i);
        level->Save();
    }
}

void TDM::CheckKNLTB2019Padel()
{
    const TPlayerLevel* padelOne = Levels().FindName(3, QStringLiteral("1"));
    ADOConnection1.Execute(kLevelIdToNumber);
    if (padelOne && padelOne->ID() == 1)
        return;
    DeleteAllLevels();
    // From now on levels of different types may share an id; files without these indexes go on.
    for (const QString& drop :
         {QStringLiteral("DROP index PrimaryKey on playerlevel"), QStringLiteral("DROP index id on playerlevel")}) {
        try {
            ADOConnection1.Execute(drop);
        } catch (const Exception&) {
        }
    }
    const QStringList names = ProfileLevelNames();
    const auto addTyped = [&](int levelType) {
        for (int i = 0; i < names.size(); ++i)
            Levels().AddLevel(i + 1, levelType, names[i])->Save();
    };
    addTyped(1);
    const std::pair<int, const char*> categories[] = {{101, "G1"}, {102, "G2"}, {111, "O1"},
                                                      {112, "O2"}, {121, "R1"}, {122, "R2"}};
    for (const auto& [id, name] : categories)
        Levels().AddLevel(id, 2, QLatin1String(name))->Save();
    addTyped(3);
}

void TDM::CheckFederationData(int organization)
{
    switch (organization) {
    case 3: CheckSBN(); break;
    case 14: CheckBadmintonBelgie(); break;
    case 17: CheckLTA(); break;
    case 30: CheckBadmintonAustria(); break;
    case 42: CheckBadmintonEngland(); break;
    case 64: CheckTennisFinland(); break;
    case 65: CheckBadmintonFrance(); break;
    case 97: CheckBadmintonSwiss(); break;
    case 99: CheckSVTF(); break;
    case 104: CheckKNLTB2019Padel(); break;
    default: break;
    }
}

void TDM::KNLTBCleanUp()
{
    TTournamentFiles& files = *::Tournament->TournamentFiles;
    for (int i = files.Count() - 1; i >= 0; --i)
        if (files[i]->FFileType == 1)
            files[i]->Delete();
    for (TEvent* event : *::Tournament->Events)
        if (event->FTournamentID > 0 || !event->FForeignID.isEmpty()) {
            event->FTournamentID = 0;
            event->FForeignID.clear();
            event->FGrading = 0;
            event->Save();
        }
    for (const char* name : {"KNLTBCertificatePassword", "KNLTBDownload", "KNLTBVerenigingsNummer", "TournamentNr2",
                             "KNLTBCertificatePassword2", "KNLTBDownload2", "KNLTBVerenigingsNummer2"})
        DeleteSetting(QLatin1String(name));
}
