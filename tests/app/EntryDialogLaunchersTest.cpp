// The entry dialogs and the player matches window open by the names the roster and the players view launch.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/players/PlayerLaunchers.h"
#include "views/roster/RosterLaunchers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace entry_dialog_launchers_test {

// Opens the entry dialogs and the player matches window as a user's command would, then reads
// their widgets by object name while they are modal. A test first calls Open(), which builds a
// doubles event with one full pair and one entry still without a partner; the tests lean on
// exactly that difference. WithModalDialog takes the dialog's name, a callable that opens it and
// one that works on it. The second callable copies what it sees into locals of the test and closes
// the dialog, and the expectations on those locals follow once the opener has returned.
class EntryDialogLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        File = MakeFile(QStringLiteral("entries.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        Doubles = FTournament.Events->Add();
        Doubles->FName = QStringLiteral("Doubles");
        Doubles->FEventType = gtDoubles;
        Doubles->FGender = gdMen;
        Doubles->Save();
        Ann = NewPlayer(QStringLiteral("Abe"));
        Bob = NewPlayer(QStringLiteral("Bay"));
        Cid = NewPlayer(QStringLiteral("Cox"));
        Pair = Enter(Ann, Bob);
        Enter(Cid, nullptr);
    }
    TPlayer* NewPlayer(const QString& name)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = name;
        // The players share this first name, so the tests tell them apart by FName: Abe, Bay and
        // Cox, held in Ann, Bob and Cid.
        p->FFirstName = QStringLiteral("Ann");
        p->FGender = gdMen;
        p->Save();
        return p;
    }
    // Relies on Doubles being set, so Open() adds the event before it enters anybody. A null
    // second player leaves the entry without a partner.
    TEntry* Enter(TPlayer* first, TPlayer* second)
    {
        TEntry* e = FTournament.Entries->Add();
        e->SetEvent(Doubles);
        e->SetPlayer1(first);
        if (second)
            e->SetPlayer2(second);
        e->Save();
        return e;
    }
    QString File;
    TEvent* Doubles = nullptr;
    TPlayer *Ann = nullptr, *Bob = nullptr, *Cid = nullptr;
    TEntry* Pair = nullptr;
};

TEST_F(EntryDialogLaunchersTest, TheRostersEntryDialogsOpenByName)
{
    // The names launched below are asserted, since going on without them would test nothing;
    // StageEntryProperties is only looked up, so its absence need not stop the test.
    ASSERT_TRUE(Launchers().Has(EntryPropertiesLauncherName(0)));
    ASSERT_TRUE(Launchers().Has(ReplacePartnerLauncherName()));
    EXPECT_TRUE(Launchers().Has(QStringLiteral("StageEntryProperties")));
    Open();

    QTreeWidget list;
    QString name;
    bool buttonsShown = false;
    EXPECT_TRUE(WithModalDialog(
        "frmEntryProperties",
        [&] { Launch<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(0), Window.get(), Pair, &list); },
        [&](QDialog* dialog) {
            name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->text();
            // isHidden() tells whether the button itself was hidden, whereas isVisible() would
            // also depend on its parents being on screen.
            buttonsShown = !dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->isHidden();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }));
    EXPECT_EQ(name, Ann->FormatName());
    EXPECT_TRUE(buttonsShown);

    // The replace-partner command of a draw row hands over the row's match.
    TMatch* row = FTournament.Matches->Add();
    // The launcher gets only the row, so the pair has to be reachable through it.
    row->FEntry = Pair;
    QStringList offered;
    QString replaced;
    EXPECT_TRUE(WithModalDialog(
        "frmReplacePartner", [&] { Launch<TReplacePartnerLauncher>(ReplacePartnerLauncherName(), Window.get(), row); },
        [&](QDialog* dialog) {
            auto* partners = dialog->findChild<QComboBox*>(QStringLiteral("cbPartners"));
            for (int i = 0; i < partners->count(); ++i)
                offered << partners->itemText(i);
            // Nothing is clicked before this, so the text found is that of the player the dialog
            // preselects.
            for (auto* radio : dialog->findChildren<QRadioButton*>())
                if (radio->isChecked())
                    replaced = radio->text();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }));
    // Abe and Bay already form the pair being changed, which leaves Cox, entered alone, as the one
    // partner to offer.
    EXPECT_EQ(offered, QStringList{Cid->LFName()});
    EXPECT_EQ(replaced, Bob->FormatName());
    // The entry was put straight into the field for this check, so it is taken out the same way.
    row->FEntry = nullptr;
}

