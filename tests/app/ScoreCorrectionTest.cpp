// A played match opened again and its score retyped the other way, as a referee does it: a cell clicked with
// the mouse, digits, Tab. The same keys give the same score as on a first entry, the winner goes with a score
// that decides the match unless the referee picks one himself, and a winner the score contradicts is refused
// rather than stored by one Yes; in a group the standings follow. A status that ends a match early (every one
// the dialog offers, in each sport and edition that offers it) takes an empty or unfinished score without a
// question, while the same score without a status is still asked about.
#include "tests/app/DrawSheetClick.h"
#include "tests/app/ScoreEntryWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

const char* const CorrectionSurnames[] = {
    "Abbott", "Bishop", "Carver", "Dalton", "Ellis",  "Foster", "Garner", "Hale",   "Irwin", "Jarvis", "Keller",
    "Lowe",   "Moss",   "Nash",   "Oakes",  "Price",  "Quinn",  "Rhodes", "Shaw",   "Tate",  "Upton",  "Vance",
    "Wade",   "Yates",  "Ashby",  "Brooks", "Cooper", "Drake",  "Evans",  "Fisher", "Grant", "Hughes"};

// The scoring format of the file: sets and the games (or points) of a set.
struct TCorrectionFormat {
    int NumSets;
    int Score;
};

// The draw the match is played in: a knock-out of the given size or one group of four.
enum class TDrawShape { KnockOut16, KnockOut32, Group };

} // namespace

class ScoreCorrectionTest : public TScoreEntryWindowTest {
  protected:
    // A new file of the sport and format in a window of the edition and organisation, with the draw made by
    // the program's draw making, nothing played; the file read again as the program reads a draw it made.
    void OpenNew(int edition, TSport sport, const TCorrectionFormat& format, TDrawShape shape, int organisation = 0)
    {
        ASSERT_NO_FATAL_FAILURE(OpenScoringFile("correction", edition, sport, {format.NumSets, format.Score}));
        FTournament.FOrganization = organisation;
        Window->InitMenus();
        const int entries = shape == TDrawShape::Group ? 4 : shape == TDrawShape::KnockOut16 ? 16 : 32;
        const TSinglesDraw made =
            MakeSinglesDraw(FTournament, QStringLiteral("Singles"), QStringLiteral("Format"),
                            shape == TDrawShape::Group ? dcRoundRobin : dcElimination, entries, CorrectionSurnames, 7);
        TEvent* event = made.Event;
        TStage* stage = made.Main;
        ASSERT_EQ(stage->FDrawList->Count(), 1);
        TDraw* draw = stage->FDrawList->GetDraw(0);
        // Judo's draw making waits for the weigh-in: the entries go on the lines in the order they came.
        std::vector<TMatch*> lines;
        for (TMatch* m : *draw->FMatches)
            if (!m->FSource1 && !m->IsMatch())
                lines.push_back(m);
        std::sort(lines.begin(), lines.end(),
                  [](const TMatch* a, const TMatch* b) { return a->FPlanning < b->FPlanning; });
        if (std::none_of(lines.begin(), lines.end(), [](const TMatch* line) { return line->FEntry; })) {
            ASSERT_EQ(int(lines.size()), entries);
            int placed = 0;
            for (TEntry* entry : *FTournament.Entries)
                if (entry->FEvent == event && placed < entries) {
                    lines[size_t(placed++)]->SetEntry(entry);
                    lines[size_t(placed - 1)]->Save();
                }
        }
        std::vector<int> ids;
        for (const TMatch* m : *draw->FMatches)
            if (BothPlayersKnown(m))
                ids.push_back(m->ID());
        ASSERT_FALSE(ids.empty());
        std::sort(ids.begin(), ids.end());
        ASSERT_NO_FATAL_FAILURE(ReadFileAgain());
        FTournament.FOrganization = organisation;
        FPlayable.clear();
        for (int id : ids)
            FPlayable.push_back(FTournament.Matches->ItemByID(id));
        FNext = 0;
    }

    // The next match of the draw whose two players are known and that nobody has touched yet.
    TMatch* NextMatch()
    {
        EXPECT_LT(FNext, FPlayable.size()) << "the draw has no unplayed match left";
        return FNext < FPlayable.size() ? FPlayable[FNext++] : nullptr;
    }

