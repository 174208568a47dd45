#pragma once
// A tournament file made from the empty template in a temporary folder, every save reaching it, with the
// scripted prompter answering. The sport's court words and the profile's court switches are restored after
// each test; the file can be read back into the emptied model.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/db/Command.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/BuildPaths.h"

#include <array>

#include <QFile>
#include <QTemporaryDir>

class SetupFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(::Tournament, &FTournament);
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("setup.zj"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.SetTournamentFileName(file);
        FModule.Open();
        DM = &FModule;
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        FSavedTerms = CourtTerms;
        FSavedSurfaces = UseCourtSurfaces;
        FSavedHint = CourtSurfaceHint;
        FSavedDayAvailability = DayAllowsAvailability;
        SetSportTerminology(spTennis);
        UseCourtSurfaces = false;
        FTournament.TournamentDays->SetNrOfTimesPerDay(4);
    }
    void TearDown() override
    {
        CourtTerms = FSavedTerms;
        UseCourtSurfaces = FSavedSurfaces;
        CourtSurfaceHint = FSavedHint;
        DayAllowsAvailability = FSavedDayAvailability;
        FModule.Close();
        DM = nullptr;
    }

    // A saved day with its slot times ("" for none), as many slotTexts as the tournament has.
    TTournamentDay* AddDay(int year, int month, int day, const QStringList& times = {})
    {
        TTournamentDay* d = FTournament.TournamentDays->Add();
        d->FDate = EncodeDate(year, month, day);
        d->Save();
        for (int i = 0; i < times.size() && i < d->FTournamentTimes->Count(); ++i) {
            const QStringList hm = times[i].split(QLatin1Char(':'));
            d->FTournamentTimes->GetItem(i)->FTime =
                times[i].isEmpty() ? 0 : EncodeTime(hm[0].toInt(), hm[1].toInt(), 0, 0);
        }
        return d;
    }
    TLocation* AddLocation(const QString& name, int courts)
    {
        TLocation* location = FTournament.Locations->Add();
        location->FName = name;
        location->Save();
        for (int i = 1; i <= courts; ++i) {
            TCourt* court = FTournament.Courts->Add();
            court->SetLocation(location);
            court->FName = QString::number(i);
            court->FSortOrder = i;
            court->Save();
        }
        return location;
    }
    // Empties the model and loads the file into it again, as opening the file does.
    void Reopen()
    {
        FTournament.Clear();
        TDBQuery q(&FModule.ADOConnection1);
        FModule.LoadTournamentTables(q);
    }
    // Each day's slot times "hh:nn", or "-" for a slot without a time, one text per day.
    QStringList DayTimes()
    {
        QStringList days;
        for (TTournamentDay* day : *FTournament.TournamentDays) {
            QStringList slotTexts;
            for (TTournamenttime* slot : *day->FTournamentTimes)
                slotTexts << (slot->HasTime() ? FormatDateTime(QStringLiteral("hh:nn"), slot->FTime)
                                              : QStringLiteral("-"));
            days << FormatDateTime(QStringLiteral("dd"), day->FDate) + QLatin1Char(' ') +
                        slotTexts.join(QLatin1Char(' '));
        }
        return days;
    }
    int Count(const QString& sql)
    {
        TDBCommand c(&FModule.ADOConnection1);
        c.SetCommandText(QStringLiteral("select count(*) from ") + sql);
        return c.ExecuteScalar().toInt();
    }

    TTournament FTournament;
    QTemporaryDir FDir;
    TDM FModule;
    ScopedPrompter Prompter;

  private:
    std::array<QString, 4> FSavedTerms;
    bool FSavedSurfaces = false;
    QString FSavedHint;
    bool FSavedDayAvailability = false;
};
