/*
 * Leads the user through making the draw of one stage: confirm, reserve places for Q/LL, check the
 * seeds, run the lottery and save it. SetStage has to come before the first Next, as it sets the
 * flags that choose the path: HasSeeding decides whether seeds are computed, HasModifiedSeeding
 * whether the seeds page is shown. The lottery is held by FDrawMaker; MakeLottery runs it,
 * FillLotteryList shows it and SaveDraw puts its places on the match rows. The edition number
 * steers the texts, the ranking column and the separation rules. RunQVFSimulation uses the same
 * steps but leaves out SaveDraw.
 */
#include "federation/ui/MakeDrawQVF.h"

#include "controls/FlagPictures.h"
#include "database/DatamodSettings.h"
#include "draws/DrawMakerEngine.h"
#include "draws/QualifierLinks.h"
#include "draws/ui/EntryRowDelegate.h"
#include "draws/ui/LotteryPrompts.h"
#include "draws/ui/LotteryResultList.h"
#include "draws/ui/LotteryWizardParts.h"
#include "federation/QVFDrawSeeding.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/NumberTexts.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/InputBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

using namespace lottery_wizard;

namespace {

constexpr int LogCategoryDraw = 4;
constexpr int LogActionMakeDraw = 4;
constexpr int SeparationNone = 0;
constexpr int SeparationCountry = 4;
constexpr int OptimizationOptimal = 2;

// The columns of the seeds page.
enum { colNumber, colName, colSeed, colNationality, colRanking };

bool In(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

QString RegulationsText(const QString& regulations)
{
    return QStringLiteral("You are now ready to make the draw.\r\n\r\nThe draw will be made in accordance with the ") +
           regulations + QStringLiteral(".\r\n\r\nClick \u201cNext\u201d below to make the draw.");
}

// Only the first occurrence goes, with its nine characters. The spaces around it stay, and a name
// without it comes back unchanged.
QString FirstMainDrawRemoved(QString name)
{
    const int at = name.indexOf(QStringLiteral("Main Draw"));
    if (at >= 0)
        name.remove(at, 9);
    return name;
}

// The ranking column of the seeds page for one player: the value the edition seeds by, empty for none.
QString RankingText(int edition, const TPlayer* player, const TEvent* event)
{
    if (!player)
        return QString();
    // Values from 1 to 999998 are shown; 0, negative values and 999999 or more count as no ranking
    // and leave the cell empty.
    const auto rank = [](int value) { return value > 0 && value < 999999 ? QString::number(value) : QString(); };
    const bool doubles = event && event->IsDoubles();
    switch (edition) {
    case 1: {
        // A professional ranking as it is, a federation ranking marked with "*" (as the draw sheets show them).
        const int pro = doubles ? player->FProRanking2 : player->FProRanking1;
        const int federation = doubles ? player->FRanking2 : player->FRanking1;
        // The professional ranking wins whenever there is one: 80 and 45 give "80", 0 and 45 give
        // "*45", and 0 and 0 give an empty text.
        if (pro > 0)
            return QString::number(pro);
        return federation > 0 ? QLatin1Char('*') + QString::number(federation) : QString();
    }
    case 2:
        return rank(player->VirtualSeedRanking(event));
    case 5:
    case 8:
        return rank(player->EventRanking(event));
    case 7:
        return rank(player->Rank(event));
    case 6: {
        const double points = doubles ? player->SeniorSeedPointsDoubles(event) : player->SeniorSeedPoints(event);
        return points != 0 ? PointsToText(points) : QString();
    }
    default:
        return QString();
    }
}

} // namespace

// Builds the five pages before any stage is known. The methods that fill them return at once while
// Stage is null. ShowPage hands its page constants on to SetPage, so the order of the AddPage
// calls has to agree with them.
TfrmMakeDrawQVF::TfrmMakeDrawQVF(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Draw Wizard"), HelpEvent, QLatin1String(EventWizardPicture)),
      FDrawMaker(std::make_unique<TDrawMaker>())
{
    setObjectName(QStringLiteral("frmMakeDrawQVF"));
    // The program's random source is seeded once at start; seeding it again here would undo the fixed seed
    // of a test.
    const int edition = Edition();

    // Page 0: the draw.
    QWidget* start = AddPage(QStringLiteral("TabStart"), HelpEvent);
    auto* startLayout = static_cast<QVBoxLayout*>(start->layout());
    lblDrawInfo = new QLabel(start);
    lblDrawInfo->setObjectName(QStringLiteral("lblDrawInfo"));
    QFont bold = lblDrawInfo->font();
    bold.setBold(true);
    lblDrawInfo->setFont(bold);
    lblDrawInfo2 = new QLabel(start);
    lblDrawInfo2->setObjectName(QStringLiteral("lblDrawInfo2"));
    lblDrawInfo2->setWordWrap(true);
    lblDrawInfo2->setVisible(false);
    mmoDraw = new QPlainTextEdit(start);
    mmoDraw->setObjectName(QStringLiteral("mmoDraw"));
    mmoDraw->setReadOnly(true);
    mmoDraw->setPlainText(QStringLiteral("You are now ready to make the draw.\n\nThe draw will be made in accordance "
                                         "with the QVF Talvery Tour Juniors \nRegulations.\n\nClick \u201cNext\u201d "
                                         "below to make the draw. "));
    startLayout->addWidget(lblDrawInfo);
    startLayout->addWidget(mmoDraw, 1);
    startLayout->addWidget(lblDrawInfo2);

    // Page 1: the numbers.
    QWidget* numbers = AddPage(QStringLiteral("TabNumEntries"), HelpEntries);
    auto* numbersLayout = static_cast<QVBoxLayout*>(numbers->layout());
    mmoQLL = new QPlainTextEdit(numbers);
    mmoQLL->setObjectName(QStringLiteral("mmoQLL"));
    mmoQLL->setReadOnly(true);
    mmoQLL->setPlainText(
        QStringLiteral("Please review the numbers below.\n\nIf Qualifiers and Lucky Losers have not yet been decided "
                       "and copied to the Main \nDraw Roster, you must indicate in the list below the number of "
                       "Q/LL positions to \nreserve in the draw."));
    numbersLayout->addWidget(mmoQLL, 1);
    auto* grid = new QGridLayout;
    const auto value = [numbers](const char* name) {
        auto* label = new QLabel(numbers);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    edtQLL = new QSpinBox(numbers);
    edtQLL->setObjectName(QStringLiteral("edtQLL"));
    // No place can be reserved until UpdateByeInfo has worked out how many are free.
    edtQLL->setRange(0, 0);
    lblDrawSize = value("lblDrawSize");
    lblEntries = value("lblEntries");
    lblByes = value("lblByes");
    grid->addWidget(new QLabel(QStringLiteral("Number of Q/LL:"), numbers), 0, 0);
    grid->addWidget(edtQLL, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("DrawSize:"), numbers), 1, 0);
    grid->addWidget(lblDrawSize, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Entries:"), numbers), 2, 0);
    grid->addWidget(lblEntries, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Byes:"), numbers), 3, 0);
    grid->addWidget(lblByes, 3, 1);
    grid->setColumnStretch(2, 1);
    numbersLayout->addLayout(grid);

    // Page 2: the seeds.
    QWidget* seeds = AddPage(QStringLiteral("tabSeed"), HelpEntries);
    lvEntries = new QTreeWidget(seeds);
    lvEntries->setObjectName(QStringLiteral("lvEntries"));
    // The last heading follows RankingText, which gives seed points in edition 6.
    lvEntries->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Seed"),
                                QStringLiteral("Nationality"),
                                edition == 6 ? QStringLiteral("Points") : QStringLiteral("Ranking")});
    lvEntries->setRootIsDecorated(false);
    lvEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    lvEntries->header()->resizeSection(colNumber, 30);
    lvEntries->header()->resizeSection(colName, 220);
    FEntryDelegate = new TEntryRowDelegate(lvEntries);
    FEntryDelegate->SetSortColumn(colSeed);
    lvEntries->setItemDelegate(FEntryDelegate);
    static_cast<QVBoxLayout*>(seeds->layout())->addWidget(lvEntries, 1);

    // Page 3: the lottery.
    QWidget* lottery = AddPage(QStringLiteral("TabDraw"), HelpLottery);
    auto* lotteryLayout = static_cast<QVBoxLayout*>(lottery->layout());
    lvLottery = new TLotteryResultList(lottery);
    lvLottery->setObjectName(QStringLiteral("lvLottery"));
    lvLottery->setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Seed"), QStringLiteral("Players"), QStringLiteral("Separation")});
    lvLottery->SetShowTopX(false);
    // The stage is not known yet, so the list gets a function to ask for the caption instead of a
    // fixed text.
    lvLottery->SetDrawCaption([this](const TDraw* draw) { return draw ? DrawName(draw->FName) : QString(); });
    lotteryLayout->addWidget(lvLottery, 1);
    auto* lotteryRow = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Re-make Draw"), lottery);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    chkShowTopX = new QCheckBox(QStringLiteral("Show Top X"), lottery);
    chkShowTopX->setObjectName(QStringLiteral("chkShowTopX"));
    chkShowTopX->setVisible(false);
    lotteryRow->addWidget(Button2);
    lotteryRow->addWidget(chkShowTopX);
    lotteryRow->addStretch();
    lotteryLayout->addLayout(lotteryRow);

    // Page 4: saving.
    QWidget* save = AddPage(QStringLiteral("TabSave"), HelpSaving);
    ProgressBar1 = new QProgressBar(save);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    auto* saveLayout = static_cast<QVBoxLayout*>(save->layout());
    saveLayout->addWidget(ProgressBar1);
    saveLayout->addStretch();

    setFixedSize(640, 460);
    // In these editions the re-make button is hidden; keyPressEvent can show it again, together
    // with the Top X box.
    if (In(edition, {1, 5, 6, 7}))
        Button2->setVisible(false);

    connect(edtQLL, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdateByeInfo(); });
    connect(lvEntries, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ChangeSeed(item); });
    connect(chkShowTopX, &QCheckBox::toggled, this, [this] { FillLotteryList(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ShowPage(pgStart);
}

// Defined here, where TDrawMaker is a complete type, as the unique_ptr has to delete it.
TfrmMakeDrawQVF::~TfrmMakeDrawQVF() = default;

QString TfrmMakeDrawQVF::DrawName(const QString& name) const
{
    // A consolation draw of its own shows its own name; only consolation rows inside a draw take the word.
    if (!ConsolationInsideDraw())
        return name;
    // No space goes before the word, because the removal leaves the one in front of "Main Draw":
    // "Boys Main Draw" becomes "Boys Main DrawConsolation" and then "Boys Consolation".
    const QString consolation = name + QStringLiteral("Consolation");
    return In(Edition(), {1, 2, 5, 6, 7}) ? FirstMainDrawRemoved(consolation) : consolation;
}

// Tells a consolation stage whose rows sit inside a draw from one that has a draw of its own. Only
// the first draw is looked at, and one consolation row in it is enough; a stage without draws
// answers false. MakeLottery and SaveDraw both ask here, so that the lottery and the saving agree
// on which rows are meant.
bool TfrmMakeDrawQVF::ConsolationInsideDraw() const
{
    if (!Consolation || !Stage || Stage->FDrawList->Count() == 0)
        return false;
    const TDraw* first = Stage->FDrawList->GetDraw(0);
    return std::any_of(first->FMatches->begin(), first->FMatches->end(),
                       [](const TMatch* row) { return row->IsConsolation(); });
}

// Takes the stage for the wizard and its draw maker and derives the path and texts from the stage
// type, the edition and the event's maximum age. A null stage changes nothing.
void TfrmMakeDrawQVF::SetStage(TStage* stage)
{
    if (!stage)
        return;
    const int edition = Edition();
    Stage = stage;
    FDrawMaker->Stage = stage;
    Event = stage->FEvent;
    MainDraw = stage->FStageType == stMainDraw;
    Qualifying = stage->FStageType == stQualifying;
    Consolation = stage->FStageType == stConsolation;
    // These are the defaults that the edition cases below change. An edition without a case keeps
    // both: its seeds are computed, and Next goes from the numbers straight to the lottery.
    HasSeeding = true;
    HasModifiedSeeding = false;

    QString name;
    const TDraw* first = stage->FDrawList->Count() > 0 ? stage->FDrawList->GetDraw(0) : nullptr;
    if (Consolation) {
        name = (Event ? Event->FName : QString()) + QStringLiteral(" Consolation");
        if (In(edition, {1, 2, 5, 6, 7}))
            name = FirstMainDrawRemoved(name);
    } else if (first && first->FDrawType == dtRoundRobin)
        name = QStringLiteral("draw");
    else
        name = stage->FName;
    lblDrawInfo->setText(QStringLiteral("You will now make the ") + name);

    const int maxAge = Event ? Event->FMaxAge : 0;
    switch (edition) {
    case 5: {
        // At a maximum age of 12 or less no seeds are computed, and that includes the 0 used when
        // there is no event: 12 gives false, 14 gives true.
        HasSeeding = maxAge > 12;
        int category = 0;
        // Only these ages have a category setting, and 3 is handed over as its default. Categories
        // 1 and 4 open the seeds page; 3, and the 0 that other ages keep, skip it. So with maximum
        // age 14 and "Category14" set to 4 the referee can change seeds.
        if (In(maxAge, {12, 14, 16}))
            category = ReadSettingInteger(QStringLiteral("Category%1").arg(maxAge), 3);
        HasModifiedSeeding = category == 1 || category == 4;
        if (Consolation)
            mmoDraw->setPlainText(QStringLiteral("The draw will be made according to the Tennis Vendra Regulations. "
                                                 "\r\nWherever possible players (teams) from the same nation will not "
                                                 "meet in the first round."));
        else if (maxAge == 12)
            mmoDraw->setPlainText(QStringLiteral(
                "The draw will be made according to the Tennis Vendra Regulations. \r\nPlayers/teams will NOT be "
                "seeded. Wherever possible players (teams) from the same nation will not meet in the  first round. "
                "(For Doubles the separation applies to teams consisting of two players of the same nationality)."));
        else if (maxAge == 14 || maxAge == 16)
            mmoDraw->setPlainText(QStringLiteral("The draw, including seeding, will be made according to the Tennis "
                                                 "Vendra Regulations and if possible separating players from the same "
                                                 "nation."));
        if (HasModifiedSeeding) {
            lblDrawInfo2->setText(QStringLiteral(
                "The Referee will have the option of modifying the seed numbers before making the draw, in order to "
                "accommodate non-Vendran players of high standard without sufficient Vendran ranking to for seeding. "
                "To make such change: Double-click the line of the player and modify. The seed position for the "
                "player previously in this position is removed, and this player may subsequently have to be given "
                "another seed position. \r\n\r\nSee the Tennis Vendra Junior Tour Regulations for details."));
            lblDrawInfo2->setVisible(true);
        }
        break;
    }
    case 1:
        mmoDraw->setPlainText(RegulationsText(QStringLiteral("QVF Talvery Tour regulations")));
        break;
    case 6:
        HasModifiedSeeding = true;
        mmoDraw->setPlainText(RegulationsText(QStringLiteral("QVF Seniors regulations")));
        break;
    case 7:
        HasModifiedSeeding = true;
        mmoDraw->setPlainText(RegulationsText(QStringLiteral("QVF Wheelchair regulations")));
        break;
    case 8:
        HasModifiedSeeding = true;
        mmoDraw->setPlainText(RegulationsText(QStringLiteral("QVF Beach regulations")));
        break;
    // Other editions keep the text the constructor put in.
    default:
        break;
    }
}

// Switches to a page and refreshes what it shows: the numbers and the seeds are read from the
// stage again each time their page opens, also on the way back. An unknown page number returns
// before the buttons are touched.
void TfrmMakeDrawQVF::ShowPage(int page)
{
    switch (page) {
    case pgStart:
        SetPage(page, QStringLiteral("Draw"), QStringLiteral("Please click next to continue"));
        break;
    case pgNumEntries:
        SetPage(page, QStringLiteral("Make the Draw"), QString());
        UpdateByeInfo();
        break;
    case pgSeeds:
        SetPage(page, QStringLiteral("Seeds"),
                Edition() == 6 ? QStringLiteral("For exempt seeds (not more than allowed by rules!), Double-click the "
                                                "relevant player/team and key in seed #.")
                               : QStringLiteral("Please check the seeds"));
        FillEntryList();
        break;
    case pgLottery:
        SetPage(page, QStringLiteral("Result"),
                QStringLiteral("Please verify the result. Press finish to accept and save the changes."));
        btnNext->setText(QStringLiteral("Finish"));
        break;
    case pgSave:
        SetPage(page, QStringLiteral("Saving"), QStringLiteral("Please wait while your draw is saved."));
        break;
    default:
        return;
    }
    // While the draw is saved all three buttons are off, because SaveDraw processes events between
    // rows and a click could otherwise start another step in the middle of it.
    btnBack->setEnabled(page != pgStart && page != pgSave);
    btnNext->setEnabled(page != pgSave);
    btnCancel->setEnabled(page != pgSave);
    // Lets the new page appear before the caller goes on with a lottery or a save, which run on
    // this same thread.
    QApplication::processEvents();
}

// Works out the places, entries and byes, and limits the number of Q/LL to the places still free.
// It runs when the numbers page opens and whenever the user changes the number.
void TfrmMakeDrawQVF::UpdateByeInfo()
{
    if (!Stage)
        return;
    int total = 0;
    // A draw's own maximum of entries counts when it is set, else its size. A draw of size 32 with
    // a maximum of 28 adds 28; with a maximum of 0 it adds 32.
    for (const TDraw* draw : *Stage->FDrawList)
        total += draw->FMaxEntries > 0 ? draw->FMaxEntries : draw->FDrawSize;
    const int entries = Stage->FStageEntryList->Count();
    const int maximum = std::max(0, total - entries);
    {
        // Lowering the maximum can change the value, and valueChanged is connected to this method.
        // Without the blocker it would be entered again before the labels are set.
        const QSignalBlocker quiet(edtQLL);
        edtQLL->setMaximum(maximum);
        if (Qualifying || Consolation || maximum == 0)
            edtQLL->setValue(0);
    }
    // Only a main draw with free places reserves any. For qualifying, consolation or a full draw
    // the number was set to 0 above, and the field is turned off here.
    const bool reserve = MainDraw && !Consolation && maximum > 0;
    edtQLL->setEnabled(reserve);
    mmoQLL->setEnabled(reserve);
    mmoQLL->setVisible(reserve);
    lblDrawSize->setText(QString::number(total));
    lblEntries->setText(QString::number(entries));
    // With 32 places, 24 entries and 3 Q/LL this shows 5 byes.
    lblByes->setText(QString::number(total - entries - edtQLL->value()));
}

// Concerns only edition 8 and events that answer to QVFBeachEvent; all others pass. One player
// without a completed membership is enough to keep the wizard on its first page, and the box names
// every such player of the stage.
bool TfrmMakeDrawQVF::CheckBeachMembership()
{
    if (Edition() != 8 || !Event || !Event->QVFBeachEvent() || !Stage)
        return true;
    QString list;
    for (const TStageEntry* stageEntry : *Stage->FStageEntryList) {
        const TEntry* entry = stageEntry->FEntry;
        if (!entry)
            continue;
        // Either player can be null, as in an entry without a partner, and is then passed over.
        for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2})
            // Bit 128 marks a federation ID unlocked by hand.
            if (player && !player->FMemberShipCompleted && (player->FQVFFlagsHandled & 128) == 0)
                list += player->FormatName() + QLatin1Char('\r');
    }
    if (list.isEmpty())
        return true;
    ShowError(QStringLiteral("These following player(s) do not have an QVFID and must not be included in the "
                             "draw:\r\n") +
              list);
    return false;
}

// Decides whether the wizard may leave its first page. Yes to the warning clears nothing yet: the
// old results stay until SaveDraw, so the user can still cancel the wizard later.
bool TfrmMakeDrawQVF::NextFromStart()
{
    if (!Stage)
        return false;
    QString names;
    for (const TDraw* draw : *Stage->FDrawList)
        if (draw->HasEntries())
            names += QStringLiteral("- ") + draw->FName + QStringLiteral("\r\n");
    // A simulation has nobody to answer the question, and a consolation stage goes on without it.
    if (!names.isEmpty() && !Consolation && !Simulation) {
        const QString text = QStringLiteral("The following draw(s) are not empty:") + QStringLiteral("\r\n") + names +
                             QStringLiteral("\r\n") +
                             QStringLiteral("Click yes to continue and clear the existing draw. Click no to cancel.");
        if (MessageDlg(text, TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
            return false;
    }
    return CheckBeachMembership();
}

void TfrmMakeDrawQVF::btnNextClick()
{
    switch (ActivePage()) {
    case pgStart:
        if (NextFromStart())
            ShowPage(pgNumEntries);
        break;
    case pgNumEntries:
        // The seeds are computed anew at each Next from this page, since the calculation takes the
        // number of Q/LL, which may have changed after a step back.
        if (HasSeeding)
            CalculateSeeds(Stage && Stage->FStageType == stQualifying);
        if (HasModifiedSeeding)
            ShowPage(pgSeeds);
        else {
            // The page comes first, so the user sees it while the lottery runs. A lottery already
            // in the list is kept; only an empty list starts a new one.
            ShowPage(pgLottery);
            if (lvLottery->topLevelItemCount() == 0)
                MakeLottery();
        }
        break;
    case pgSeeds:
        ShowPage(pgLottery);
        if (lvLottery->topLevelItemCount() == 0)
            MakeLottery();
        break;
    case pgLottery:
        // A lottery that left its entries out is no made draw: the draw stays as it was.
        if (const QString refusal = FDrawMaker->SaveRefusal(); !refusal.isEmpty()) {
            MessageDlg(refusal, TMsgDlgType::mtWarning, mbOK);
            break;
        }
        if (MessageDlg(QStringLiteral("You will now save the draw.\r\nAre you sure you want to continue?"),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
            // The saving page has to come before SaveDraw, as showing it turns the buttons off.
            ShowPage(pgSave);
            SaveDraw();
            accept();
        }
        break;
    default:
        break;
    }
}

void TfrmMakeDrawQVF::btnBackClick()
{
    switch (ActivePage()) {
    case pgNumEntries:
        ShowPage(pgStart);
        break;
    case pgSeeds:
        ShowPage(pgNumEntries);
        break;
    case pgLottery:
        // The user stays on the result when this answers false. Going back needs an emptied list,
        // because btnNextClick makes a new lottery only when the list has no rows.
        if (!lottery_wizard::ClearLotteryToGoBack(lvLottery))
            return;
        // Mirrors the way forward: the seeds page is visited only where btnNextClick shows it.
        ShowPage(HasModifiedSeeding ? pgSeeds : pgNumEntries);
        break;
    case pgSave:
        ShowPage(pgLottery);
        break;
    default:
        break;
    }
}

void TfrmMakeDrawQVF::Button2Click()
{
    if (lottery_wizard::ConfirmRemakeDraw())
        MakeLottery();
}

// Keeps the number of seeds in NumSeeds, which ChangeSeed later uses to check the referee's input.
// Where HasSeeding is false btnNextClick does not come here, and NumSeeds stays as it was.
void TfrmMakeDrawQVF::CalculateSeeds(bool qualifying)
{
    if (Stage)
        NumSeeds = qvf_seeding::CalculateSeeds(*Stage, qualifying, edtQLL->value(), Edition());
}

// The stage entries in the order the page shows them, read back from the pointers FillEntryList
// stored in the items.
std::vector<TStageEntry*> TfrmMakeDrawQVF::SeedRows() const
{
    std::vector<TStageEntry*> rows;
    for (int i = 0; i < lvEntries->topLevelItemCount(); ++i)
        rows.push_back(ItemObject<TStageEntry>(lvEntries->topLevelItem(i)));
    return rows;
}

// Rebuilds the seeds page from the stage, so it has to run after each change of a seed. The old
// items are deleted, and pointers to them are no longer valid.
void TfrmMakeDrawQVF::FillEntryList()
{
    lvEntries->clear();
    if (!Stage)
        return;
    const int edition = Edition();
    const bool doubles = Event && Event->IsDoubles();
    std::vector<TStageEntry*> rows;
    // Rows without an entry, and doubles entries without a second player, are left out. The loop
    // below relies on this when it uses the entry unchecked.
    for (TStageEntry* stageEntry : *Stage->FStageEntryList)
        if (stageEntry->FEntry && (!doubles || stageEntry->FEntry->FPlayer2))
            rows.push_back(stageEntry);
    qvf_seeding::SortSeedsPage(rows, edition, Consolation);
    FEntryDelegate->SetRowHeight(TEntryRowDelegate::RowHeightFor(Event));
    int number = 0;
    for (TStageEntry* stageEntry : rows) {
        const TEntry* entry = stageEntry->FEntry;
        QString countries, ranking;
        QStringList codes, rankings;
        for (const TPlayer* player : {entry->FPlayer1, entry->FPlayer2}) {
            // In singles a second player is ignored even if the entry has one.
            if (!player || (player == entry->FPlayer2 && !doubles))
                continue;
            // A player without a country adds an empty code, so that in doubles the partner's code
            // stays on the second line, level with the ranking.
            codes << (player->FCountry ? player->FCountry->FCode : QString());
            rankings << RankingText(edition, player, Event);
        }
        auto* item = new QTreeWidgetItem(lvEntries, {QString::number(++number), TEntryRowDelegate::NameText(entry),
                                                     stageEntry->Seed(), codes.join(QLatin1Char('\n')),
                                                     rankings.join(QLatin1Char('\n'))});
        item->setTextAlignment(colNumber, Qt::AlignRight | Qt::AlignVCenter);
        // The cell has room for one flag, that of the first player; without a code there is none.
        if (!codes.isEmpty() && !codes.first().isEmpty())
            item->setIcon(colNationality, QIcon(FlagBadgePicture(codes.first(), 16, 11)));
        item->setData(0, Qt::UserRole, ObjectData(stageEntry));
    }
}

// Asks for a new seed for the double-clicked row and applies it to the shown rows. A cancelled box
// or an input that ReadSeed refuses changes nothing.
void TfrmMakeDrawQVF::ChangeSeed(QTreeWidgetItem* item)
{
    const int edition = Edition();
    if (!item || !In(edition, {1, 5, 6, 7, 8}))
        return;
    TStageEntry* selected = ItemObject<TStageEntry>(item);
    if (!selected)
        return;
    const std::vector<TStageEntry*> rows = SeedRows();
    int others = 0;
    // Counts the seeded rows other than the selected one. With seeds 1, 2 and 3 given out,
    // selecting the row of seed 3 makes 2, and selecting an unseeded row makes 3.
    for (const TStageEntry* row : rows)
        others += row->FSeed1 != 0 && row != selected;
    // The last row's seed is offered, as the seed a referee most often moves.
    QString text = rows.empty() ? QString() : rows.back()->Seed();
    if (!InputBoxService().InputQuery(this, QStringLiteral("Please enter the seed value"), QStringLiteral("Seed:"),
                                      text))
        return;
    const qvf_seeding::TSeedInput input = qvf_seeding::ReadSeed(text, NumSeeds, others);
    if (!input.Valid()) {
        ShowError(input.Error);
        return;
    }
    qvf_seeding::ChangeSeed(rows, selected, input.Seed, NumSeeds);
    // The refill sorts the rows by their new seeds and deletes the clicked item, which must not be
    // used after this.
    FillEntryList();
}

// Sets up the draw maker for the edition, runs it, logs the run and shows the result. Each call
// draws afresh from the current stage and number of Q/LL; nothing is saved to the match rows here.
void TfrmMakeDrawQVF::MakeLottery()
{
    if (!Stage || !Event)
        return;
    const int edition = Edition();
    TDrawMaker& maker = *FDrawMaker;
    maker.Stage = Stage;
    // The maker is kept between lotteries, so the links of the previous one have to go before new
    // ones are taken.
    maker.LinkList->Clear();
    const int reserved = edtQLL->value();
    // Links are taken only for a main draw whose event has a qualifying draw size, and only when
    // places were reserved. They come from the first draw of the stage.
    if (MainDraw && Event->FQualDrawSize > 0 && reserved > 0 && Stage->FDrawList->Count() > 0)
        TakeQualifierLuckyLoserLinks(Stage->FDrawList->GetDraw(0), reserved, *maker.LinkList);

    // Every option is set again for each lottery, and the editions below then change only what
    // differs. An option left out here would keep its value from the lottery before.
    maker.SeparationType = SeparationCountry;
    maker.SeparationType2 = SeparationNone;
    maker.PreviousStage = nullptr;
    maker.SeparateOddCouples = false;
    maker.SeparateQualifiers = false;
    maker.SeparateDoublesPartners = false;
    maker.SeparationOptimization = OptimizationOptimal;
    maker.SeparateTopX = 32;
    maker.UseSeedGroups = true;
    maker.SeparateTopXSeedOnly = true;
    if (edition == 1) {
        maker.SeparationType = SeparationNone;
        maker.SeparateTopX = 0;
    }
    if (edition == 7 || edition == 8)
        maker.SeparationType = SeparationNone;
    // Edition 5 drops the top X separation, except in singles with a maximum age of 12: there it
    // covers the top 4 and is not limited to seeds, as that age group has none computed.
    if (edition == 5) {
        maker.SeparateTopX = 0;
        if (!Event->IsDoubles() && Event->FMaxAge == 12) {
            maker.SeparateTopX = 4;
            maker.SeparateTopXSeedOnly = false;
        }
    }
    // The federation's consolation is a knock-out of its own, drawn on its own lines like a main draw; the
    // engine looks for consolation rows only where the stage's draw carries them.
    maker.Consolation = ConsolationInsideDraw();
    SetScreenCursor(Qt::WaitCursor);
    // The cursor is put back on failure too. The exception then goes on to the caller, so a failed
    // lottery is neither logged nor shown.
    try {
        maker.Execute();
    } catch (...) {
        SetScreenCursor(Qt::ArrowCursor);
        throw;
    }
    SetScreenCursor(Qt::ArrowCursor);

    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(QStringLiteral("Makedraw button pressed"));
    log.Add(QStringLiteral("Event:") + Event->FullName());
    log.Add(QStringLiteral("Stage:") + Stage->FName);
    SaveTournamentLog(LogCategoryDraw, LogActionMakeDraw, Event->ID());

    FillLotteryList();
}

// Shows the maker's present result without drawing again, so it also serves the Top X box when
// that is toggled.
void TfrmMakeDrawQVF::FillLotteryList()
{
    if (!Stage)
        return;
    FDrawMaker->LotteryDrawOrder.SortDrawName();
    const TDraw* first = Stage->FDrawList->Count() > 0 ? Stage->FDrawList->GetDraw(0) : nullptr;
    const int type = first ? int(first->FDrawType) : 0;
    lvLottery->SetImages(Images);
    lvLottery->SetElimination(In(type, {1, 3, 5, 6, 7, 10}));
    // Type 6 implies that there is a first draw, since the type is 0 without one, so the pointer
    // can be used here. A size of 32 with an end size of 4 gives sections of 8; the test for an
    // end size above 0 prevents a division by zero.
    lvLottery->SetSectionSize(type == 6 && first->FDrawEndSize > 0 ? first->FDrawSize / first->FDrawEndSize : 0);
    lvLottery->SetShowTopX(chkShowTopX->isChecked());
    lvLottery->ShowPlaces(FDrawMaker->LotteryDrawOrder, Stage, TLotteryResultList::rnSequence);
}

// Writes the lottery to the match rows in three stages: old results are cleared, the drawn places
// are filled, and the byes are marked and forwarded. The order matters, as a bye can be told from
// an open place only when all places have been filled.
void TfrmMakeDrawQVF::SaveDraw()
{
    TTournament* tournament = ::Tournament;
    if (!Stage || !tournament)
        return;
    TDrawMaker& maker = *FDrawMaker;
    // With 16 positions the maximum is 15, so the bar is full at the fifteenth; the last step goes
    // past the range, and QProgressBar ignores it.
    ProgressBar1->setMaximum(std::max(0, maker.LotteryFillOrder.Count() - 1));
    ProgressBar1->setValue(0);
    SetScreenCursor(Qt::WaitCursor);
    // The rows of the half of the draw this wizard makes: the consolation places or the others. A
    // consolation draw of its own is made whole.
    const bool insideRows = ConsolationInsideDraw();
    const auto counts = [this](const TMatch* row) { return Consolation || !row->IsConsolation(); };
    QString failure;
    // The old results go with the new lines in the one transaction. A step that fails keeps what was written
    // before it: the batch is committed all the same.
    RunInPlanningBatch(tournament, [&] {
        // An error is only noted here and shown after the batch, so that no message box waits for
        // the user while the transaction is open.
        try {
            for (TDraw* draw : *Stage->FDrawList)
                for (TMatch* row : *draw->FMatches) {
                    // A row with no entry, link or winner has no result to clear.
                    if (!row->FEntry && !row->FLink && row->FWinner == wnNone)
                        continue;
                    // Keeps the results of the other half. When the consolation rows lie inside
                    // the draw, planning numbers up to 99999 are skipped and 100000 is cleared;
                    // otherwise the rows above ConsolationPlanning are skipped.
                    if (insideRows ? row->FPlanning <= 99999 : row->FPlanning > ConsolationPlanning)
                        continue;
                    row->ClearScore();
                }
            TDrawList changed;
            // A position without a match row only moves the progress bar. Each draw that received
            // a row is noted once, for the bye pass below.
            for (TMatchPlaceHolder* position : maker.LotteryFillOrder) {
                TMatch* row = position->FMatch;
                if (row) {
                    PutPlaceHolderOnRow(position->FEntryPlaceHolder, row);
                    if (row->FEntry && maker.CheckEntryConflicts)
                        maker.CheckEntryConflicts(row->FEntry);
                    row->Save();
                    if (row->FDraw && !changed.Contains(row->FDraw))
                        changed.Add(row->FDraw);
                }
                ProgressBar1->setValue(ProgressBar1->value() + 1);
                // Keeps the bar moving during the loop; the wizard buttons are off at this point.
                QApplication::processEvents();
            }
            for (TDraw* draw : changed) {
                // A row that has neither a source nor an entry now becomes a bye and is saved as
                // one.
                for (TMatch* row : *draw->FMatches)
                    if (counts(row) && !row->FSource1 && !row->FEntry) {
                        row->FShowBye = true;
                        row->Save();
                    }
                if (draw->FEvent)
                    draw->FEvent->UpdateStatus();
                // A separate loop, because a bye can be forwarded only after every row of the draw
                // has its bye mark.
                for (TMatch* row : *draw->FMatches)
                    if (counts(row) && row->IsMatch())
                        row->ForwardBye();
            }
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    });
    SetScreenCursor(Qt::ArrowCursor);
    btnNext->setEnabled(true);
    if (!failure.isEmpty())
        ShowError(failure);
}

// Answers what SaveDatedLog gives for the draw log and the lottery log, in that order.
QStringList TfrmMakeDrawQVF::SaveDrawLogs()
{
    return {SaveDatedLog(QStringLiteral("Drawlog"), FDrawMaker->Log),
            SaveDatedLog(QStringLiteral("Lotterylog"), FDrawMaker->LotteryLog)};
}

// Repeats the lottery and appends one row per round to the simulation file, with the line each
// chip was drawn on. The first Next leaves the start page, the second computes the seeds where the
// edition has them. After that MakeLottery is called directly, so it does not matter whether the
// seeds page or the result is showing.
void TfrmMakeDrawQVF::RunQVFSimulation()
{
    btnNextClick();
    btnNextClick();
    for (int round = 0; round < SimulationLotteries; ++round) {
        MakeLottery();
        std::map<int, int> lines;
        int lastChip = 0;
        for (const TMatchPlaceHolder* position : FDrawMaker->LotteryFillOrder) {
            const TEntryPlaceHolder* holder = position->FEntryPlaceHolder;
            // Positions without a match row, and places that hold no entry, have no chip to
            // record.
            if (!position->FMatch || !holder || !holder->FEntry)
                continue;
            const TStageEntry* stageEntry = holder->FEntry->FStageEntries->FindStage(Stage);
            if (!stageEntry || stageEntry->FChip <= 0)
                continue;
            // The last three digits of the planning number give the line: 4017 is recorded as 17.
            lines[stageEntry->FChip] = position->FMatch->FPlanning % 1000;
            lastChip = std::max(lastChip, stageEntry->FChip);
        }
        QStringList fields;
        for (int chip = 1; chip <= lastChip; ++chip)
            fields << (lines.count(chip) ? QString::number(lines[chip]) : QString());
        AppendSimulationRow(QLatin1String(SimulationFileName), fields);
        QApplication::processEvents();
    }
}

// With Ctrl, Alt and Shift held together, S saves the two logs and F5 shows the re-make button and
// the Top X box. Any other key goes on to the wizard form, so its own keys keep working.
void TfrmMakeDrawQVF::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if ((event->modifiers() & developer) == developer) {
        if (event->key() == Qt::Key_S) {
            SaveDrawLogs();
            return;
        }
        if (event->key() == Qt::Key_F5) {
            Button2->setVisible(true);
            chkShowTopX->setVisible(true);
            return;
        }
    }
    TWizardForm::keyPressEvent(event);
}
