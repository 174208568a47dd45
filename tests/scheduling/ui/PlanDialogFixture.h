/*
 * Gives each planning window test a small tournament and a real settings file. SetUp first lets
 * the base prepare the tournament, then opens the file, saves the process-wide values that tests
 * may change, and fills in days, locations and courts. The global DM points at the fixture's own
 * FModule between SetUp and TearDown, so settings calls made by a dialog land in the temporary
 * file. TearDown puts the saved values back before the base cleans up, so one test's terms, rest
 * rules and maxima do not reach the next.
 */
#pragma once
// A tournament for the planning windows: two days of seven half-hour slots from 09:00, counted by the
// courts' own availability, with the locations North (courts 1 and 2) and South (court 3), and a file
// that holds only the settings tables, for what the dialog reads and writes there.
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "model/core/SportTerminology.h"
#include "platform/db/Connection.h"
#include "tests/scheduling/PlanEngineFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

class PlanWindowTest : public PlanEngineTest {
  protected:
    void SetUp() override
    {
        PlanEngineTest::SetUp();
        OpenSettingsFile();
        SavedCourtTerms = CourtTerms;
        CourtTerms = {QStringLiteral("Court"), QStringLiteral("court"), QStringLiteral("Courts"),
                      QStringLiteral("courts")};
        // The two rest settings are not changed here; they are saved so that a test may set them
        // freely.
        SavedRestTime = Configuration().RestTime;
        SavedSinglesBeforeDoubles = Configuration().SinglesBeforeDoubles;
        SavedDefaults = {DefaultMaxMatchesPerDay, DefaultMaxMatchesPerEventDay, DefaultMaxSinglesPerDay};
        // The tennis maxima, as the sport sets them when a file opens.
        DefaultMaxMatchesPerDay = 3;
        DefaultMaxMatchesPerEventDay = 2;
        DefaultMaxSinglesPerDay = 2;
        T->FCourtAvailability = caByCourtAvailability;
        AddDays(2);
        North = AddLocation("North");
        South = AddLocation("South");
        Court1 = AddCourt("Court 1", North);
        Court2 = AddCourt("Court 2", North);
        Court3 = AddCourt("Court 3", South);
    }
    void TearDown() override
    {
        // FModule lives until the fixture is destroyed, which is after TearDown, so the global
        // pointer is dropped while its target still exists.
        DM = nullptr;
        CourtTerms = SavedCourtTerms;
        DefaultMaxMatchesPerDay = SavedDefaults[0];
        DefaultMaxMatchesPerEventDay = SavedDefaults[1];
        DefaultMaxSinglesPerDay = SavedDefaults[2];
        Configuration().RestTime = SavedRestTime;
        Configuration().SinglesBeforeDoubles = SavedSinglesBeforeDoubles;
        PlanEngineTest::TearDown();
    }

    TLocation* AddLocation(const char* name)
    {
        TLocation* location = T->Locations->Add();
        location->FName = QLatin1String(name);
        return location;
    }
    TCourt* AddCourt(const char* name, TLocation* location)
    {
        TCourt* court = T->Courts->Add();
        court->FName = QLatin1String(name);
        court->SetLocation(location);
        return court;
    }
    // Marks the court not available for the whole hour of that day.
    void CourtAway(TCourt* court, TDateTime date, int hour)
    {
        TAvailability* a = T->Availabilities->Add();
        a->FObjectType = 3;
        a->FDate = date;
        // A set bit is a quarter of an hour away. Hour 9 sets bits 36 to 39, which is 09:00 up to
        // 10:00.
        for (int q = hour * 4; q < hour * 4 + 4; ++q)
            a->AvailabilityBits.Set(q);
        court->FAvailability->Add(a);
    }
    // The odd default stands for "not stored", so a setting that really holds -12345 would count
    // as missing.
    static bool HasSetting(const char* name) { return ReadSettingInteger(QLatin1String(name), -12345) != -12345; }

    TLocation *North = nullptr, *South = nullptr;
    TCourt *Court1 = nullptr, *Court2 = nullptr, *Court3 = nullptr;
    ScopedPrompter Prompter;

  private:
    void OpenSettingsFile()
    {
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("tournament.zj"));
        TDBConnection::CreateDatabase(file, DatabasePassword());
        {
            // The inner block ends this connection's life before FModule opens the same file.
            TDBConnection c;
            c.Open(file, DatabasePassword());
            const TDBColumnDef id(QStringLiteral("id"), TFieldType::ftAutoInc);
            const TDBColumnDef name(QStringLiteral("name"), TFieldType::ftWideString, 50);
            // The three tables share their layout and differ in the type of Value: short text,
            // memo or float.
            c.CreateTable(QStringLiteral("Settings"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideString, 20)});
            c.CreateTable(QStringLiteral("SettingsMemo"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftWideMemo)});
            c.CreateTable(QStringLiteral("SettingsFloat"),
                          {id, name, TDBColumnDef(QStringLiteral("Value"), TFieldType::ftFloat)});
        }
        FModule.SetTournamentFileName(file);
        FModule.Open();
        DM = &FModule;
    }

    // Declared before FModule on purpose of lifetime: members are destroyed in reverse order, so
    // the module is gone before the directory and its file are removed.
    QTemporaryDir FDir;
    TDM FModule;
    std::array<QString, 4> SavedCourtTerms;
    // Holds the maxima in the order per day, per event day, singles per day; TearDown reads them
    // back by the same indexes.
    std::array<int, 3> SavedDefaults{};
    int SavedRestTime = 0;
    bool SavedSinglesBeforeDoubles = false;
};
