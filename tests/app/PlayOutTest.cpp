// Every draw where losers play on must end. For each such kind the draw wizard makes (and in each sport
// whose wizard or lottery makes it differently), at full size and with byes, the draw is added with Draw >
// Add Draw and drawn with Make Draw by lottery, and then every match whose two participants are known gets
// a result, as the match dialog stores it, until none is left: side 1 mostly wins with a score, and each
// draw has one walkover and one retirement. At the end nothing may be left waiting, decided for nobody or
// still on the lists of matches to play; places are given, every participant has played what its kind
// promises, and the file read again holds what memory held.
#include "app/window/Main.h"
#include "controls/OrvaneDraw.h"
#include "dialogs/ScoreEditBox.h"
#include "dialogs/match/MatchProperties.h"
#include "draws/ui/AutoLoot.h"
#include "draws/ui/DrawWizardForm.h"
#include "draws/ui/LotteryWizardParts.h"
#include "judo/ui/SelectJudoEvents.h"
#include "model/OrvaneTournament.h"
#include "model/matches/MatchByes.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/DrawSoundness.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/StageEntries.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ModalDialog.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/matches/MatchesView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <map>
#include <optional>
#include <vector>

// A namespace of its own: the tests of this folder are compiled in batches, where unnamed namespaces meet.
namespace play_out {

// How a draw is made: the draw wizard and the lottery (Add Draw, then Make Draw), or judo's Make Draws, which
// makes a category's draw from its draw format's rule and draws the approved judokas.
enum class TMaking { Wizard, JudoMakeDraws };

// One file: a draw kind of the wizard, in one sport, at one size, made once per number of entries (each in
// an event of its own).
struct TPlayOutCase {
    const char* Name;
    int Structure; // the wizard's draw structure; judo: the composition of the draw format's rule
    TSport Sport;
    int Size;
    std::vector<int> Entries;
    int Consolation = ctNone;
    int PlayOff = 0;            // places played off in the main draw ("Top 4")
    int LastFeedIn = 0;         // of a full feed-in consolation: the last round whose losers it takes
    int ConsolationPlayOff = 0; // places played off in the consolation
    int Organization = 0;       // the wizard offers some structures to one organisation only
    // What the kind promises each participant of a draw without byes: at least this many matches.
    int FullDrawMatches = 1;
    TMaking Making = TMaking::Wizard;
    // A stage before the draw where losers play on: groups (their number, size and the places each sends
    // on), or a qualifying draw (its size as the wizard lists it). The entries then go into the earlier
    // stage; MainEntries go straight into the main draw beside the qualifiers.
    // The size as the wizard lists it, where a number does not tell the item ("16 > 4").
    const char* SizeText = nullptr;
    int Groups = 0;
    int GroupSize = 0;
    int PlacesPerGroup = 1;
    const char* QualifyingSize = nullptr;
    int EntryStage = stMainDraw;
    std::vector<int> MainEntries = {};
    // The lottery cannot keep the byes apart: some first-round row holds two byes.
    bool ByesSideBySide = false;
};

// A case as a failure names it.
void PrintTo(const TPlayOutCase& kind, std::ostream* os)
{
    *os << kind.Name;
}

// The promise of a draw without byes. A knock-out with a consolation gives each first-round loser a second
// match, as the first-round winners have one; a Monrad or a compass plays every place off, so everyone plays
// every round; a matchplay group of four plays its winners and its losers once more; a continuous feed-in
// and the ranking system feed every first-round loser back in.
int Rounds(int size)
{
    int rounds = 0;
    for (int lines = 1; lines < size; lines *= 2)
        ++rounds;
    return rounds;
}

// The kinds, their sizes and entries. The wizards of the sports differ only in the double elimination
// (badminton, darts, pickleball) and the Swiss ladder, where no loser plays on; the lotteries differ more:
// tennis and padel give each bye to an entry, the other sports to seeds only, so that there byes meet, and
// each sport groups its seeds in its own way. So most kinds are played in tennis and in a sport whose byes
// may meet.
const TPlayOutCase PlayOutCases[] = {
    {.Name = "KnockOutFirstRound16", .Structure = dsElimination, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctFirstRound, .FullDrawMatches = 2},
    {.Name = "KnockOutFirstRound8", .Structure = dsElimination, .Sport = spTennis, .Size = 8, .Entries = {8, 6, 5},
     .Consolation = ctFirstRound, .FullDrawMatches = 2},
    {.Name = "KnockOutFirstRound16Squash", .Structure = dsElimination, .Sport = spSquash, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctFirstRound, .FullDrawMatches = 2},
    {.Name = "KnockOutFirstRoundPlayOff16", .Structure = dsElimination, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctFirstRound, .ConsolationPlayOff = 4, .FullDrawMatches = 2},
    {.Name = "KnockOutFirstMatch16", .Structure = dsElimination, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctFirstMatch, .FullDrawMatches = 2},
    {.Name = "KnockOutFirstMatch8", .Structure = dsElimination, .Sport = spTennis, .Size = 8, .Entries = {8, 6, 5},
     .Consolation = ctFirstMatch, .FullDrawMatches = 2},
    {.Name = "KnockOutFirstMatch16Badminton", .Structure = dsElimination, .Sport = spBadminton, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctFirstMatch, .FullDrawMatches = 2},
    {.Name = "KnockOutFeedIn16", .Structure = dsElimination, .Sport = spTennis, .Size = 16, .Entries = {16, 11, 8},
     .Consolation = ctFullFeedIn, .LastFeedIn = 8, .FullDrawMatches = 2},
    {.Name = "KnockOutFeedInToTheFinal8", .Structure = dsElimination, .Sport = spTennis, .Size = 8,
     .Entries = {8, 6, 5}, .Consolation = ctFullFeedIn, .LastFeedIn = 2, .FullDrawMatches = 2},
    {.Name = "KnockOutFeedInPlayOff16TableTennis", .Structure = dsElimination, .Sport = spTableTennis, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctFullFeedIn, .LastFeedIn = 8, .ConsolationPlayOff = 4,
     .FullDrawMatches = 2},
    {.Name = "KnockOutCustom16", .Structure = dsElimination, .Sport = spTennis, .Size = 16, .Entries = {16, 11, 8},
     .Consolation = ctCustom, .FullDrawMatches = 2},
    {.Name = "KnockOutTriplePlate16", .Structure = dsElimination, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .Consolation = ctTriplePlate, .FullDrawMatches = 2},
    {.Name = "KnockOutPlayOff16", .Structure = dsElimination, .Sport = spTennis, .Size = 16, .Entries = {16, 11, 8},
     .PlayOff = 4},
    {.Name = "KnockOutPlayOff8", .Structure = dsElimination, .Sport = spTennis, .Size = 8, .Entries = {8, 6, 5},
     .PlayOff = 4},
    {.Name = "KnockOutPlayOff16Squash", .Structure = dsElimination, .Sport = spSquash, .Size = 16,
     .Entries = {16, 11, 8}, .PlayOff = 4},
    {.Name = "KnockOutEightPlaces16", .Structure = dsElimination, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .PlayOff = 8},
    {.Name = "Monrad8", .Structure = dsMonrad, .Sport = spTennis, .Size = 8, .Entries = {8, 6, 5},
     .FullDrawMatches = Rounds(8)},
    {.Name = "Monrad16Squash", .Structure = dsMonrad, .Sport = spSquash, .Size = 16, .Entries = {16, 11, 8},
     .FullDrawMatches = Rounds(16)},
    {.Name = "Compass8", .Structure = dsCompass, .Sport = spTennis, .Size = 8, .Entries = {8, 6, 5},
     .FullDrawMatches = Rounds(8)},
    {.Name = "Compass16", .Structure = dsCompass, .Sport = spTennis, .Size = 16, .Entries = {16, 11, 8},
     .FullDrawMatches = Rounds(16)},
    {.Name = "Compass16Squash", .Structure = dsCompass, .Sport = spSquash, .Size = 16, .Entries = {16, 11, 8},
     .FullDrawMatches = Rounds(16)},
    {.Name = "Compass32", .Structure = dsCompass, .Sport = spTennis, .Size = 32, .Entries = {32, 21},
     .FullDrawMatches = Rounds(32)},
    {.Name = "Matchplay8", .Structure = dsMatchplay, .Sport = spTennis, .Size = 8, .Entries = {8, 6, 5},
     .FullDrawMatches = 2},
    {.Name = "Matchplay16Squash", .Structure = dsMatchplay, .Sport = spSquash, .Size = 16, .Entries = {16, 11, 8},
     .FullDrawMatches = 2},
    {.Name = "Matchplay12", .Structure = dsMatchplay, .Sport = spTennis, .Size = 12, .Entries = {12, 9},
     .FullDrawMatches = 2},
    {.Name = "ContinuousFeedIn16", .Structure = dsContinuousFeedIn, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .FullDrawMatches = 2},
    {.Name = "ContinuousFeedIn16Squash", .Structure = dsContinuousFeedIn, .Sport = spSquash, .Size = 16,
     .Entries = {16, 11, 8}, .FullDrawMatches = 2},
    {.Name = "ContinuousFeedIn32", .Structure = dsContinuousFeedIn, .Sport = spTennis, .Size = 32,
     .Entries = {32, 21}, .FullDrawMatches = 2},
    // The wizard offers a qualifying draw a consolation for one organisation only.
    {.Name = "QualifyingFeedIn16", .Structure = dsQualifying, .Sport = spTennis, .Size = 16, .Entries = {16, 11},
     .Consolation = ctFullFeedIn, .Organization = 31, .FullDrawMatches = 2, .SizeText = "16 > 4"},
    // The wizard offers the ranking system to its organisation only.
    {.Name = "RankingSystem16", .Structure = dsRankingSystem16_5, .Sport = spTennis, .Size = 16,
     .Entries = {16, 11, 8}, .Organization = 16, .FullDrawMatches = Rounds(16)},
    {.Name = "DoubleElimination8Badminton", .Structure = dsDoubleElimination, .Sport = spBadminton, .Size = 8,
     .Entries = {8, 6, 5}, .FullDrawMatches = 2},
    {.Name = "DoubleElimination16Badminton", .Structure = dsDoubleElimination, .Sport = spBadminton, .Size = 16,
     .Entries = {16, 11, 8}, .FullDrawMatches = 2},
    {.Name = "DoubleElimination8Darts", .Structure = dsDoubleElimination, .Sport = spDarts, .Size = 8,
     .Entries = {8, 6, 5}, .FullDrawMatches = 2},
    {.Name = "DoubleElimination4Pickleball", .Structure = dsDoubleElimination, .Sport = spPickleball, .Size = 4,
     .Entries = {4, 3}, .FullDrawMatches = 2},
    // Groups, whose places go on into a knock-out with a play-off for third place: 8 places of 4 groups fill
    // the play-off, 6 of 3 groups leave two byes (with groups of three and of two).
    {.Name = "GroupsIntoKnockOutPlayOff", .Structure = dsGroupsEliminationPlayoff, .Sport = spTennis, .Size = 8,
     .Entries = {16, 13}, .PlayOff = 4, .Groups = 4, .GroupSize = 4, .PlacesPerGroup = 2},
    {.Name = "GroupsIntoKnockOutPlayOffWithByes", .Structure = dsGroupsEliminationPlayoff, .Sport = spSquash,
     .Size = 8, .Entries = {9}, .PlayOff = 4, .Groups = 3, .GroupSize = 4, .PlacesPerGroup = 2},
    // A qualifying draw whose qualifiers join the main draw's entries in a knock-out with a play-off.
    {.Name = "QualifyingIntoKnockOutPlayOff", .Structure = dsQualifyingThenMainDraw, .Sport = spTennis, .Size = 8,
     .Entries = {16, 11}, .PlayOff = 4, .QualifyingSize = "16 > 4", .EntryStage = stQualifying,
     .MainEntries = {4, 2}},
    // Groups into a compass, which the wizard offers its organisation only; its groups are a qualifying stage.
    {.Name = "GroupsIntoCompass", .Structure = dsGroupsCompassPlayoff, .Sport = spTennis, .Size = 8,
     .Entries = {24, 20}, .Organization = 17, .FullDrawMatches = Rounds(8), .Groups = 8, .GroupSize = 3,
     .EntryStage = stQualifying},
    {.Name = "GroupsIntoCompassWithByes", .Structure = dsGroupsCompassPlayoff, .Sport = spTennis, .Size = 8,
     .Entries = {14}, .Organization = 17, .FullDrawMatches = Rounds(8), .Groups = 6, .GroupSize = 3,
     .EntryStage = stQualifying},
    // Judo's draw properties offer the repechages, which judo's Make Draws makes from the draw format.
    {.Name = "JudoRepechageSemiFinalist16", .Structure = dcElimination, .Sport = spJudo, .Size = 16,
     .Entries = {16, 11}, .Consolation = ctRepechageSemiFinalist, .Making = TMaking::JudoMakeDraws},
    {.Name = "JudoRepechageSemiFinalist8", .Structure = dcElimination, .Sport = spJudo, .Size = 8,
     .Entries = {8, 6, 5}, .Consolation = ctRepechageSemiFinalist, .Making = TMaking::JudoMakeDraws},
    {.Name = "JudoRepechageAllRounds16", .Structure = dcElimination, .Sport = spJudo, .Size = 16,
     .Entries = {16, 11}, .Consolation = ctRepechageAllRounds, .Making = TMaking::JudoMakeDraws},
    {.Name = "JudoRepechageAllRounds8", .Structure = dcElimination, .Sport = spJudo, .Size = 8,
     .Entries = {8, 6, 5}, .Consolation = ctRepechageAllRounds, .Making = TMaking::JudoMakeDraws},
    // Plain knock-outs with more byes than entries somewhere: byes meet in a row, whose winner is a bye.
    {.Name = "KnockOut16With7", .Structure = dsElimination, .Sport = spTennis, .Size = 16, .Entries = {7},
     .ByesSideBySide = true},
    {.Name = "KnockOut32With12", .Structure = dsElimination, .Sport = spTennis, .Size = 32, .Entries = {12},
     .ByesSideBySide = true},
    {.Name = "KnockOut64With20", .Structure = dsElimination, .Sport = spTennis, .Size = 64, .Entries = {20},
     .ByesSideBySide = true},
    // The wizard offers the AMT to its organisation only.
    {.Name = "AMT32With12", .Structure = dsAMT, .Sport = spTennis, .Size = 32, .Entries = {12},
     .Organization = 31, .ByesSideBySide = true},
};

// 1 May 2026, the tournament's one day.
constexpr int KPlayOutDay = 46143;

// Sets to play and games to win one, as the sport's default scoring format has them.
struct TSportScoring {
    int Sets;
    int Games;
};

TSportScoring ScoringOf(TSport sport)
{
    switch (sport) {
    case spBadminton:
        return {3, 21};
    case spSquash:
    case spTableTennis:
        return {5, 11};
    case spPickleball:
        return {3, 11};
    case spDarts:
        return {5, 3};
    default:
        return {3, 6};
    }
}

// Picks the item of the value in the list, as the user does; false when the list does not offer it.
bool Choose(QComboBox* combo, int value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

// Who is on a side of a row: an entry (draw lines and match rows) or a link.
bool HoldsSomeone(const TMatch* row)
{
    return row && (row->FEntry || row->FLink);
}

// ZJ_PLAYOUT_VERBOSE=1 prints each result given and each draw's rows after its play-out.
bool Verbose()
{
    static const bool verbose = qEnvironmentVariableIntValue("ZJ_PLAYOUT_VERBOSE") != 0;
    return verbose;
}

// A row as a failure names it.
std::string Row(const TMatch* m)
{
    return SoundnessMatch(m).toStdString();
}

class PlayOutTest : public TFileWindowTest<TfrmMain>, public ::testing::WithParamInterface<TPlayOutCase> {
  protected:
    // What the play-out did in one draw.
    struct TPlayed {
        QSet<const TMatch*> Results;      // the matches the play-out gave a result
        std::map<const TEntry*, int> Matches; // per participant, the matches it played
        std::map<const TEntry*, int> Losses;
        bool Walkover = false;
        bool Retirement = false;
        // A retirement whose loser was held back and then given up: the match he was to play went to his
        // opponent by walkover. The retirements held back for that, and the entries given up.
        bool GivenUp = false;
        QSet<const TMatch*> HeldForGivingUp;
        QSet<const TEntry*> GivenUpEntries;
        QSet<const TMatch*> NotHeld;
        bool HeldBack = false; // a loser was held back to be given up
        bool RefusalSampled = false;
        int Rounds = 0; // of play: each gives every match whose participants are known a result
        bool Unsound = false; // a check over the file failed after a result (told once)
        // The matches that would have taken a bye result for their participant, the row that held nobody,
        // and the match as it stood then.
        struct TByeOffer {
            const TMatch* Empty;
            std::string When;
        };
        QHash<const TMatch*, TByeOffer> ByeTaken;
    };

    // A new file of the sport, open in a window of the general edition, which offers the draw wizard's kinds.
    void OpenNew(const TPlayOutCase& kind)
    {
        Window.reset();
        FEdition.emplace(0);
        Window = std::make_unique<TfrmMain>();
        const TSportScoring scoring = ScoringOf(kind.Sport);
        FFile = MakeFile(
            QStringLiteral("playout.zj"), TfrmMain::CurrentStructureVersion,
            {QStringLiteral("insert into Settings (name, Value) values ('Sport', '%1')").arg(int(kind.Sport)),
             QStringLiteral("insert into scoringformat (id, name, isdefault, numsets, score, settype, lastsettype) "
                            "values (1, 'Format', 1, %1, %2, 0, 0)")
                 .arg(scoring.Sets)
                 .arg(scoring.Games),
             QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)").arg(KPlayOutDay)});
        Window->resize(1400, 900);
        Window->show();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_EQ(FTournament.FSport, kind.Sport);
        FTournament.FOrganization = kind.Organization;
        Window->InitMenus();
    }

    // A singles event whose stage of the type holds the entries, and its main stage the main entries.
    TEvent* AddEvent(const TPlayOutCase& kind, int entries, int mainEntries)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Singles %1").arg(FTournament.Events->Count());
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        TStage* main = event->FStages->ItemByStageType(stMainDraw);
        TStage* first = event->FStages->ItemByStageType(kind.EntryStage);
        if (!first)
            first = event->InsertStageTypeBefore(kind.EntryStage, main);
        while (FNames.size() < size_t(FPlayers + entries + mainEntries)) {
            FNameTexts.push_back(QStringLiteral("Player%1").arg(FNameTexts.size() + 1, 3, 10, QLatin1Char('0')).toLatin1());
            FNames.clear();
            for (const QByteArray& text : FNameTexts)
                FNames.push_back(text.constData());
        }
        AddStageEntries(FTournament, first, entries, 1, FNames.data(), FPlayers);
        if (first != main)
            AddStageEntries(FTournament, main, mainEntries, 1, FNames.data(), FPlayers);
        Window->Views().EventTrees().ShowEvents();
        return event;
    }

    // The event chosen in the roster, on the stage's tab, as Make Draw takes it.
    void ChooseInRoster(TEvent* event, const TStage* stage)
    {
        Window->ShowView(viRoster);
        Window->Views().SelectEventInTrees(event);
        auto* stageTabs = Window->findChild<QTabBar*>(QStringLiteral("TabSetEntries"));
        ASSERT_NE(stageTabs, nullptr);
        for (int tab = 0; tab < stageTabs->count() && Window->Views().GetSelectedStage() != stage; ++tab)
            stageTabs->setCurrentIndex(tab);
        ASSERT_EQ(Window->Views().GetSelectedStage(), stage);
    }

    // Draw > Add Draw: the kind, its size, play-off and consolation chosen in the wizard, Next to Finish.
    void AddDraw(TEvent* event, const TPlayOutCase& kind)
    {
        ChooseInRoster(event, event->FStages->ItemByStageType(kind.EntryStage));
        if (HasFatalFailure())
            return;
        bool finished = false;
        const bool opened = WithModalDialog(
            "frmDrawWizard", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawAdd"))->Execute()); },
            [&](QDialog* d) {
                auto* wizard = static_cast<TfrmDrawWizard*>(d);
                ASSERT_TRUE(wizard->Structures().contains(kind.Structure)) << "the wizard does not offer the kind";
                wizard->SelectStructure(kind.Structure);
                wizard->btnNext->click();
                if (kind.Groups > 0) {
                    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgQualification);
                    wizard->edtNumGroups->setValue(kind.Groups);
                    ASSERT_TRUE(Choose(wizard->cbGroupSize, kind.GroupSize)) << "no group size " << kind.GroupSize;
                    wizard->btnNext->click();
                    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgLinks);
                    (kind.PlacesPerGroup == 2 ? wizard->rbLink2PerGroup : wizard->rbLink1PerGroup)->click();
                    ASSERT_TRUE(wizard->chkSetupLinks->isChecked());
                    wizard->btnNext->click();
                } else if (kind.QualifyingSize) {
                    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgQualifying);
                    const int size = wizard->cbQualifyingsize->findText(QLatin1String(kind.QualifyingSize));
                    ASSERT_GE(size, 0) << "no qualifying size " << kind.QualifyingSize;
                    wizard->cbQualifyingsize->setCurrentIndex(size);
                    wizard->btnNext->click();
                }
                ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgMainDraw);
                if (kind.SizeText) {
                    const int size = wizard->cbMainDrawSize->findText(QLatin1String(kind.SizeText));
                    ASSERT_GE(size, 0) << "no size " << kind.SizeText;
                    wizard->cbMainDrawSize->setCurrentIndex(size);
                } else {
                    ASSERT_TRUE(Choose(wizard->cbMainDrawSize, kind.Size)) << "no size " << kind.Size;
                }
                if (kind.PlayOff > 0)
                    ASSERT_TRUE(Choose(wizard->cbPlayoffSize, kind.PlayOff)) << "no play-off";
                wizard->btnNext->click();
                if (kind.Consolation != ctNone) {
                    ASSERT_EQ(wizard->ActivePage(), TfrmDrawWizard::pgConsolation);
                    const QList<QRadioButton*> kinds = {wizard->RadioButton1, wizard->RadioButton2,
                                                        wizard->RadioButton3, wizard->RadioButton4,
                                                        wizard->RadioButton5, wizard->RadioButton6};
                    ASSERT_TRUE(kinds[kind.Consolation]->isEnabled());
                    kinds[kind.Consolation]->click();
                    if (kind.LastFeedIn > 0)
                        ASSERT_TRUE(Choose(wizard->cbLastFeedIn, kind.LastFeedIn));
                    if (kind.ConsolationPlayOff > 0)
                        ASSERT_TRUE(Choose(wizard->cbConsolationPlayoffSize, kind.ConsolationPlayOff));
                } else if (wizard->ActivePage() == TfrmDrawWizard::pgConsolation) {
                    wizard->RadioButton1->click();
                }
                for (int page = 0; page < 6 && wizard->isVisible(); ++page)
                    wizard->btnNext->click();
                finished = !wizard->isVisible() && wizard->result() == QDialog::Accepted;
            });
        ASSERT_TRUE(opened);
        ASSERT_TRUE(finished) << "the wizard did not finish: " << FPrompter->Messages.join('|').toStdString();
        ASSERT_EQ(event->FDraws->Count(), std::max(kind.Groups, kind.QualifyingSize ? 1 : 0) + 1);
        const TDraw* draw = TestedDraw(event);
        ASSERT_NE(draw, nullptr) << "no draw where losers play on";
        EXPECT_EQ(draw->FDrawSize, kind.Size);
        EXPECT_EQ(draw->FPlayOffSize, kind.PlayOff);
        EXPECT_EQ(draw->FConsolation, kind.Consolation);
        EXPECT_EQ(draw->FConsolationPlayOffSize, kind.ConsolationPlayOff);
        if (kind.LastFeedIn > 0)
            EXPECT_EQ(draw->FLastFeedInRound, kind.LastFeedIn);
    }

    // The draw of the event where losers play on; the other draws (groups, a qualifying draw) lead to it. A
    // plain knock-out is the event's one draw.
    static TDraw* TestedDraw(const TEvent* event)
    {
        TDraw* tested = nullptr;
        for (TDraw* draw : *event->FDraws)
            if (draw->LosersPlayOn()) {
                EXPECT_EQ(tested, nullptr) << "two draws where losers play on";
                tested = draw;
            }
        if (!tested && event->FDraws->Count() == 1 && !event->FDraws->GetDraw(0)->IsRoundRobin())
            tested = event->FDraws->GetDraw(0);
        return tested;
    }

    // Draw > Make Draw: the lottery wizard on the event's stage, Next to the lottery and Finish.
    void MakeDraw(TEvent* event, const TStage* stage, uint64_t seed)
    {
        ChooseInRoster(event, stage);
        if (HasFatalFailure())
            return;
        ScopedRandomSeed fixed(seed);
        bool saved = false;
        const bool opened = WithModalDialog(
            "frmAutoLoot", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawMakeDraw"))->Execute()); },
            [&](QDialog* d) {
                auto* wizard = static_cast<TfrmAutoLoot*>(d);
                for (int page = 0; page < 6 && wizard->isVisible(); ++page) {
                    ASSERT_TRUE(wizard->btnNext->isEnabled()) << "page " << wizard->ActivePage();
                    // The qualifiers of the earlier stage are drawn among the entries (the losers of its
                    // finals would come in only in place of an entry that withdrew).
                    if (wizard->lvLink->isVisible())
                        for (int i = 0; i < wizard->lvLink->topLevelItemCount(); ++i) {
                            QTreeWidgetItem* item = wizard->lvLink->topLevelItem(i);
                            if (lottery_wizard::ItemObject<TLink>(item)->FSourceRanking > 0)
                                item->setCheckState(0, Qt::Checked);
                        }
                    wizard->btnNext->click();
                }
                saved = !wizard->isVisible() && wizard->result() == QDialog::Accepted;
            });
        ASSERT_TRUE(opened);
        ASSERT_TRUE(saved) << "the lottery was not saved: " << FPrompter->Messages.join('|').toStdString();
    }

    // Judo's Make Draws: the category follows the draw format whose main-draw rule is the kind, its judokas
    // are approved at the weigh-in, and the category is chosen in the dialog of categories.
    void MakeJudoDraw(TEvent* event, const TPlayOutCase& kind, uint64_t seed)
    {
        if (!FJudoFormat) {
            FJudoFormat = FTournament.DrawFormats->Add();
            FJudoFormat->FName = QStringLiteral("Judo");
            FJudoFormat->Save();
            TDrawFormatItem* rule = FTournament.DrawFormatItems->Add();
            rule->SetDrawFormat(FJudoFormat);
            rule->SetStageType(stMainDraw);
            rule->FDrawComposition = kind.Structure;
            rule->FConsolation = kind.Consolation;
            rule->FMaxEntries = 64;
            rule->Save();
        }
        event->SetDrawFormat(FJudoFormat);
        event->Save();
        for (TStageEntry* stageEntry : *event->FStages->ItemByStageType(stMainDraw)->FStageEntryList) {
            TPlayer* judoka = stageEntry->FEntry->FPlayer1;
            judoka->FWeight = 60;
            judoka->FWeightChecked = true;
            judoka->Save();
        }
        Window->Views().EventTrees().ShowEvents();
        ScopedRandomSeed fixed(seed);
        bool chosen = false;
        const bool opened = WithModalDialog(
            "frmSelectJudoEvents", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("DrawMakeDraw"))->Execute()); },
            [&](QDialog* d) {
                static_cast<TfrmSelectJudoEvents*>(d)->SetEvent(event);
                d->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                chosen = !d->isVisible();
            });
        ASSERT_TRUE(opened && chosen);
        ASSERT_EQ(event->FDraws->Count(), 1) << FPrompter->Messages.join('|').toStdString();
        ASSERT_EQ(event->FDraws->GetDraw(0)->FConsolation, kind.Consolation);
        ASSERT_EQ(event->FDraws->GetDraw(0)->FDrawSize, kind.Size);
        ASSERT_TRUE(event->FDraws->GetDraw(0)->LosersPlayOn());
    }

    // The participants of the draw: the entries on its lines.
    static std::vector<const TEntry*> Participants(const TDraw* draw)
    {
        std::vector<const TEntry*> entries;
        for (const TMatch* row : *draw->FMatches)
            if (!row->FSource1 && row->FEntry &&
                std::find(entries.begin(), entries.end(), row->FEntry) == entries.end())
                entries.push_back(row->FEntry);
        return entries;
    }

    // The row's participant would meet someone in the match it leads to: the other side holds or waits for one.
    static bool MayMeetSomeone(const TMatch* row)
    {
        const TMatch* next = row ? row->FWinnerTo : nullptr;
        const TMatch* other = !next ? nullptr : next->FSource1 == row ? next->FSource2 : next->FSource1;
        return other && (HoldsSomeone(other) || other->WaitsForParticipant());
    }

    // A match whose loser goes on to a row that leads to another match: a result not played out holds
    // that loser back for the referee.
    static bool LoserPlaysOn(const TMatch* m)
    {
        return m->FSource1->FLoserTo && m->FSource1->FLoserTo->FWinnerTo;
    }

    // The result as the match dialog stores it: the score, the winner, the score status and whether the
    // loser of a result not played out goes on, then the draw moves on. The dialog refuses nothing here.
    void GiveResult(TMatch* m, int winner, int status, bool forwardLoser, TPlayed& played)
    {
        const TSportScoring scoring = ScoringOf(FTournament.FSport);
        const int sets = status == ssWalkover ? 0 : scoring.Sets / 2 + 1;
        for (int set = 1; set <= sets; ++set) {
            // A retirement comes in the second set, at 2-1.
            const bool broken = status == ssRetired && set == 2;
            const int won = broken ? 2 : scoring.Games;
            const int lost = broken ? 1 : scoring.Games / 2;
            m->SetScores(set, 1, winner == wnSide1 ? won : lost);
            m->SetScores(set, 2, winner == wnSide1 ? lost : won);
            if (broken)
                break;
        }
        EXPECT_EQ(m->ResultRefusal(winner, status, sets > 0), QString()) << Row(m);
        const TEntry* wins = winner == wnSide1 ? m->FSource1->FEntry : m->FSource2->FEntry;
        const TEntry* loses = winner == wnSide1 ? m->FSource2->FEntry : m->FSource1->FEntry;
        m->SetWinner(winner);
        m->SetScoreStatus(status);
        m->FForwardLoser = forwardLoser;
        m->Save();
        m->ProcessWinner();
        if (Verbose())
            qInfo().noquote() << "result" << SoundnessMatch(m);
        played.Results.insert(m);
        ++played.Matches[wins];
        ++played.Matches[loses];
        ++played.Losses[loses];
    }

    // Up to `rounds` rounds of the matches ready for a result, side 1 winning each, as a referee plays a draw on.
    void PlayOnSide1Wins(TDraw* draw, int rounds, TPlayed& played)
    {
        for (int round = 0; round < rounds; ++round) {
            const std::vector<TMatch*> ready = ReadyMatches(draw);
            if (ready.empty())
                break;
            for (TMatch* m : ready)
                if (!m->Completed() && m->FSource1->FEntry && m->FSource2->FEntry)
                    GiveResult(m, wnSide1, ssNormal, false, played);
        }
    }

    // A loser that a result not played out held back is put on its row by the referee, as the consolation's
    // entry choice does; meanwhile the match it goes on to cannot take a result. The row may come later than
    // the result: a repechage takes the losers of a semi-finalist once the semi-finalist is known.
    void RefereePlacesHeldBackLosers(TDraw* draw, TPlayed& played)
    {
        for (TMatch* row : *draw->FMatches) {
            if (!row->IsLoser() || HoldsSomeone(row) || !row->WaitsForParticipant())
                continue;
            const TMatch* match = row->GetReverseMatch();
            if (!match || (match->FWinner != wnSide1 && match->FWinner != wnSide2) ||
                played.HeldForGivingUp.contains(match))
                continue;
            const TMatch* lost = match->FWinner == wnSide1 ? match->FSource2 : match->FSource1;
            if (lost->FLoserTo != row || !lost->FEntry)
                continue;
            if (const TMatch* next = row->FWinnerTo) {
                EXPECT_NE(next->ResultRefusal(wnSide1, ssNormal, true), QString())
                    << "a result went into a match whose loser is held back: " << Row(next);
                played.RefusalSampled = true;
            }
            ASSERT_EQ(row->PlacementBlocker(lost->FEntry, row->FLink), nullptr) << Row(row);
            row->PlaceParticipant(lost->FEntry, row->FLink);
            if (Verbose())
                qInfo().noquote() << "placed" << SoundnessMatch(row);
        }
    }

    // A loser held back to be given up: while the match he was to play waits for his opponent, the match stays
    // on the lists, offers no bye as a winner and takes no result but the walkover, and the refusal says how
    // to place the loser instead of naming the decided match; once the opponent is known, the referee gives
    // him the match by walkover, and the loser can no longer be placed. Where the opponent is a bye, nobody
    // could take the walkover: the referee places the loser after all.
    void GiveUpHeldBackLosers(TDraw* draw, TPlayed& played)
    {
        for (TMatch* row : *draw->FMatches) {
            if (!AwaitsHeldBackLoser(*row))
                continue;
            const TMatch* match = row->GetReverseMatch();
            if (!played.HeldForGivingUp.contains(match))
                continue;
            TMatch* next = row->FWinnerTo;
            ASSERT_NE(next, nullptr) << Row(row);
            const TMatch* lost = match->FWinner == wnSide1 ? match->FSource2 : match->FSource1;
            const int held = next->FSource1 == row ? wnSide1 : wnSide2;
            const int present = held == wnSide1 ? wnSide2 : wnSide1;
            const TMatch* presentRow = present == wnSide1 ? next->FSource1 : next->FSource2;
            SCOPED_TRACE("given up: " + Row(next));
            EXPECT_FALSE(next->SideCanWin(held)) << "the held-back loser is offered as a winner";
            const QString side = held == wnSide1 ? next->Team1(false, false, false) : next->Team2(false, false, false);
            EXPECT_FALSE(side.startsWith(QStringLiteral("Bye"))) << side.toStdString();
            const QString refused = next->ResultRefusal(present, ssNormal, true);
            EXPECT_TRUE(refused.contains(QStringLiteral("Forward Loser")) &&
                        refused.contains(QStringLiteral("Select Entry")))
                << refused.toStdString();
            EXPECT_TRUE(refused.contains(match->MatchNrStr()) && !refused.contains(QStringLiteral("Decide first")))
                << "does not name the match whose loser is held back, or asks to decide a decided match: "
                << refused.toStdString();
            EXPECT_NE(next->ResultRefusal(held, ssWalkover, false), QString());
            if (!HoldsSomeone(presentRow)) {
                if (presentRow->WaitsForParticipant())
                    continue;
                // A bye faces the held-back loser: he is placed and goes on by it.
                played.HeldForGivingUp.remove(match);
                ASSERT_EQ(row->PlacementBlocker(lost->FEntry, row->FLink), nullptr) << Row(row);
                row->PlaceParticipant(lost->FEntry, row->FLink);
                continue;
            }
            EXPECT_TRUE(next->IsPlayable()) << "not on the lists";
            GiveResult(next, present, ssWalkover, false, played);
            played.GivenUp = true;
            played.GivenUpEntries.insert(lost->FEntry);
            EXPECT_FALSE(row->WaitsForParticipant()) << "still waits for the loser given up: " << Row(row);
            EXPECT_NE(row->PlacementBlocker(lost->FEntry, nullptr), nullptr)
                << "the loser given up can still be placed: " << Row(row);
        }
    }

    // A custom consolation is filled by hand: the referee puts each first-round loser on its next free line.
    void PlaceInCustomConsolation(const TMatch* m)
    {
        if (m->FDraw->FConsolation != ctCustom || m->FSource1->FSource1 || m->MatchDrawType() != mdtMain)
            return;
        const TEntry* loser = m->FWinner == wnSide1 ? m->FSource2->FEntry : m->FSource1->FEntry;
        std::vector<TMatch*> lines;
        for (TMatch* row : *m->FDraw->FMatches)
            if (row->IsConsolation() && !row->FSource1 && !HoldsSomeone(row))
                lines.push_back(row);
        std::sort(lines.begin(), lines.end(), [](const TMatch* a, const TMatch* b) { return a->FPlanning < b->FPlanning; });
        ASSERT_FALSE(lines.empty()) << "no free consolation line for a first-round loser";
        ASSERT_EQ(lines.front()->PlacementBlocker(const_cast<TEntry*>(loser), nullptr), nullptr);
        lines.front()->PlaceParticipant(const_cast<TEntry*>(loser), nullptr);
    }

    // A match of the draw under way that cannot take a result yet, because a side still waits for its
    // participant.
    void SampleRefusal(const TDraw* draw, TPlayed& played)
    {
        if (played.RefusalSampled)
            return;
        for (const TMatch* m : *draw->FMatches)
            if (m->IsMatch() && !m->Completed() && !AwaitsHeldBackLoser(*m->FSource1) &&
                !AwaitsHeldBackLoser(*m->FSource2) &&
                (m->FSource1->WaitsForParticipant() || m->FSource2->WaitsForParticipant())) {
                EXPECT_NE(m->ResultRefusal(wnSide1, ssNormal, true), QString()) << Row(m);
                EXPECT_NE(m->ResultRefusal(wnSide2, ssWalkover, false), QString()) << Row(m);
                played.RefusalSampled = true;
                return;
            }
    }

    // After each result no match of the draw is decided for a side that holds nobody; the first result
    // after which one is tells. (Whether a match waits for ever is known once the draw is played out: a
    // match between two rows that nobody will reach may wait for the matches those rows come from.)
    void ExpectSoundAfter(const TMatch* m, TPlayed& played)
    {
        if (played.Unsound)
            return;
        played.Unsound = !ExpectDecidedForSomeone(m->FDraw, "after the result of " + Row(m));
    }

    bool ExpectDecidedForSomeone(const TDraw* draw, const std::string& when)
    {
        const QString prefix = draw->FullDrawName() + QStringLiteral(", row ");
        QStringList nobody = DecidedForNobody(FTournament);
        nobody.removeIf([&prefix](const QString& row) { return !row.startsWith(prefix); });
        EXPECT_EQ(nobody, QStringList()) << when;
        return nobody.isEmpty();
    }

    // Before each result: the matches where a participant faces a row that holds nobody, and whether the
    // match would take the result that the row is a bye (the participant going on without a score). The
    // row's participant is known once the draw is played out: a row that then holds one was no bye.
    void OfferByes(const TDraw* draw, TPlayed& played)
    {
        for (const TMatch* m : *draw->FMatches) {
            if (!m->IsMatch() || m->Completed() || HoldsSomeone(m->FSource1) == HoldsSomeone(m->FSource2))
                continue;
            const int player = HoldsSomeone(m->FSource1) ? wnSide1 : wnSide2;
            if (!played.ByeTaken.contains(m) && m->ResultRefusal(player, ssNormal, false).isEmpty())
                played.ByeTaken.insert(m, {player == wnSide1 ? m->FSource2 : m->FSource1, Row(m)});
        }
    }

    // What the result entry does when the user says yes to forwarding after a result that ends a group or
    // decides a qualifying final: the places go on through the draw's links.
    static void ForwardPlaces(const TMatch* m)
    {
        TDraw* draw = m->FDraw;
        if (draw->FDrawType == dtQualifying && !m->FWinnerTo) {
            const int place = m->FPlanning % 1000;
            for (TLink* link : *draw->FLinks)
                if (link->FSourceRanking == place || link->FSourceRanking == -place)
                    link->AutoForward(false);
        } else if (draw->IsRoundRobin() && draw->Ready()) {
            for (TLink* link : *draw->FLinks)
                if (link->Linked())
                    link->AutoForward(false);
        }
    }

    // Every match of the event whose participants are known gets a result, round after round, until none is
    // left: first the groups or the qualifying draw, whose places then go on, and the draw where losers play
    // on as they reach it.
    TPlayed PlayOut(TEvent* event, TDraw* draw, int index)
    {
        TPlayed played;
        TPlayed before; // the results of the draws that lead to the draw under test
        int normal = 0;
        // Enough rounds for any draw here; a draw that needs more does not end.
        for (int round = 0; round < 64; ++round) {
            std::vector<TMatch*> ready;
            for (const TDraw* each : *event->FDraws) {
                const std::vector<TMatch*> matches = ReadyMatches(each);
                ready.insert(ready.end(), matches.begin(), matches.end());
            }
            if (ready.empty())
                break;
            // The walkover and the retirement go to matches whose loser plays on, where there are such.
            std::vector<const TMatch*> notPlayedOut;
            for (const TMatch* m : ready)
                if (m->FDraw == draw && LoserPlaysOn(m))
                    notPlayedOut.push_back(m);
            for (const TMatch* m : ready)
                if (m->FDraw == draw && !LoserPlaysOn(m))
                    notPlayedOut.push_back(m);
            if (!notPlayedOut.empty())
                ++played.Rounds;
            const TMatch* walkover = played.Walkover || notPlayedOut.empty() ? nullptr : notPlayedOut[0];
            const size_t retired = walkover ? 1 : 0;
            const TMatch* retirement =
                played.Retirement || notPlayedOut.size() <= retired ? nullptr : notPlayedOut[retired];
            // Another retirement, held back and given up, where a loser plays on against someone who may come.
            const TMatch* givingUp = nullptr;
            if (!played.GivenUp && played.HeldForGivingUp.isEmpty())
                for (size_t i = retired + (retirement ? 1 : 0); i < notPlayedOut.size() && !givingUp; ++i)
                    if (LoserPlaysOn(notPlayedOut[i]) && MayMeetSomeone(notPlayedOut[i]->FSource2->FLoserTo))
                        givingUp = notPlayedOut[i];

            for (TMatch* m : ready) {
                // A result given earlier in the round may have moved a participant away.
                if (m->Completed() || !m->FSource1->FEntry || !m->FSource2->FEntry)
                    continue;
                SCOPED_TRACE(Row(m));
                if (m->FDraw != draw) {
                    // Side 1 wins there, which gives each group distinct places.
                    GiveResult(m, wnSide1, ssNormal, false, before);
                    ForwardPlaces(m);
                    continue;
                }
                SampleRefusal(draw, played);
                OfferByes(draw, played);
                if (m == walkover) {
                    // Not played out: the loser is held back, and the referee sends it on.
                    GiveResult(m, wnSide1, ssWalkover, false, played);
                    played.Walkover = true;
                } else if (m == retirement) {
                    // Given up in the second set; the dialog's Forward Loser sends the loser on.
                    GiveResult(m, wnSide1, ssRetired, true, played);
                    played.Retirement = true;
                } else if (m == givingUp) {
                    // Given up in the second set, Forward Loser left unticked: the loser is held back, and
                    // he will not come.
                    GiveResult(m, wnSide1, ssRetired, false, played);
                    // A loser who would not play on (a double elimination's final won by the winners' side
                    // player) is not held back.
                    if (AwaitsHeldBackLoser(*m->FSource2->FLoserTo)) {
                        played.HeldForGivingUp.insert(m);
                        played.HeldBack = true;
                    } else
                        played.NotHeld.insert(m);
                } else {
                    // Side 1 mostly wins. A double elimination's final goes to the winners' side player in
                    // the first and third draw (the deciding match is then not played) and to the losers'
                    // side player in the second.
                    int winner = ++normal % 3 == 0 ? wnSide2 : wnSide1;
                    if (draw->FDrawType == dtDoubleElimination && m->FPlanning == 2001)
                        winner = index % 2 == 0 ? wnSide1 : wnSide2;
                    GiveResult(m, winner, ssNormal, false, played);
                }
                PlaceInCustomConsolation(m);
                RefereePlacesHeldBackLosers(draw, played);
                GiveUpHeldBackLosers(draw, played);
                if (HasFatalFailure())
                    return played;
                ExpectSoundAfter(m, played);
            }
        }
        return played;
    }

    // Checks 1 to 6 on a draw after its play-out.
    void ExpectEnded(TDraw* draw, const TPlayed& played, bool fullDraw, const TPlayOutCase& kind)
    {
        const std::vector<const TEntry*> participants = Participants(draw);
        // 1. Every match between two participants is decided.
        for (const TMatch* m : *draw->FMatches)
            if (m->IsMatch() && HoldsSomeone(m->FSource1) && HoldsSomeone(m->FSource2))
                EXPECT_TRUE(m->FWinner == wnSide1 || m->FWinner == wnSide2) << "undecided: " << Row(m);
        // 2. Nothing waits any more, and no match waits for a side that nobody can reach.
        for (const TMatch* m : *draw->FMatches)
            EXPECT_FALSE(m->WaitsForParticipant()) << "still waits: " << Row(m);
        QStringList stuck = WaitingForever(FTournament);
        stuck.removeIf([draw](const QString& row) { return !row.startsWith(draw->FullDrawName() + QStringLiteral(", row ")); });
        EXPECT_EQ(stuck, QStringList());
        // 6. No match would have let a participant go on by a bye while its opponent was still to come: a
        // row of the draw that was empty then and holds a participant now (a line filled by hand was a bye
        // until then).
        for (auto offer = played.ByeTaken.cbegin(); offer != played.ByeTaken.cend(); ++offer)
            EXPECT_FALSE(offer.value().Empty->FSource1 && offer.value().Empty->FEntry)
                << "would have taken a bye result for its participant while row " << offer.value().Empty->FPlanning
                << " was still to get " << offer.value().Empty->FEntry->Caption(false).toStdString() << ": "
                << offer.value().When;
        // 3. Places: the winner at least (in a qualifying draw each qualifier), and on a layout of fixed
        // places every participant.
        if (draw->FDrawType == dtQualifying) {
            for (const TMatch* m : *draw->FMatches)
                if (m->IsMatch() && !m->FWinnerTo && !m->IsConsolation())
                    EXPECT_NE(m->FEntry, nullptr) << "no qualifier: " << Row(m);
        } else {
            TEntryList winners;
            draw->WinnerByPos(&winners, 1);
            EXPECT_EQ(winners.Count(), 1) << "no winner placed";
        }
        draw->CalculateFinalPositions();
        const bool fixedPlaces = draw->FDrawType == dtCompass || draw->FDrawType == dtMatchplay ||
                                 draw->FDrawType == dtRankingSystem16_5 || draw->FDrawType == dtDoubleElimination;
        if (fixedPlaces)
            for (const TEntry* entry : participants)
                if (!played.GivenUpEntries.contains(entry))
                    EXPECT_NE(draw->DrawFinalPositionList->FindEntry(entry), nullptr)
                        << entry->Caption(false).toStdString() << " has no place";
        // 4. Nothing is left to play or on the lists of matches to play; a match the final made needless is
        // not listed at all.
        for (TMatch* m : *draw->FMatches) {
            if (!m->IsMatch())
                continue;
            EXPECT_FALSE(m->IsPlayable() && m->FWinner == wnNone) << "still playable: " << Row(m);
            EXPECT_LT(FTournament.ScheduledMatches->IndexOf(m), 0) << "still scheduled: " << Row(m);
            EXPECT_LT(FTournament.UnscheduledMatches->IndexOf(m), 0) << "still to schedule: " << Row(m);
            if (m->IsDecidedByFinal()) {
                EXPECT_LT(FTournament.FinishedMatches->IndexOf(m), 0) << "listed as played: " << Row(m);
                EXPECT_NE(m->ResultRefusal(wnSide2, ssNormal, true), QString()) << "takes a result: " << Row(m);
            }
        }
        // 5. Each participant played what its kind promises.
        // - A match that two participants reached was played: nobody went on past another without playing.
        for (const TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->FSource1->FEntry && m->FSource2->FEntry && !m->IsDecidedByFinal())
                EXPECT_TRUE(played.Results.contains(m)) << "decided without being played: " << Row(m);
        // - A loser sent on stands on the row that takes it: in a first-match consolation only a loser
        //   without a win played out behind it.
        for (const TMatch* m : played.Results) {
            const TMatch* lost = m->FWinner == wnSide1 ? m->FSource2 : m->FSource1;
            const TMatch* row = lost->FLoserTo;
            if (!row || !lost->FEntry ||
                (draw->FConsolation == ctFirstMatch && row->IsConsolation() && WonPlayedOut(lost)) ||
                played.GivenUpEntries.contains(lost->FEntry) || played.NotHeld.contains(m))
                continue;
            EXPECT_EQ(row->FEntry, lost->FEntry) << "the loser of " << Row(m) << " is not on " << Row(row);
        }
        // - A double elimination puts out everyone but the champion by a second loss; the champion has lost
        //   once at most.
        if (draw->FDrawType == dtDoubleElimination) {
            TEntryList champion;
            draw->WinnerByPos(&champion, 1);
            for (const TEntry* entry : participants) {
                // One loss puts out a loser given up.
                if (played.GivenUpEntries.contains(entry))
                    continue;
                const auto lost = played.Losses.find(entry);
                const int losses = lost == played.Losses.end() ? 0 : lost->second;
                if (champion.Count() == 1 && champion.GetEntry(0) == entry)
                    EXPECT_LE(losses, 1) << "the champion";
                else
                    EXPECT_EQ(losses, 2) << entry->Caption(false).toStdString();
            }
        }
        // - Without byes, the matches the kind promises each participant. A loser given up leaves a bye for the
        //   player who was to meet him next.
        if (fullDraw && !played.GivenUp)
            for (const TEntry* entry : participants) {
                const auto count = played.Matches.find(entry);
                EXPECT_GE(count == played.Matches.end() ? 0 : count->second, kind.FullDrawMatches)
                    << entry->Caption(false).toStdString();
            }
        EXPECT_TRUE(played.Walkover) << "no match for the walkover";
        EXPECT_TRUE(played.Retirement) << "no match for the retirement";
        if (played.HeldBack)
            EXPECT_TRUE(played.GivenUp) << "no held-back loser given up";
        // Where a round follows another, its matches wait for the earlier results.
        if (played.Rounds > 1)
            EXPECT_TRUE(played.RefusalSampled) << "no match waited for a side while the draw was under way";
    }

    // Whether the participant of the row won a match played out (or given up) on its way there.
    static bool WonPlayedOut(const TMatch* row)
    {
        for (const TMatch* x = row; x && x->FSource1 && x->FSource1->FLoserTo != x && x->FSource2->FLoserTo != x;) {
            const TMatch* from = x->FSource1->FEntry == x->FEntry ? x->FSource1 : x->FSource2;
            if (x->IsMatch() && x->FSource1->FEntry && x->FSource2->FEntry &&
                (x->FScoreStatus == ssNormal || x->FScoreStatus == ssRetired))
                return true;
            x = from;
        }
        return false;
    }

    // The rows of the file as memory holds them: result, participant and score of each.
    QStringList Rows() const
    {
        QStringList rows;
        for (const TMatch* m : *FTournament.Matches) {
            QString scores;
            for (int set = 1; set <= 5; ++set)
                scores += QStringLiteral(" %1-%2").arg(m->GetScores(set, 1)).arg(m->GetScores(set, 2));
            rows << QStringLiteral("%1 %2: winner %3 status %4 entry %5 link %6%7")
                        .arg(m->FDraw ? m->FDraw->FullDrawName() : QString())
                        .arg(m->FPlanning)
                        .arg(m->FWinner)
                        .arg(m->FScoreStatus)
                        .arg(m->FEntry ? m->FEntry->ID() : 0)
                        .arg(m->FLink ? m->FLink->ID() : 0)
                        .arg(scores);
        }
        rows.sort();
        return rows;
    }

    // The entries on the lines of the event's draws.
    static int EntriesDrawn(const TEvent* event)
    {
        int drawn = 0;
        for (const TDraw* draw : *event->FDraws)
            for (const TMatch* row : *draw->FMatches)
                if (!row->FSource1 && row->FEntry)
                    ++drawn;
        return drawn;
    }

    // Two byes meet in a row of the draw's first round.
    static bool ByesMeet(const TDraw* draw)
    {
        if (!draw)
            return false;
        for (const TMatch* m : *draw->FMatches)
            if (m->IsMatch() && !m->FSource1->FSource1 && !m->FSource2->FSource1 && !HoldsSomeone(m->FSource1) &&
                !HoldsSomeone(m->FSource2))
                return true;
        return false;
    }

    // The draw has no bye: every line of its main part holds a participant.
    static bool WithoutByes(const TDraw* draw)
    {
        for (const TMatch* row : *draw->FMatches)
            if (!row->FSource1 && !row->IsConsolation() && !row->FEntry)
                return false;
        return true;
    }

    void Run(const TPlayOutCase& kind)
    {
        OpenNew(kind);
        if (HasFatalFailure())
            return;
        std::vector<TEvent*> events;
        for (size_t i = 0; i < kind.Entries.size(); ++i) {
            const int entries = kind.Entries[i];
            const int mainEntries = i < kind.MainEntries.size() ? kind.MainEntries[i] : 0;
            TEvent* event = AddEvent(kind, entries, mainEntries);
            events.push_back(event);
            if (kind.Making == TMaking::JudoMakeDraws) {
                MakeJudoDraw(event, kind, 7 + uint64_t(entries));
            } else {
                AddDraw(event, kind);
                if (HasFatalFailure())
                    return;
                // The stage of the entries first; then the main draw's, whose lottery places its own entries
                // and the qualifiers.
                MakeDraw(event, event->FStages->ItemByStageType(kind.EntryStage), 7 + uint64_t(entries));
                if (!HasFatalFailure() && mainEntries > 0)
                    MakeDraw(event, event->FStages->ItemByStageType(stMainDraw), 11 + uint64_t(entries));
            }
            if (HasFatalFailure())
                return;
            if (Verbose())
                for (const TDraw* drawn : *event->FDraws)
                    for (const TMatch* m : *drawn->FMatches)
                        qInfo().noquote() << "drawn" << SoundnessMatch(m);
            ASSERT_EQ(EntriesDrawn(event), entries + mainEntries) << "the lottery left entries out";
            if (kind.ByesSideBySide)
                EXPECT_TRUE(ByesMeet(TestedDraw(event))) << "no row of two byes to test";
            for (const TDraw* drawn : *event->FDraws)
                ExpectDecidedForSomeone(drawn, "as drawn with " + std::to_string(entries) + " entries");
        }
        bool givenUp = false;
        for (size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1 entries").arg(kind.Entries[i]).toStdString());
            TDraw* draw = TestedDraw(events[i]);
            ASSERT_NE(draw, nullptr);
            const TPlayed played = PlayOut(events[i], draw, int(i));
            if (HasFatalFailure())
                return;
            if (Verbose())
                for (const TDraw* each : *events[i]->FDraws)
                    for (const TMatch* m : *each->FMatches)
                        qInfo().noquote() << "row" << SoundnessMatch(m);
            ExpectEnded(draw, played, WithoutByes(draw), kind);
            givenUp = givenUp || played.GivenUp;
        }
        // A loser plays on through the draw's rows (a custom consolation is filled by hand): one was given up.
        if (TestedDraw(events.front())->LosersPlayOn() && kind.Consolation != ctCustom)
            EXPECT_TRUE(givenUp) << "no held-back loser given up in any draw";
        // 2 and 6 over the whole file, besides after each result: no match waits for ever or went to a side
        // that holds nobody.
        EXPECT_EQ(WaitingForever(FTournament), QStringList());
        EXPECT_EQ(DecidedForNobody(FTournament), QStringList());
        // 7. The file holds what memory held.
        const QStringList inMemory = Rows();
        Window->CloseTournament();
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(Rows(), inMemory);
        EXPECT_EQ(WaitingForever(FTournament), QStringList()) << "as read again";
        EXPECT_EQ(DecidedForNobody(FTournament), QStringList()) << "as read again";
    }

    std::optional<ScopedEdition> FEdition;
    TDrawFormat* FJudoFormat = nullptr;
    QString FFile;
    std::vector<QByteArray> FNameTexts;
    std::vector<const char*> FNames;
    int FPlayers = 0;
};