    // The match stored as played: the sets and the winner, through the model as an earlier dialog leaves it.
    static void Play(TMatch* m, const std::vector<std::pair<int, int>>& sets, int winner)
    {
        for (size_t i = 0; i < sets.size(); ++i) {
            m->SetScores(int(i) + 1, 1, sets[i].first);
            m->SetScores(int(i) + 1, 2, sets[i].second);
        }
        m->SetWinner(winner);
        m->ProcessWinner();
    }

    // The match picked with a click on its cell of the draw sheet, for the dialog that Match Properties opens.
    TOrvaneDraw* SelectInDrawSheet(TMatch* m) override
    {
        Window->Views().ShowMatchInDraw(m);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        EXPECT_TRUE(view);
        if (!view)
            return nullptr;
        EXPECT_TRUE(ClickDrawCell(view, m)) << "no cell of the draw sheet shows the match";
        EXPECT_EQ(view->SelectedMatch(), m);
        if (view->SelectedMatch() != m)
            return nullptr;
        return view;
    }

    // A mouse click on the cell of the score box (set, row 1 or 2), on whatever lies there: the box or its
    // editor, when the editor already sits on that cell.
    static void ClickCell(TScoreEditBox* box, int set, int row)
    {
        const QRect inner = box->contentsRect();
        const int n = box->NumSets();
        const int rowsHeight = box->FTieBreak ? inner.height() - 20 : inner.height();
        const int half = rowsHeight / 2;
        const QPoint at(inner.left() + inner.width() - (n - set + 1) * box->SetSize() + box->SetSize() / 2,
                        inner.top() + (row == 1 ? half / 2 : half + (rowsHeight - half) / 2));
        QWidget* target = box->childAt(at) ? box->childAt(at) : box;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(box, at));
    }

    // The referee's input: "c1.2" clicks set 1's row 2, "t" is Tab, "b" Backspace, digits are typed, F5 and F6
    // pick a winner ("w1", "w2").
    static void Drive(TfrmMatchProperties* dialog, const QStringList& steps)
    {
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1Char('c'))) {
                const QStringList cell = step.mid(1).split(QLatin1Char('.'));
                ClickCell(dialog->ScoreEditBox1, cell[0].toInt(), cell[1].toInt());
            } else if (step == QLatin1String("t")) {
                PressKey(Qt::Key_Tab);
            } else if (step == QLatin1String("b")) {
                PressKey(Qt::Key_Backspace);
            } else if (step == QLatin1String("w1") || step == QLatin1String("w2")) {
                PressKey(step == QLatin1String("w1") ? Qt::Key_F5 : Qt::Key_F6);
            } else {
                TypeKeys(step);
            }
        }
    }

    // The match's sets as the file holds them, "6-4 6-4", with its winner and score status.
    QString Stored(const TMatch* m) const
    {
        const QStringList values =
            MatchColumns(m, 7, {QStringLiteral("team1set%1"), QStringLiteral("team2set%1")},
                         {QStringLiteral("ifnull(winner, 0)"), QStringLiteral("ifnull(scorestatus, 0)")});
        if (values.isEmpty())
            return QStringLiteral("no row");
        QStringList sets;
        for (int set = 0; set < 7; ++set) {
            const int a = values[set * 2].toInt();
            const int b = values[set * 2 + 1].toInt();
            if (a != 0 || b != 0)
                sets << QStringLiteral("%1-%2").arg(a).arg(b);
        }
        QString text = sets.join(QLatin1Char(' ')) + (sets.isEmpty() ? QString() : QStringLiteral(" ")) +
                       QStringLiteral("winner %1").arg(values[14]);
        if (values[15].toInt() != ssNormal)
            text += QStringLiteral(" status %1").arg(values[15]);
        return text;
    }

    QStringList FileRows() const { return TableRows(FFile, {"playermatch"}); }

    std::vector<TMatch*> FPlayable;
    size_t FNext = 0;
};

