// The juniors' weekend imported as a user imports it (Tournament > Import QVF Data..., the e-mailed files),
// then Tournament > Properties > Events, a double click on the girls' event of four groups and a knock-out:
// its Draws page shows the event's own draw type, OK without a change keeps every draw, and a change that
// would replace draws holding entries asks first, naming them; No keeps the event and its draws.
#include "app/window/Main.h"
#include "federation/ui/ImportQVFExcel.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "setup/events/EventProperties.h"
#include "setup/federation/QVFTournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/ImportEmailedFiles.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace {

class EventDrawSettingsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // A new file in a juniors' window, the weekend imported from its e-mailed files.
    void ImportWeekend()
    {
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        FFile = MakeFile(QStringLiteral("weekend.zj"), TfrmMain::CurrentStructureVersion);
        Window->resize(1200, 800);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        Window->Files().OpenPlayerDatabase();

        // The files in a folder of the test's own, as a user saves them from the mail.
        const QDir source(build_paths::SourceDir() + QStringLiteral("/tests/app/juniors-emailed"));
        const QString folder = FDir.filePath(QStringLiteral("mail"));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(folder).filePath(name))) << name.toStdString();
        ASSERT_TRUE(ImportEmailedFiles(*Window, QDir(folder).filePath(QStringLiteral("J-WKND26-Tournament.XML"))))
            << FPrompter->Messages.join('|').toStdString();
        for (TEvent* event : *FTournament.Events)
            if (event->MatchType() == mtcGirlsSingles)
                Girls = event;
        ASSERT_NE(Girls, nullptr);
        FPrompter->Messages.clear();
    }

    std::vector<TDraw*> DrawsOf(int stageType) const
    {
        std::vector<TDraw*> draws;
        for (TDraw* draw : *Girls->FDraws)
            if (draw->FStage && draw->FStage->FStageType == stageType)
                draws.push_back(draw);
        return draws;
    }

    // Tournament > Properties, the Events page, a double click on the girls' event; the event dialog is
    // handed to the test, and the properties are closed with OK after it.
    void EditGirls(const std::function<void(TfrmEventProperties*)>& inEventDialog)
    {
        bool edited = false;
        ASSERT_TRUE(WithModalDialog(
            "frmQVFTournamentProperties", [&] { EXPECT_TRUE(Window->Action("TournamentProperties")->Execute()); },
            [&](QDialog* d) {
                auto* properties = static_cast<TfrmQVFTournamentProperties*>(d);
                properties->ShowPage(qpEvents);
                QTreeWidget* list = properties->lvEvent;
                QTreeWidgetItem* row = nullptr;
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == Girls)
                        row = list->topLevelItem(i);
                ASSERT_NE(row, nullptr);
                list->setCurrentItem(row);
                row->setSelected(true);
                edited = WithModalDialog(
                    "frmEventProperties", [&] { emit list->itemDoubleClicked(row, 0); },
                    [&](QDialog* e) { inEventDialog(static_cast<TfrmEventProperties*>(e)); });
                d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            }));
        ASSERT_TRUE(edited);
    }

    QStringList DrawRows() const { return TableRows(FFile, {"draw", "playermatch", "link"}); }

    ScopedEdition FJuniors{2};
    QString FFile;
    TEvent* Girls = nullptr;
};

TEST_F(EventDrawSettingsTest, TheGroupEventKeepsItsDrawsOnAnUnchangedOKAndAsksBeforeAChangeEmptiesThem)
{
    ASSERT_NO_FATAL_FAILURE(ImportWeekend());
    const std::vector<TDraw*> groups = DrawsOf(stMainDraw);
    const std::vector<TDraw*> knockOut = DrawsOf(stPlayoff);
    ASSERT_EQ(groups.size(), 4u);
    ASSERT_EQ(knockOut.size(), 1u);
    EXPECT_EQ(Girls->FMainDrawComposition, dcRoundRobinPlayoff);

    // Two girls placed in the first group.
    TStage* main = Girls->FStages->ItemByStageType(stMainDraw);
    ASSERT_NE(main, nullptr);
    ASSERT_GE(main->FStageEntryList->Count(), 2);
    for (int line = 1; line <= 2; ++line) {
        TMatch* row = groups.front()->EntryMatchByLineNr(line);
        ASSERT_NE(row, nullptr);
        row->SetEntry(main->FStageEntryList->Get(line - 1)->FEntry);
        row->Save();
    }
    const QStringList before = DrawRows();

    QString shownType;
    EditGirls([&](TfrmEventProperties* dialog) {
        shownType = dialog->cbMainDrawComposition->currentText();
        dialog->btnOK->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(shownType, QStringLiteral("Round Robin + playoff"));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    EXPECT_EQ(Girls->FMainDrawComposition, dcRoundRobinPlayoff);
    EXPECT_EQ(DrawsOf(stMainDraw), groups);
    EXPECT_EQ(DrawsOf(stPlayoff), knockOut);
    EXPECT_EQ(DrawRows(), before);

    // A real change, the draw type, would replace the groups: the group holding girls is named, and No keeps
    // the event's settings and its draws.
    const QString question =
        QStringLiteral(
            "You are about to change the draws of this event.\r\nThese draws hold entries or results and will be "
            "deleted or emptied:\r\n%1\r\nAre you sure you want to continue?")
            .arg(groups.front()->FName);
    EditGirls([&](TfrmEventProperties* dialog) {
        QComboBox* types = dialog->cbMainDrawComposition;
        ASSERT_GE(types->findText(QStringLiteral("Elimination")), 0);
        types->setCurrentIndex(types->findText(QStringLiteral("Elimination")));
        FPrompter->Answers = {mrNo};
        dialog->btnOK->click();
        EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog open";
        dialog->reject();
    });
    EXPECT_EQ(FPrompter->Messages, QStringList{question});
    EXPECT_EQ(Girls->FMainDrawComposition, dcRoundRobinPlayoff);
    EXPECT_EQ(DrawsOf(stMainDraw), groups);
    EXPECT_EQ(DrawRows(), before);
}

} // namespace