TEST_P(PlayOutTest, EveryDrawEnds)
{
    Run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayOutTest, ::testing::ValuesIn(PlayOutCases),
                         [](const ::testing::TestParamInfo<TPlayOutCase>& info) {
                             return std::string(info.param.Name);
                         });

// A loser held back by a result not played out (a retirement, Forward Loser left unticked), in a compass of 16:
// the match he was to play stays on the lists and says how to place him. Placed late, with Forward Loser in the
// result or Select Entry on his row, he plays it; given up, his opponent wins it by walkover and he can no
// longer be placed. The draw then ends.
class HeldBackLoserTest : public PlayOutTest {
  protected:
    // The first-round matches whose losers meet, in pairs.
    static std::vector<std::pair<TMatch*, TMatch*>> LosersMeet(const std::vector<TMatch*>& first)
    {
        std::vector<std::pair<TMatch*, TMatch*>> pairs;
        for (size_t a = 0; a < first.size(); ++a)
            for (size_t b = a + 1; b < first.size(); ++b)
                if (first[a]->FSource1->FLoserTo && first[b]->FSource1->FLoserTo &&
                    first[a]->FSource1->FLoserTo->FWinnerTo == first[b]->FSource1->FLoserTo->FWinnerTo)
                    pairs.emplace_back(first[a], first[b]);
        return pairs;
    }