// The same clicks and keys on a played match as on a new one give the score typed and the winner it gives,
// without a question, in tennis, squash and judo, in a knock-out and in a group, in the general and the
// federation editions; in the group the match's win moves to the side that won every game. Picking the old
// winner by key afterwards is refused with the side the score gives the match to, and the file stays as it was.
TEST_F(ScoreCorrectionTest, ACorrectedScoreTakesItsWinner)
{
    // A tennis match won 6-4 6-4 by side 1 and retyped the other way round, 4-6 4-6; a squash match won 11-6
    // three times by side 2 and retyped as won by side 1.
    const std::vector<std::pair<int, int>> tennisPlayed{{6, 4}, {6, 4}};
    const QStringList tennisTabbed{"c1.1", "4", "t", "6", "t", "4", "t", "6"};
    const char* const tennisStored = "4-6 4-6 winner 2";
    const std::vector<std::pair<int, int>> squashPlayed{{6, 11}, {6, 11}, {6, 11}};
    const char* const squashStored = "11-6 11-6 11-6 winner 1";
    const struct {
        const char* what;
        int edition;
        TSport sport;
        TCorrectionFormat format;
        std::vector<std::pair<int, int>> played; // stored before, won by side `playedWinner`
        int playedWinner;
        QStringList steps;
        const char* stored;
    } cases[] = {
        {"tennis, typed with Tab", 0, spTennis, {3, 6}, tennisPlayed, wnSide1, tennisTabbed, tennisStored},
        {"tennis, each cell clicked",
         0,
         spTennis,
         {3, 6},
         tennisPlayed,
         wnSide1,
         {"c1.1", "4", "c1.2", "6", "c2.1", "4", "c2.2", "6"},
         tennisStored},
        {"tennis, the loser's games only",
         2,
         spTennis,
         {3, 6},
         tennisPlayed,
         wnSide1,
         {"c1.1", "4", "c2.1", "4"},
         tennisStored},
        {"tennis in the beach edition", 8, spTennis, {3, 6}, tennisPlayed, wnSide1, tennisTabbed, tennisStored},
        {"tennis in the wheelchair edition",
         7,
         spTennis,
         {3, 6},
         tennisPlayed,
         wnSide1,
         {"c1.2", "6", "c1.1", "4", "c2.2", "6", "c2.1", "4"},
         tennisStored},
        {"tennis in the professional edition", 1, spTennis, {3, 6}, tennisPlayed, wnSide1, tennisTabbed, tennisStored},
        {"squash, typed with Tab",
         0,
         spSquash,
         {5, 11},
         squashPlayed,
         wnSide2,
         {"c1.1", "11", "t", "6", "t", "11", "t", "6", "t", "11", "t", "6"},
         squashStored},
        {"squash, the loser's points clicked",
         0,
         spSquash,
         {5, 11},
         squashPlayed,
         wnSide2,
         {"c1.2", "6", "c2.2", "6", "c3.2", "6"},
         squashStored},
        {"squash, a cell cleared and typed again",
         0,
         spSquash,
         {5, 11},
         squashPlayed,
         wnSide2,
         {"c1.1", "1", "b", "c1.2", "6", "c2.2", "6", "c3.2", "6"},
         squashStored},
        {"judo", 0, spJudo, {1, 10}, {{10, 0}}, wnSide1, {"c1.1", "b", "c1.2", "7"}, "0-7 winner 2"},
    };
    for (TDrawShape shape : {TDrawShape::KnockOut16, TDrawShape::Group})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (shape == TDrawShape::Group ? ", in a group" : ", in a knock-out"));
            OpenNew(c.edition, c.sport, c.format, shape);
            if (HasFatalFailure())
                return;
            TMatch* first = NextMatch();
            TMatch* corrected = NextMatch();
            TMatch* refused = NextMatch();
            ASSERT_TRUE(first && corrected && refused);
            Play(corrected, c.played, c.playedWinner);
            Play(refused, c.played, c.playedWinner);
            for (TMatch* m : {first, corrected}) {
                SCOPED_TRACE(m == first ? "first entry" : "correction");
                FPrompter->Messages.clear();
                ASSERT_TRUE(InDialog(m, [&](TfrmMatchProperties* dialog) {
                    Drive(dialog, c.steps);
                    ClickOk(dialog);
                    EXPECT_FALSE(dialog->isVisible());
                    if (dialog->isVisible())
                        dialog->reject();
                }));
                EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
                EXPECT_EQ(Stored(m), QString::fromLatin1(c.stored));
            }
            if (shape == TDrawShape::Group) {
                // Each line's wins in the standings are the matches the file gives it: the side that won every
                // game of the corrected match has that win, the other not.
                for (const TMatch* line : {corrected->FSource1, corrected->FSource2}) {
                    int won = 0;
                    for (const TMatch* m : *corrected->FDraw->FMatches)
                        if (m->IsMatch() && ((m->FSource1 == line && m->FWinner == wnSide1) ||
                                             (m->FSource2 == line && m->FWinner == wnSide2)))
                            ++won;
                    ASSERT_TRUE(line->FEntryStats);
                    EXPECT_EQ(line->FEntryStats->FMatchesWon, won) << "line " << line->FPlanning;
                }
                EXPECT_EQ(corrected->FWinner, c.playedWinner == wnSide1 ? wnSide2 : wnSide1);
            }

            // The old winner picked by key after the score was retyped: refused, nothing stored.
            FPrompter->Messages.clear();
            FPrompter->Types.clear();
            const QStringList before = FileRows();
            bool stayedOpen = false;
            ASSERT_TRUE(InDialog(refused, [&](TfrmMatchProperties* dialog) {
                QStringList steps = c.steps;
                steps << (c.playedWinner == wnSide1 ? QStringLiteral("w1") : QStringLiteral("w2"));
                Drive(dialog, steps);
                ClickOk(dialog);
                stayedOpen = dialog->isVisible();
                dialog->reject();
            }));
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join('|').toStdString();
            EXPECT_TRUE(FPrompter->Messages.front().startsWith(
                QStringLiteral("Please check the selected winner: the score gives the match to ")))
                << FPrompter->Messages.front().toStdString();
            EXPECT_EQ(FPrompter->Types.front(), TMsgDlgType::mtError);
            EXPECT_TRUE(FileRows() == before) << "a refused winner changed the file";
        }
}