TEST_F(EntryDialogLaunchersTest, ShowMatchesChoosesThePlayerAndOpensHisMatches)
{
    ASSERT_TRUE(Launchers().Has(PlayerMatchesName()));
    Open();
    TCommandAction* show = Window->Action(QStringLiteral("PlayerMatches"));
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->HasHandler());
    EXPECT_EQ(show->shortcut(), QKeySequence(Qt::Key_F10));
    QString caption;
    // One Run() brings up two dialogs in turn, the player chooser and then the matches window,
    // hence the nesting: the inner call answers the chooser while the outer one waits for the
    // window that follows. Only the outer result is kept, as it shows that the whole chain was
    // walked.
    const bool matchesShown = WithModalDialog(
        "frmPlayerMatches",
        [&] {
            WithModalDialog(
                "frmSelectPlayer", [&] { show->Run(); },
                [&](QDialog* dialog) {
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"));
                    ASSERT_NE(name, nullptr);
                    name->setText(QStringLiteral("Cox"));
                    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                });
        },
        [&](QDialog* dialog) {
            caption = dialog->windowTitle();
            dialog->reject();
        });
    EXPECT_TRUE(matchesShown);
    EXPECT_EQ(caption, QStringLiteral("Matches of ") + Cid->FLName());
}

TEST_F(EntryDialogLaunchersTest, TheSeniorsEntryDialogShowsAndKeepsValuesItDoesNotOffer)
{
    // Set before Open() and held to the end of the test, so the file is opened and the dialogs run
    // under the same edition that the launcher name asks for.
    ScopedEdition seniors(6);
    ASSERT_TRUE(Launchers().Has(EntryPropertiesLauncherName(6)));
    Open();
    // The seniors' edition 6 offers neither the on-site wild card nor the "Online" sign-in; an entry that came
    // with them (from the federation's files) shows them and keeps them on OK.
    const struct {
        int AcceptType;
        int SignedIn;
        QString Accept;
        QString SignIn;
    } cases[] = {
        {11, 9, "OSWC", "Online"},
        {1, 1, "Main", "Signed-in"},
        {0, 0, "<None>", "<None>"},
    };
    // The cases reuse one entry, so its values are written and saved anew before the dialog opens;
    // the last case also shows that nothing of the earlier ones lingers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Accept.toStdString());
        Pair->FAcceptType = c.AcceptType;
        Pair->FSignedIn = c.SignedIn;
        Pair->Save();
        QString accept, signIn;
        QTreeWidget list;
        EXPECT_TRUE(WithModalDialog(
            "frmQVFSeniorsEntryProperties",
            [&] { Launch<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(6), Window.get(), Pair, &list); },
            [&](QDialog* dialog) {
                accept = dialog->findChild<QComboBox*>(QStringLiteral("cbAccept"))->currentText();
                signIn = dialog->findChild<QComboBox*>(QStringLiteral("cbSignedIn"))->currentText();
                // OK, not Cancel, because the risk lies in writing back: a box that could not show
                // 11 or 9 would store some other value over it. The entry must still hold 11 and 9
                // afterwards.
                dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            }));
        EXPECT_EQ(accept, c.Accept);
        EXPECT_EQ(signIn, c.SignIn);
        EXPECT_EQ(Pair->FAcceptType, c.AcceptType);
        EXPECT_EQ(Pair->FSignedIn, c.SignedIn);
    }
}