    // A new file whose one event is a compass of 16, added and drawn through the window; null on a failure.
    TDraw* DrawCompass16()
    {
        const TPlayOutCase kind{
            .Name = "Compass16", .Structure = dsCompass, .Sport = spTennis, .Size = 16, .Entries = {16}};
        OpenNew(kind);
        if (HasFatalFailure())
            return nullptr;
        FEvent = AddEvent(kind, 16, 0);
        AddDraw(FEvent, kind);
        if (HasFatalFailure())
            return nullptr;
        MakeDraw(FEvent, FEvent->FStages->ItemByStageType(stMainDraw), 5);
        return HasFatalFailure() ? nullptr : TestedDraw(FEvent);
    }

    TEvent* FEvent = nullptr;
};

TEST_F(HeldBackLoserTest, TheMatchHeWasToPlaySaysHowToPlaceHimAndEndsWhetherHeComesOrNot)
{
    TDraw* draw = DrawCompass16();
    ASSERT_NE(draw, nullptr);
    TPlayed played;
    const std::vector<std::pair<TMatch*, TMatch*>> pairs = LosersMeet(ReadyMatches(draw));
    ASSERT_GE(pairs.size(), 3u);
    // In each pair the first result is played out, the second given up in its second set and its loser (side
    // 2) held back.
    for (size_t i = 0; i < 3; ++i) {
        GiveResult(pairs[i].first, wnSide1, ssNormal, false, played);
        GiveResult(pairs[i].second, wnSide1, ssRetired, false, played);
    }
    enum TRoad { ForwardLoser, SelectEntry, GivenUp };
    for (const TRoad road : {ForwardLoser, SelectEntry, GivenUp}) {
        TMatch* retired = pairs[size_t(road)].second;
        SCOPED_TRACE(Row(retired));
        TMatch* row = retired->FSource2->FLoserTo;
        TEntry* loser = retired->FSource2->FEntry;
        TMatch* waiting = row->FWinnerTo;
        ASSERT_NE(waiting, nullptr);
        const int held = waiting->FSource1 == row ? wnSide1 : wnSide2;
        const int present = held == wnSide1 ? wnSide2 : wnSide1;
        const TEntry* opponent = (present == wnSide1 ? waiting->FSource1 : waiting->FSource2)->FEntry;
        ASSERT_NE(opponent, nullptr) << Row(waiting);
        ASSERT_EQ(row->FEntry, nullptr);
        EXPECT_TRUE(AwaitsHeldBackLoser(*row));

        // Listed, with the loser still to come on his side and no bye to win.
        EXPECT_TRUE(waiting->IsPlayable());
        EXPECT_FALSE(waiting->SideCanWin(held));
        EXPECT_TRUE(waiting->SideCanWin(present));
        const QString heldSide =
            held == wnSide1 ? waiting->Team1(false, false, false) : waiting->Team2(false, false, false);
        EXPECT_TRUE(heldSide.startsWith(QStringLiteral("Loser"))) << heldSide.toStdString();

        // A result refused names the match whose loser is held back and both ways to place him, and the walkover.
        const QString refused = waiting->ResultRefusal(present, ssNormal, true);
        EXPECT_TRUE(refused.startsWith(QStringLiteral("This match cannot take a result yet: the loser of ")))
            << refused.toStdString();
        for (const QString& part :
             {retired->MatchNrStr() + QStringLiteral(": "), retired->FSource1->FEntry->Caption(false),
              loser->Caption(false),
              QStringLiteral(
                  " was held back and is not on the row yet.\r\nTo place the loser, tick Forward Loser in the "
                  "result of that match, or use Select Entry on the empty row.\r\nIf the loser will not "
                  "come, give %1 the match by walkover.")
                  .arg(opponent->Caption(false))})
            EXPECT_TRUE(refused.contains(part)) << part.toStdString() << " not in " << refused.toStdString();
        EXPECT_FALSE(refused.contains(QStringLiteral("Decide first"))) << refused.toStdString();
        EXPECT_EQ(waiting->ResultRefusal(present, ssRetired, true), refused);
        EXPECT_EQ(waiting->ResultRefusal(held, ssWalkover, false), refused);
        EXPECT_EQ(waiting->ResultRefusal(present, ssWalkover, false), QString());

        // The match dialog from the draw sheet: the held-back side is not offered as a winner, a score for the
        // opponent is refused with that message, and the dialog stays open.
        Window->Views().ShowMatchInDraw(waiting);
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        ASSERT_TRUE(view && view->SelectedMatch() == waiting);
        view->Change();
        FPrompter->Messages.clear();
        bool stayedOpen = false;
        ASSERT_TRUE(WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("DrawMatchProperties")->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                QRadioButton* heldRadio = held == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2;
                QRadioButton* presentRadio = held == wnSide1 ? dialog->rbTeam2 : dialog->rbTeam1;
                EXPECT_FALSE(heldRadio->isEnabled());
                EXPECT_TRUE(presentRadio->isEnabled());
                if (road == GivenUp) {
                    // He will not come: the opponent's walkover goes in.
                    dialog->cbScoreStatus->setCurrentIndex(dialog->cbScoreStatus->findData(int(ssWalkover)));
                    presentRadio->click();
                } else {
                    for (int set = 1; set <= 2; ++set) {
                        dialog->ScoreEditBox1->Score.Set(set, present, 6);
                        dialog->ScoreEditBox1->Score.Set(set, held, 2);
                    }
                    presentRadio->click();
                }
                dialog->btnOK->click();
                stayedOpen = dialog->isVisible();
                if (stayedOpen)
                    dialog->reject();
            }));
        if (road == GivenUp) {
            EXPECT_FALSE(stayedOpen) << FPrompter->Messages.join('|').toStdString();
            EXPECT_EQ(waiting->FWinner, present);
            EXPECT_EQ(waiting->FScoreStatus, ssWalkover);
        } else {
            EXPECT_TRUE(stayedOpen) << "the score went in";
            EXPECT_EQ(FPrompter->Messages, QStringList{refused});
            EXPECT_EQ(waiting->FWinner, wnNone);
        }

        switch (road) {
        case ForwardLoser:
            // The result of the retirement again, Forward Loser ticked: the loser comes.
            EXPECT_EQ(retired->ResultChangeBlocker(wnSide1), nullptr);
            retired->FForwardLoser = true;
            retired->Save();
            retired->ProcessWinner();
            break;
        case SelectEntry:
            ASSERT_EQ(row->PlacementBlocker(), nullptr);
            ASSERT_EQ(row->PlacementBlocker(loser, nullptr), nullptr);
            row->PlaceParticipant(loser, nullptr);
            break;
        case GivenUp:
            EXPECT_FALSE(AwaitsHeldBackLoser(*row));
            EXPECT_FALSE(row->WaitsForParticipant());
            EXPECT_EQ(row->PlacementBlocker(loser, nullptr), waiting) << "the loser given up can still be placed";
            continue;
        }
        // Placed late, he plays the match.
        EXPECT_EQ(row->FEntry, loser);
        EXPECT_FALSE(AwaitsHeldBackLoser(*row));
        EXPECT_EQ(waiting->ResultRefusal(present, ssNormal, true), QString());
        EXPECT_EQ(waiting->ResultRefusal(held, ssNormal, true), QString());
    }
    // The rest is played: the draw ends.
    PlayOnSide1Wins(draw, 16, played);
    for (const TMatch* m : *draw->FMatches) {
        EXPECT_FALSE(m->WaitsForParticipant()) << "still waits: " << Row(m);
        EXPECT_FALSE(m->IsMatch() && m->IsPlayable() && m->FWinner == wnNone) << "still playable: " << Row(m);
    }
    EXPECT_EQ(WaitingForever(FTournament), QStringList());
    EXPECT_EQ(DecidedForNobody(FTournament), QStringList());
}