// Every status the dialog offers that ends a match early, with a winner and no score, and the ones that take a
// score with the set the match stopped in: OK stores them without a question. The same unfinished score
// without a status is still asked about.
TEST_F(ScoreCorrectionTest, AStatusThatEndsAMatchEarlyTakesAnUnfinishedScore)
{
    // A tennis match stopped at 6-3 2-1, which OK questions in its second set where no status ends it.
    const QStringList tennisStopped{"6", "t", "3", "t", "2", "t", "1"};
    const char* const tennisStoppedStored = "6-3 2-1";
    const char* const tennisAsked = "Please check the score in set 2.";
    const struct {
        const char* what;
        int edition;
        TSport sport;
        TCorrectionFormat format;
        int organisation;
        QStringList unfinished; // keys of a score the match stopped in
        const char* unfinishedStored;
        const char* askedWithoutStatus; // what OK asks of that score with side 1 as the winner and no status
    } lists[] = {
        {"tennis", 0, spTennis, {3, 6}, 0, tennisStopped, tennisStoppedStored, tennisAsked},
        {"tennis in the federation edition", 1, spTennis, {3, 6}, 0, tennisStopped, tennisStoppedStored, tennisAsked},
        {"tennis in the juniors edition", 2, spTennis, {3, 6}, 0, tennisStopped, tennisStoppedStored, tennisAsked},
        {"tennis with the medical walkover", 0, spTennis, {3, 6}, 52, tennisStopped, tennisStoppedStored, tennisAsked},
        {"tennis with withdrawals and no-shows",
         0,
         spTennis,
         {3, 6},
         31,
         tennisStopped,
         tennisStoppedStored,
         tennisAsked},
        {"tennis with the unacceptable walkover",
         0,
         spTennis,
         {3, 6},
         1,
         tennisStopped,
         tennisStoppedStored,
         tennisAsked},
        {"squash",
         0,
         spSquash,
         {5, 11},
         0,
         {"11", "t", "6", "t", "5", "t", "3"},
         "11-6 5-3",
         "Please check the score in game 2."},
        {"badminton",
         0,
         spBadminton,
         {3, 21},
         0,
         {"21", "t", "15", "t", "9", "t", "4"},
         "21-15 9-4",
         "Please check the score in game 2."},
        {"judo",
         0,
         spJudo,
         {1, 10},
         0,
         {"t", "7"},
         "0-7",
         "Please check the selected winner: the score gives the match to "},
    };
    // Where the organisation records withdrawals, a retirement or walkover asks to record one for the loser:
    // no is answered, and the question is no finding about the score.
    const auto isWithdrawalQuestion = [](const QString& text) {
        return text.startsWith(QLatin1String("Do you want to record a"));
    };
    FPrompter->OnMessage = [&](const QString& text) {
        if (isWithdrawalQuestion(text))
            FPrompter->Answers.push_front(mrNo);
    };
    const auto findings = [&] {
        QStringList texts = FPrompter->Messages;
        texts.removeIf(isWithdrawalQuestion);
        return texts;
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        OpenNew(list.edition, list.sport, list.format, TDrawShape::KnockOut32, list.organisation);
        if (HasFatalFailure())
            return;
        // The statuses as the dialog lists them for this file.
        std::vector<std::pair<int, QString>> statuses;
        TMatch* probe = NextMatch();
        ASSERT_TRUE(probe);
        ASSERT_TRUE(InDialog(probe, [&](TfrmMatchProperties* dialog) {
            for (int i = 0; i < dialog->cbScoreStatus->count(); ++i)
                if (const int code = dialog->cbScoreStatus->itemData(i).toInt(); code != ssNormal)
                    statuses.emplace_back(code, dialog->cbScoreStatus->itemText(i));
            dialog->reject();
        }));
        ASSERT_FALSE(statuses.empty());

        // The unfinished score without a status: the questions stay.
        {
            TMatch* m = NextMatch();
            ASSERT_TRUE(m);
            FPrompter->Messages.clear();
            ASSERT_TRUE(InDialog(m, [&](TfrmMatchProperties* dialog) {
                QStringList steps = list.unfinished;
                steps << QStringLiteral("w1");
                Drive(dialog, steps);
                ClickOk(dialog);
                if (dialog->isVisible())
                    dialog->reject();
            }));
            ASSERT_EQ(findings().size(), 1) << findings().join('|').toStdString();
            EXPECT_TRUE(findings().front().contains(QString::fromLatin1(list.askedWithoutStatus)))
                << findings().front().toStdString();
        }

        for (const auto& [code, text] : statuses) {
            SCOPED_TRACE(text.toStdString());
            const bool noWinner = code == ssNotPlayed || code == ssAbandoned || code == ssNoMatch;
            const bool walkover = code == ssWalkover || code == ssWalkoverUnacceptable || code == ssWalkoverMedical;
            // Without a score; with the set the match stopped in where a played score belongs to the status.
            std::vector<bool> withScore{false};
            if (!walkover && code != ssNotPlayed)
                withScore.push_back(true);
            for (bool scored : withScore) {
                SCOPED_TRACE(scored ? "an unfinished score" : "no score");
                TMatch* m = NextMatch();
                ASSERT_TRUE(m);
                FPrompter->Messages.clear();
                ASSERT_TRUE(InDialog(m, [&](TfrmMatchProperties* dialog) {
                    dialog->cbScoreStatus->setCurrentIndex(dialog->cbScoreStatus->findData(code));
                    dialog->ScoreEditBox1->SetFocus();
                    QStringList steps = scored ? list.unfinished : QStringList();
                    if (!noWinner)
                        steps << QStringLiteral("w1");
                    Drive(dialog, steps);
                    ClickOk(dialog);
                    EXPECT_FALSE(dialog->isVisible());
                    if (dialog->isVisible())
                        dialog->reject();
                }));
                EXPECT_TRUE(findings().isEmpty()) << findings().join('|').toStdString();
                const QString sets = scored ? QString::fromLatin1(list.unfinishedStored) + QLatin1Char(' ') : QString();
                EXPECT_EQ(Stored(m), sets + QStringLiteral("winner %1 status %2").arg(noWinner ? 0 : 1).arg(code));
            }
        }
    }
    FPrompter->OnMessage = nullptr;
}
