#pragma once
// The window tests that enter scores in the match dialog: a singles draw made by the program's draw making from
// new entries, a new one-day file of a sport and scoring format in a new main window, and the match dialog opened
// from the draw sheet with the keyboard in its score box, driven with the keys and the mouse as a referee does.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "draws/MakeAllDraws.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/OneDayFile.h"
#include "tests/app/StageEntries.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ModalDialog.h"
#include "views/MainViews.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdint>
#include <functional>
#include <optional>

// A singles event and the draw format whose one item makes its main draw.
struct TSinglesDraw {
    TEvent* Event = nullptr;
    TDrawFormat* Format = nullptr;
    TStage* Main = nullptr;
};

// The event of the name with `count` new players entered in its main stage (surnames from `surnames`), and its
// main draw of the composition made by the program's draw making with a new draw format of the name; under the
// random seed where one is given, so that the draw comes out the same in every run.
inline TSinglesDraw MakeSinglesDraw(TTournament& tournament, const QString& eventName, const QString& formatName,
                                    int composition, int count, const char* const* surnames,
                                    std::optional<uint64_t> seed)
{
    TSinglesDraw made;
    made.Event = tournament.Events->Add();
    made.Event->FName = eventName;
    made.Event->FEventType = gtSingles;
    made.Event->Save();
    made.Event->CheckStages();
    made.Format = tournament.DrawFormats->Add();
    made.Format->FName = formatName;
    made.Format->Save();
    AddDrawFormatItem(tournament, made.Format, composition, stMainDraw);
    made.Main = made.Event->FStages->ItemByStageType(stMainDraw);
    int next = 0;
    AddStageEntries(tournament, made.Main, count, 1, surnames, next);
    std::optional<ScopedRandomSeed> seeded;
    if (seed)
        seeded.emplace(*seed);
    TStageDrawMaker maker(made.Main);
    maker.Calculate(made.Format, nullptr);
    maker.Execute();
    return made;
}

// The scoring format of a test's file: sets, the games (or points) of a set, the set type of the sets and of the
// last set.
struct TFileScoring {
    int NumSets;
    int Score;
    int SetType = 0;
    int LastSetType = 0;
};

class TScoreEntryWindowTest : public TFileWindowTest<TfrmMain> {
  protected:
    // 1 May 2026, the tournament's one day.
    static constexpr int KScoreEntryDay = 46143;

    // A new main window, of the edition where one is given, with a new file of the sport and the scoring format
    // open in it; the file is named after `name` and the files the test made before.
    void OpenScoringFile(const char* name, std::optional<int> edition, TSport sport, const TFileScoring& format)
    {
        Window.reset();
        if (edition) {
            FEdition.reset();
            FEdition.emplace(*edition);
        }
        Window = std::make_unique<TfrmMain>();
        QStringList statements = OneDayFileStatements(sport, KScoreEntryDay);
        statements << QStringLiteral("update scoringformat set numsets = %1, score = %2, settype = %3, "
                                     "lastsettype = %4 where id = 1")
                          .arg(format.NumSets)
                          .arg(format.Score)
                          .arg(format.SetType)
                          .arg(format.LastSetType);
        FFile = MakeFile(QStringLiteral("%1-%2.zj").arg(QLatin1String(name)).arg(++FFiles),
                         TfrmMain::CurrentStructureVersion, statements);
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
    }

    // The file closed and read again, as the program reads a draw it made.
    void ReadFileAgain()
    {
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
    }

    // A match of the draw whose two players are known.
    static bool BothPlayersKnown(const TMatch* m)
    {
        return m->IsMatch() && m->FSource1 && m->FSource2 && m->FSource1->FEntry && m->FSource2->FEntry;
    }

    // The match selected on the draw sheet that shows it; the sheet, or null where it is not selected.
    virtual TOrvaneDraw* SelectInDrawSheet(TMatch* m)
    {
        Window->Views().ShowMatchInDraw(m);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        EXPECT_TRUE(view && view->SelectedMatch() == m);
        if (!view || view->SelectedMatch() != m)
            return nullptr;
        return view;
    }

    // The match's dialog from the draw sheet, as Match Properties opens it, handed to `drive` once it has the
    // keyboard in its score box; whether it opened.
    bool InDialog(TMatch* m, const std::function<void(TfrmMatchProperties*)>& drive)
    {
        TOrvaneDraw* view = SelectInDrawSheet(m);
        if (!view)
            return false;
        view->Change();
        return WithModalDialog(
            "frmMatchProperties",
            [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawMatchProperties"))->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                dialog->activateWindow();
                QLineEdit* editor = dialog->ScoreEditBox1->EditBox();
                ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::focusWidget() == editor; }))
                    << "the dialog opens with the keyboard in the score box";
                drive(dialog);
            });
    }

    // Keys typed into whatever has the keyboard, one after the other without a pause.
    static void TypeKeys(const QString& keys) { QTest::keyClicks(static_cast<QWidget*>(nullptr), keys); }
    static void PressKey(Qt::Key key) { QTest::keyClick(static_cast<QWidget*>(nullptr), key); }
    static void ClickOk(TfrmMatchProperties* dialog) { QTest::mouseClick(dialog->btnOK, Qt::LeftButton); }

    // The columns of the match's row in the file: those of `perSet` (%1 the set's number) for each of the
    // `sets` sets, then those of `after`; none where the file holds no such row.
    QStringList MatchColumns(const TMatch* m, int sets, const QStringList& perSet, const QStringList& after) const
    {
        QStringList columns;
        for (int set = 1; set <= sets; ++set)
            for (const QString& column : perSet)
                columns << column.arg(set);
        columns << after;
        const QStringList rows = Rows(FFile, QStringLiteral("select %1 from playermatch where id = %2")
                                                 .arg(columns.join(QLatin1String(", ")))
                                                 .arg(m->ID()));
        if (rows.size() != 1)
            return {};
        return rows.front().split(QLatin1Char('|'));
    }

    std::optional<ScopedEdition> FEdition;
    QString FFile;
    int FFiles = 0;
};