// The held-back loser of a quarter-final given up: the match he was to play goes to his opponent by the walkover
// the referee gives in the match dialog from Not Scheduled. The draw played out, every match the referee decided
// stands in Finished, in the window's list as in the tournament's, and in the lists the order of play and the
// prints take finished matches from; none that a bye decided does. The walkover, opened again from Finished, is
// kept by OK as it stands, and no other result goes in.
TEST_F(HeldBackLoserTest, AMatchGivenUpIsListedWithTheFinishedMatches)
{
    TDraw* draw = DrawCompass16();
    ASSERT_NE(draw, nullptr);
    TPlayed played;
    PlayOnSide1Wins(draw, 1, played);
    std::vector<TMatch*> quarterFinals;
    for (TMatch* m : ReadyMatches(draw))
        if (m->MatchDrawType() == mdtMain)
            quarterFinals.push_back(m);
    const std::vector<std::pair<TMatch*, TMatch*>> pairs = LosersMeet(quarterFinals);
    ASSERT_FALSE(pairs.empty());
    GiveResult(pairs[0].first, wnSide1, ssNormal, false, played);
    TMatch* retired = pairs[0].second;
    GiveResult(retired, wnSide1, ssRetired, false, played);
    TMatch* row = retired->FSource2->FLoserTo;
    TMatch* waiting = row->FWinnerTo;
    ASSERT_TRUE(AwaitsHeldBackLoser(*row));
    ASSERT_NE(waiting, nullptr);
    const int held = waiting->FSource1 == row ? wnSide1 : wnSide2;
    const int present = held == wnSide1 ? wnSide2 : wnSide1;

    TMatchesView& matches = Window->Views().MatchesView();
    // The referee's walkover from Not Scheduled; opened again from Finished, OK keeps it; another winner's score
    // is refused with what to do instead.
    enum TStep { GiveWalkover, KeepWalkover, ScoreInstead };
    for (const TStep step : {GiveWalkover, KeepWalkover, ScoreInstead}) {
        SCOPED_TRACE(int(step));
        matches.ShowMatch(waiting);
        ASSERT_EQ(matches.ActiveList(), step == GiveWalkover ? 1 : 2);
        ASSERT_EQ(matches.SelectedMatchOfActiveList(), waiting);
        FPrompter->Messages.clear();
        FPrompter->Types.clear();
        bool stayedOpen = false;
        ASSERT_TRUE(WithModalDialog(
            "frmMatchProperties", [&] { EXPECT_TRUE(Window->Action("MatchPropertiesLV")->Execute()); },
            [&](QDialog* d) {
                auto* dialog = static_cast<TfrmMatchProperties*>(d);
                QRadioButton* presentRadio = present == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2;
                EXPECT_FALSE((held == wnSide1 ? dialog->rbTeam1 : dialog->rbTeam2)->isEnabled());
                if (step == GiveWalkover) {
                    dialog->cbScoreStatus->setCurrentIndex(dialog->cbScoreStatus->findData(int(ssWalkover)));
                    presentRadio->click();
                } else if (step == ScoreInstead) {
                    dialog->cbScoreStatus->setCurrentIndex(dialog->cbScoreStatus->findData(int(ssNormal)));
                    for (int set = 1; set <= 2; ++set) {
                        dialog->ScoreEditBox1->Score.Set(set, present, 6);
                        dialog->ScoreEditBox1->Score.Set(set, held, 2);
                    }
                }
                dialog->btnOK->click();
                stayedOpen = dialog->isVisible();
                if (stayedOpen)
                    dialog->reject();
            }));
        EXPECT_EQ(stayedOpen, step == ScoreInstead) << FPrompter->Messages.join('|').toStdString();
        const bool refused = std::find(FPrompter->Types.begin(), FPrompter->Types.end(), TMsgDlgType::mtError) !=
                             FPrompter->Types.end();
        EXPECT_EQ(refused, step == ScoreInstead) << FPrompter->Messages.join('|').toStdString();
        if (step == ScoreInstead)
            EXPECT_TRUE(FPrompter->Messages.join('|').contains(QStringLiteral("clear this result first")))
                << FPrompter->Messages.join('|').toStdString();
        EXPECT_EQ(waiting->FWinner, present);
        EXPECT_EQ(waiting->FScoreStatus, ssWalkover);
        EXPECT_TRUE(HeldBackLoserGivenUp(*row));
        EXPECT_EQ(waiting->GetScore(), QStringLiteral("w.o."));
        if (step == GiveWalkover)
            PlayOnSide1Wins(draw, 16, played);
    }
    EXPECT_EQ(WaitingForever(FTournament), QStringList());
    EXPECT_EQ(DecidedForNobody(FTournament), QStringList());

    // The matches the referee decided: those between two participants, and the walkover.
    std::vector<TMatch*> decided;
    int byBye = 0;
    for (TMatch* m : *draw->FMatches) {
        if (!m->IsMatch() || m->FWinner == wnNone)
            continue;
        if ((HoldsSomeone(m->FSource1) && HoldsSomeone(m->FSource2)) || m->FScoreStatus != ssNormal)
            decided.push_back(m);
        else
            ++byBye;
    }
    // Sixteen play four rounds; the loser given up plays neither the match he lost by walkover nor the one that
    // loser would have played, which his opponent there wins by a bye.
    EXPECT_EQ(int(decided.size()), 31);
    EXPECT_EQ(byBye, 1);
    TMatchList unscheduled;
    FTournament.GetNotScheduleMatches(&unscheduled);
    TMatchList ofEvent;
    FTournament.GetMatchesPerEvent(FEvent, &ofEvent);
    for (TMatch* m : decided) {
        SCOPED_TRACE(Row(m));
        EXPECT_TRUE(FTournament.FinishedMatches->Contains(m));
        EXPECT_TRUE(FTournament.FilteredFinishedMatches->Contains(m));
        EXPECT_GE(matches.ListModel(2)->RowOf(m), 0) << "not in the window's Finished";
        EXPECT_TRUE(unscheduled.Contains(m)) << "not in the order of play's list of matches without a time";
        EXPECT_TRUE(ofEvent.Contains(m)) << "not in the event's matches";
        EXPECT_FALSE(CanNeverBePlayed(*m));
    }
    int finishedOfDraw = 0;
    for (const TMatch* m : *FTournament.FinishedMatches)
        finishedOfDraw += m->FDraw == draw ? 1 : 0;
    EXPECT_EQ(finishedOfDraw, int(decided.size())) << "a match a bye decided is listed as finished";
    EXPECT_EQ(matches.ListModel(2)->rowCount(), int(decided.size()));

    // The file read again lists the same.
    const int walkoverID = waiting->ID();
    Window->CloseTournament();
    Window->OpenFile(FFile, false);
    ASSERT_TRUE(FTournament.Active());
    TMatch* reread = FTournament.Matches->ItemByID(walkoverID);
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(FTournament.FinishedMatches->Contains(reread));
    EXPECT_EQ(reread->FScoreStatus, ssWalkover);
}