// Builds the smallest knock-out, two lines feeding one final, and checks the window as painted,
// not only its data. The same window is then opened a second time to try its print preview.
TEST_F(EntryDialogLaunchersTest, ShowMatchesDrawsItsSelectedFirstRow)
{
    Open();
    // Cid plays the final of a two-line draw against Bob.
    TDraw* draw = FTournament.Draws->Add();
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 2;
    draw->SetEvent(Doubles);
    TMatch* line1 = FTournament.Matches->Add();
    TMatch* line2 = FTournament.Matches->Add();
    TMatch* final = FTournament.Matches->Add();
    for (TMatch* row : {line1, line2, final})
        row->SetDraw(draw);
    // The tree is linked both ways: FSource1 and FSource2 lead from the final down to its lines,
    // FWinnerTo leads from a line up to the final.
    final->FSource1 = line1;
    final->FSource2 = line2;
    line1->FWinnerTo = final;
    line2->FWinnerTo = final;
    // Open() entered Cid once, so index 0 is his entry without a partner.
    line1->SetEntry((*Cid->FEntries)[0]);
    line2->SetEntry(Pair);
    final->FRoundName = QStringLiteral("Final");
    // A name longer than the design's side column, which cut it beside the empty time and court columns.
    Cid->FFirstName = QStringLiteral("Maximiliane-Annabelle");
    TCommandAction* show = Window->Action(QStringLiteral("PlayerMatches"));
    ASSERT_NE(show, nullptr);
    // Stays -1 if the window never opens, so the check for at least one row fails then too.
    int rows = -1;
    QStringList cut;
    bool selected = false;
    int contrast = 0;
    EXPECT_TRUE(WithModalDialog(
        "frmPlayerMatches",
        [&] {
            WithModalDialog(
                "frmSelectPlayer", [&] { show->Run(); },
                [&](QDialog* dialog) {
                    dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Cox"));
                    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                });
        },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvMatch"));
            rows = list->topLevelItemCount();
            QTreeWidgetItem* first = list->topLevelItem(0);
            if (!first)
                return;
            selected = first->isSelected();
            // Item views keep this margin on both sides of a text. With a style metric of 2 the
            // margin is 3, so a text 80 pixels wide needs a column of at least 86.
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            for (int c = 1; c < list->columnCount(); ++c)
                if (list->header()->sectionSize(c) <
                    QFontMetrics(list->font()).horizontalAdvance(first->text(c)) + 2 * margin)
                    cut << first->text(c);
            // The row as painted: its text must stand out from its background (a selected row painted as
            // light text on white looked empty).
            const QImage picture = list->viewport()->grab().toImage();
            // The text columns only (the icon column would stand out either way), inside the grid lines.
            QRect row = list->visualItemRect(first).adjusted(0, 2, 0, -2);
            row.setLeft(list->header()->sectionViewportPosition(1) + 2);
            QMap<QRgb, int> counts;
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = row.left(); x <= std::min(row.right(), picture.width() - 1); ++x)
                    ++counts[picture.pixel(x, y)];
            // The most frequent colour is taken as the background. The start value need not occur,
            // as value() then gives 0: with 60 black and 900 white pixels, black first wins over 0
            // and white then wins over 60.
            QRgb background = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(background))
                    background = it.key();
            // The widest grey distance from the background measures legibility: black on white
            // gives 255, while a grey of 230 on white gives 25 and fails the limit of 100. A row
            // in a single colour gives 0.
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                contrast = std::max(contrast, std::abs(qGray(it.key()) - qGray(background)));
            dialog->reject();
        }));
    EXPECT_GE(rows, 1);
    EXPECT_TRUE(selected);
    EXPECT_GE(contrast, 100) << "the first row shows no text";
    EXPECT_EQ(cut, QStringList()) << "texts cut by their columns";

    // Its Print opens the preview on the screen's whole free area, also as its size before maximising:
    // where nothing maximises a window it would else open as a strip at the top left.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QRect normal, shown;
    bool closeShown = false;
    // trigger() does not return while the preview is open, so the preview has to be inspected from
    // inside its event loop. A timer with interval 0 fires there as soon as the loop is idle.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible()) {
                // Both are read before close(): normalGeometry() is the size the window returns to
                // when no longer maximised, frameGeometry() the area it covers now, frame
                // included.
                normal = w->normalGeometry();
                shown = w->frameGeometry();
                // Close stays in reach: on a screen too narrow for one row the bar takes two.
                if (auto* close = w->findChild<QToolButton*>(QStringLiteral("dxBtnClose")))
                    closeShown = close->isVisible() && w->rect().contains(close->mapTo(w, close->rect().center()));
                // Closing the preview lets trigger() return, so the test can go on.
                w->close();
            }
    });
    EXPECT_TRUE(WithModalDialog(
        "frmPlayerMatches",
        [&] {
            WithModalDialog(
                "frmSelectPlayer", [&] { show->Run(); },
                [&](QDialog* dialog) {
                    dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Cox"));
                    dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                });
        },
        [&](QDialog* dialog) {
            poll.start();
            dialog->findChild<QAction*>(QStringLiteral("tbPrint"))->trigger();
            poll.stop();
            dialog->reject();
        }));
    // Without a preview both rectangles stay empty and differ from the screen's area, so a window
    // that never appeared fails here as well.
    EXPECT_EQ(normal, room);
    EXPECT_EQ(shown, room);
    EXPECT_TRUE(closeShown);
}
} // namespace entry_dialog_launchers_test
