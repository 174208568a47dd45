#pragma once
// An event of a tournament file made from the empty template, every save reaching the file, with the
// scripted prompter answering and the organisation profile switches restored after each test.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/db/Command.h"
#include "platform/system/Edition.h"
#include "setup/events/EventProperties.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/BuildPaths.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

class EventDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(::Tournament, &FTournament);
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("events.zj"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.SetTournamentFileName(file);
        FModule.Open();
        DM = &FModule;
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        FSavedParaClasses = UseParaClasses;
        FSavedEntryLimits = UseOnlineEntryLimits;
        Event = AddEvent(QStringLiteral("Men's Singles"));
    }
    void TearDown() override
    {
        UseParaClasses = FSavedParaClasses;
        UseOnlineEntryLimits = FSavedEntryLimits;
        FModule.Close();
        DM = nullptr;
    }

    // A saved men's singles event with the stages every event has (main draw, alternates, exclude).
    TEvent* AddEvent(const QString& name)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->FGender = gdMen;
        event->Save();
        event->CheckStages();
        return event;
    }
    // Saved tournament days from 1 June 2026 on.
    void AddDays(int count)
    {
        for (int i = 0; i < count; ++i) {
            TTournamentDay* day = FTournament.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 6, 1 + i);
            day->Save();
        }
    }
    // A dialog of the general edition (unless one is in scope already) on the event.
    std::unique_ptr<TfrmEventProperties> Open(TEvent* event = nullptr)
    {
        auto dialog = std::make_unique<TfrmEventProperties>();
        dialog->SetEvent(event ? event : Event);
        return dialog;
    }
    QVariant Scalar(const QString& sql)
    {
        TDBCommand c(&FModule.ADOConnection1);
        c.SetCommandText(sql);
        return c.ExecuteScalar();
    }
    int Count(const QString& sql) { return Scalar(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // The descriptions of the "EDIT Event" rows of the file's log.
    QStringList EditLogRows()
    {
        QStringList rows;
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(QStringLiteral("select description from log where actiongroupid = 9 and actionid = 20 order by id"));
        q.Open();
        for (; !q.Eof(); q.Next())
            rows << q.FieldByName(QStringLiteral("description")).AsString();
        return rows;
    }

    TTournament FTournament;
    QTemporaryDir FDir;
    TDM FModule;
    ScopedPrompter Prompter;
    TEvent* Event = nullptr;

  private:
    bool FSavedParaClasses = false;
    bool FSavedEntryLimits = false;
};

inline QStringList ItemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

inline bool PageShown(const TfrmEventProperties& dialog, QWidget* page)
{
    return dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(page));
}