// The shared large tournament's Event 2 is a knock-out of 64 whose lines 51 to 64 are empty, its first round
// partly played, the rows between two byes left undecided as the file was written. In the federation's edition:
// no list to plan from offers a match that nobody can play; Forward Byes decides those rows, and the draw is
// played to its end.
class LargeFileByesTest : public PlayOutTest {};

TEST_F(LargeFileByesTest, EmptyLinesSideBySideEndInTheSharedLargeTournament)
{
    QString shared;
    QDir dir(build_paths::SourceDir());
    for (int up = 0; up < 4 && shared.isEmpty(); ++up) {
        if (QFile::exists(dir.filePath(QStringLiteral("shared/data/large-2000.zj"))))
            shared = dir.filePath(QStringLiteral("shared/data/large-2000.zj"));
        else if (!dir.cdUp())
            break;
    }
    if (shared.isEmpty())
        GTEST_SKIP() << "no shared/data/large-2000.zj above the sources";
    const QString copy = FDir.filePath(QStringLiteral("large.zj"));
    ASSERT_TRUE(QFile::copy(shared, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Window.reset();
    FEdition.emplace(6);
    Window = std::make_unique<TfrmMain>();
    Window->OpenFile(copy, false);
    ASSERT_TRUE(FTournament.Active());
    TEvent* event = nullptr;
    for (TEvent* each : *FTournament.Events)
        if (each->FName == QStringLiteral("Event 2"))
            event = each;
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->FDraws->Count(), 1);
    TDraw* draw = event->FDraws->GetDraw(0);

    // As read: the matches nobody can play are known as such, and every other match has two sides that may
    // still get a participant.
    int neverPlayed = 0;
    for (const TMatch* m : *draw->FMatches) {
        if (!m->IsMatch() || m->Completed())
            continue;
        if (CanNeverBePlayed(*m)) {
            ++neverPlayed;
            continue;
        }
        for (const TMatch* side : {m->FSource1, m->FSource2})
            EXPECT_TRUE(HoldsSomeone(side) || side->WaitsForParticipant()) << "listed, never played: " << Row(m);
    }
    EXPECT_GE(neverPlayed, 7) << "the rows between the empty lines";

    // Forward Byes decides the rows between two byes, and the players facing them go on.
    const auto decided = [draw] {
        return std::count_if(draw->FMatches->begin(), draw->FMatches->end(),
                             [](const TMatch* m) { return m->FWinner != wnNone; });
    };
    const auto before = decided();
    draw->ForwardByes();
    EXPECT_GT(decided(), before);
    EXPECT_EQ(WaitingForever(FTournament).filter(draw->FullDrawName()), QStringList());

    TPlayed played;
    PlayOnSide1Wins(draw, 8, played);
    TEntryList winners;
    draw->WinnerByPos(&winners, 1);
    EXPECT_EQ(winners.Count(), 1) << "no winner placed";
    for (const TMatch* m : *draw->FMatches)
        EXPECT_FALSE(m->IsMatch() && m->IsPlayable() && m->FWinner == wnNone) << "still playable: " << Row(m);
    EXPECT_EQ(WaitingForever(FTournament).filter(draw->FullDrawName()), QStringList());
    EXPECT_EQ(DecidedForNobody(FTournament).filter(draw->FullDrawName()), QStringList());
}

} // namespace play_out
