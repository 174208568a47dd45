/*
 * Shows one match in a dialog and writes the edited result back. The constructor builds the pages
 * and FormCreate fits them to sport and edition; SetMatch then loads a match, and
 * SetLiveScoreResult can lay a live result over it. Edits of the score page stay in the widgets
 * until CheckAndApply has passed its checks and calls Apply, which stores the fields and passes
 * the winner on. A reversed match is shown with its sides exchanged, so scores and winner are
 * swapped on loading and swapped back on saving. FLoading silences the change signals during
 * loading, while WinnerPickedHere, StartWinner and ScoreAtWinnerChoice decide whether a typed
 * score may change the winner.
 */
#include "dialogs/match/MatchProperties.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "dialogs/ScoreEditBox.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/matches/Score.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// One set of functions for the whole program, made on the first call and returned by reference so
// that it can be filled in from outside. A function may be missing, so test it before calling.
// FormCreate looks at PrintScoreSheet once, so that one has to be set before the dialog is made.
TMatchDialogHooks& MatchDialogHooks()
{
    static TMatchDialogHooks hooks;
    return hooks;
}

namespace {

// Goes through void* because CurrentPtr and SelectPtr read the data back as that type. A null
// pointer is a valid entry and stands for no choice.
template <class T> QVariant Ptr(T* item)
{
    return QVariant::fromValue(static_cast<void*>(item));
}

// Gives null for an empty selection and also for entries without data, such as "<None>" among the
// courts and the default scoring format. Apply can therefore store the result as it is.
template <class T> T* CurrentPtr(const QComboBox* box)
{
    return box->currentIndex() < 0 ? nullptr : static_cast<T*>(box->currentData().value<void*>());
}

// Compares addresses, not captions, so two entries with the same name stay apart. A null item
// matches the first entry without a pointer, which selects "<None>". An item that is not in the
// list leaves nothing selected.
template <class T> void SelectPtr(QComboBox* box, const T* item)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).value<void*>() == static_cast<const void*>(item)) {
            box->setCurrentIndex(i);
            return;
        }
    box->setCurrentIndex(-1);
}

// Without an open tournament the dialog is set up for tennis.
int Sport()
{
    return ::Tournament ? int(::Tournament->FSport) : int(spTennis);
}

// Only these round-robin draws can offer a tie as a result.
bool IsTieDraw(int drawType)
{
    return drawType == dtRoundRobin || drawType == dtRoundRobinHomeAndAway || drawType == dtRoundRobin3Times ||
           drawType == dtRoundRobin4Times;
}

// The official's function "Chair Umpire" in the official-function vocabulary.
constexpr int kChairUmpireFunction = 10;

// Exchanges the two sides and leaves a tie and no winner as they are. Applying it twice gives the
// start again, so the same function serves loading and saving.
int SwapSides(int winner)
{
    return winner == wnSide1 ? wnSide2 : winner == wnSide2 ? wnSide1 : winner;
}

// Games typed into either side of any set; a tie-break's own points come only with games.
bool HasGames(const TScore& score)
{
    for (int set = 1; set <= 7; ++set)
        if (score.Get(set, 1) > 0 || score.Get(set, 2) > 0)
            return true;
    return false;
}

} // namespace

// The order matters: both pages must exist before FormCreate, which hides tabs, changes captions
// and fills their combo boxes.
TfrmMatchProperties::TfrmMatchProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMatchProperties");
    setWindowTitle("Match Information");
    auto* layout = new QVBoxLayout(this);
    pcMatch = new QTabWidget(this);
    pcMatch->setObjectName("pcMatch");
    layout->addWidget(pcMatch);
    BuildScorePage();
    BuildPlayerPages();

    auto* bottom = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Keeps Enter on a button of this row from pressing that button; it goes to OK, the
        // default button.
        b->setAutoDefault(false);
        return b;
    };
    btnScoresheet = button("btnScoresheet", "Scoresheet");
    btnOK = button("btnOK", "OK");
    btnOK->setDefault(true);
    btnCancel = button("btnCancel", "Cancel");
    btnApply = button("btnApply", "Apply");
    bottom->addWidget(btnScoresheet);
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnApply);
    layout->addLayout(bottom);
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(btnScoresheet, &QPushButton::clicked, this, [this] {
        if (MatchDialogHooks().PrintScoreSheet && FMatch)
            MatchDialogHooks().PrintScoreSheet(FMatch);
    });
    // The form sees these keys before the score control's editor would.
    for (int key : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { FormKeyDown(key); });
    }
    FormCreate();
}

TfrmMatchProperties::~TfrmMatchProperties() = default;

void TfrmMatchProperties::BuildScorePage()
{
    tsScore = new QWidget;
    tsScore->setObjectName("tsScore");
    pcMatch->addTab(tsScore, "Score");
    auto* grid = new QGridLayout(tsScore);
    // Captions that no other code needs to reach get no object name.
    const auto label = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, tsScore);
        if (name)
            l->setObjectName(name);
        return l;
    };
    const auto combo = [&](const char* name) {
        auto* c = new QComboBox(tsScore);
        c->setObjectName(name);
        return c;
    };
    int row = 0;
    grid->addWidget(label(nullptr, "Draw:"), row, 0);
    grid->addWidget(lblDraw = label("lblDraw", QString()), row, 1);
    grid->addWidget(label(nullptr, "Round:"), row, 2);
    grid->addWidget(lblRound = label("lblRound", QString()), row, 3);
    ++row;
    grid->addWidget(lblNrCaption = label("lblNrCaption", "Nr:"), row, 0);
    grid->addWidget(lblNr = label("lblNr", QString()), row, 1);
    grid->addWidget(label(nullptr, "Time:"), row, 2);
    grid->addWidget(lblPlanning = label("lblPlanning", QString()), row, 3);
    ++row;
    grid->addWidget(lblCourt = label("lblCourt", "Court:"), row, 0);
    grid->addWidget(cbCourt = combo("cbCourt"), row, 1);
    grid->addWidget(lblUmpire = label("lblUmpire", "Umpire:"), row, 2);
    grid->addWidget(cbUmpire = combo("cbUmpire"), row, 3);
    ++row;
    grid->addWidget(label(nullptr, "Status:"), row, 0);
    grid->addWidget(cbScoreStatus = combo("cbScoreStatus"), row, 1);
    grid->addWidget(lblServiceJudge = label("lblServiceJudge", "Service Judge:"), row, 2);
    grid->addWidget(cbServiceJudge = combo("cbServiceJudge"), row, 3);
    ++row;
    chkForwardLoser = new QCheckBox("Forward Loser", tsScore);
    chkForwardLoser->setObjectName("chkForwardLoser");
    grid->addWidget(chkForwardLoser, row, 1);
    grid->addWidget(lblScoringFormat = label("lblScoringFormat", "Scoring Format:"), row, 2);
    grid->addWidget(cbScoringFormat = combo("cbScoringFormat"), row, 3);
    ++row;
    grid->addWidget(label(nullptr, "Score:"), row, 0);
    ScoreEditBox1 = new TScoreEditBox(tsScore);
    ScoreEditBox1->setObjectName("ScoreEditBox1");
    grid->addWidget(ScoreEditBox1, row, 1, 1, 3);
    ++row;
    grid->addWidget(label(nullptr, "Winner:"), row, 0);
    auto* winners = new QGridLayout;
    const auto radio = [&](const char* name, const QString& caption, const char* hintName, const QString& hint,
                           int column) {
        auto* r = new QRadioButton(caption, tsScore);
        r->setObjectName(name);
        winners->addWidget(r, 0, column);
        auto* h = label(hintName, hint);
        winners->addWidget(h, 1, column);
        // clicked comes from the user and not from setChecked. That is how a winner picked by hand
        // is told apart from one that SelectWinner sets.
        connect(r, &QRadioButton::clicked, this, [this] {
            WinnerPickedHere = true;
            WinnerClicked();
        });
        return std::pair{r, h};
    };
    rbUnknown = radio("rbUnknown", "Unknown", "lblF4", "F4", 0).first;
    rbTeam1 = radio("rbTeam1", "Team 1", "lblF5", "F5", 1).first;
    rbTeam2 = radio("rbTeam2", "Team 2", "lblF6", "F6", 2).first;
    // The tie's hint label is kept as well, because SetMatch shows and hides it together with the
    // button.
    std::tie(rbTie, lblF7) = radio("rbTie", "Tie", "lblF7", "F7", 3);
    grid->addLayout(winners, row, 1, 1, 3);
    ++row;
    grid->addWidget(lblDuration = label("lblDuration", "Duration:"), row, 0);
    udDuration = new QSpinBox(tsScore);
    udDuration->setObjectName("udDuration");
    udDuration->setRange(0, 1000);
    grid->addWidget(udDuration, row, 1);
    grid->addWidget(lblShuttles = label("lblShuttles", "Shuttles:"), row, 2);
    udShuttles = new QSpinBox(tsScore);
    udShuttles->setObjectName("udShuttles");
    udShuttles->setRange(0, 1000);
    grid->addWidget(udShuttles, row, 3);
    grid->setRowStretch(row + 1, 1);

    // The signal also fires when the program fills the box or selects in it. SetMatch and
    // SetLiveScoreResult hold it back with FLoading and call the handler themselves when the rest
    // is ready.
    connect(cbScoreStatus, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            ScoreStatusChanged();
    });
    connect(cbScoringFormat, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            ScoringFormatChanged();
    });
    // Leaving the control runs the same check as typing in it. An unchanged score comes to the
    // same outcome, so the second call does no harm.
    ScoreEditBox1->FOnChange = [this] { ScoreChanged(); };
    ScoreEditBox1->FOnExit = [this] { ScoreChanged(); };
}

// Runs once, at the end of the constructor. Sport, edition and settings are read here and not in
// SetMatch, so they must be settled before the dialog is made.
void TfrmMatchProperties::FormCreate()
{
    const int sport = Sport();
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    pcMatch->setCurrentWidget(tsScore);
    btnScoresheet->setVisible(sport == spBadminton);
    btnScoresheet->setEnabled(bool(MatchDialogHooks().PrintScoreSheet));
    // The setting belongs to the open file; without one the default holds.
    ScoreEditBox1->FAutoComplete = DM ? ReadSettingBool("AutoCompleteScore", true) : true;
    const bool tieBreak = sport == spTennis || sport == spPadel;
    ScoreEditBox1->FTieBreak = tieBreak;
    ScoreEditBox1->setFixedHeight(tieBreak ? 85 : 65);
    // The columns take two digits at the dialog's font (a set to 21, a tie-break of 10 and more).
    ScoreEditBox1->SetSetSize(std::max(ScoreEditBox1->SetSize(), ScoreEditBox1->TwoDigitSetSize()));

    lblShuttles->hide();
    udShuttles->hide();
    lblServiceJudge->hide();
    cbServiceJudge->hide();
    // The second official's box serves several sports under different captions: service judge,
    // assistant umpire or marker. Apply stores it as FOfficial2 in each case, and leaves that
    // official alone where the box is hidden.
    if (sport == spBadminton) {
        lblShuttles->show();
        udShuttles->show();
        lblServiceJudge->show();
        cbServiceJudge->show();
    } else if (sport == spTableTennis) {
        lblServiceJudge->setText(QStringLiteral("Assistant-Umpire") + ":");
        lblServiceJudge->show();
        cbServiceJudge->show();
    } else if (sport == spSquash) {
        lblServiceJudge->setText(QStringLiteral("Marker") + ":");
        lblServiceJudge->show();
        cbServiceJudge->show();
        lblUmpire->setText(QStringLiteral("Referee") + ":");
    } else if (sport == spJudo) {
        // Hiding the box also protects the stored umpire, since Apply keeps the official of a
        // hidden box.
        lblUmpire->hide();
        cbUmpire->hide();
    }

    // The position is looked up from the page, so another order of the tabs does not matter here.
    pcMatch->setTabVisible(pcMatch->indexOf(tsCodeViolations), federation || UseCodeViolations);
    pcMatch->setTabVisible(pcMatch->indexOf(tsResultOverride), edition == 1);
    lblCourt->setText(CourtTerms[0] + ":");
    if (federation) {
        btnAddCodeViolation->setText("Add Code V.");
        btnAddEntryOffence->show();
        resize(width(), 497);
        // Hiding a tab leaves its widgets working: these pages are still filled by SetMatch and
        // read by Apply, so their values make the round trip unseen.
        for (QWidget* page : {tsCheckIn, tsWarned, tsPayments, tsMessages})
            pcMatch->setTabVisible(pcMatch->indexOf(page), false);
        lblDuration->hide();
        udDuration->hide();
        lblNrCaption->hide();
        lblNr->hide();
    }
    lblScoringFormat->show();
    cbScoringFormat->show();
    if (sport == spBadminton) {
        lblUmpire->show();
        cbUmpire->show();
    }
    FillStatusList();

    // The data is the value stored in the match: 0 for no highlight, and 1 to 6 for the colours
    // below.
    cbHighlight->addItem(QString(), 0);
    // The views mark highlighted matches with these colours, in this order.
    const QColor colours[] = {Qt::yellow, Qt::green, Qt::cyan, Qt::magenta, Qt::red, QColor(255, 165, 0)};
    for (int i = 1; i <= 6; ++i) {
        QPixmap swatch(16, 16);
        swatch.fill(colours[i - 1]);
        cbHighlight->addItem(QIcon(swatch), QString(), i);
    }
    cbResultOverrideReason->addItem("<None>", 0);
    cbResultOverrideReason->addItem("Technical issue", 1);
    cbResultOverrideReason->addItem("Chair Umpire Scoring Mistake", 2);
}

// Builds the list in steps in which a later rule replaces an earlier one: the general list with
// its additions, then the edition's list, then that of organization 31, and judo last. Edition 1
// with organization 31 thus gets the list of the organization. A new rule has to go in at the
// right place in this order.
void TfrmMatchProperties::FillStatusList()
{
    const int sport = Sport();
    const int edition = Edition();
    const int organization = TournamentOrganization();
    cbScoreStatus->clear();
    // The code goes in as data because positions differ from list to list; look a status up with
    // findData and not by index. The normal status shows as a blank line.
    const auto add = [this](int code) {
        cbScoreStatus->addItem(code == ssNormal ? QString() : ScoreStatusName(code), code);
    };
    // Throws away what was added so far, including the additions for an organization, and begins
    // again with the three statuses that the replaced lists share.
    const auto restart = [&] {
        cbScoreStatus->clear();
        add(ssNormal);
        add(ssWalkover);
        add(ssRetired);
    };
    add(ssNormal);
    add(ssWalkover);
    if (organization == 1 || organization == 104)
        add(ssWalkoverUnacceptable);
    if (organization == 52 || organization == 36)
        add(ssWalkoverMedical);
    add(ssRetired);
    add(ssDisqualified);
    if (sport == spTennis || sport == spSquash || sport == spPadel)
        add(ssNotPlayed);
    if (sport == spBadminton || sport == spTableTennis) {
        add(ssNoMatch);
        add(ssPromoted);
    }
    if (organization == 72)
        add(ssDefault);
    if (edition == 1) {
        restart();
        for (int code : {ssDefaultMisconduct, ssDefaultOther, ssAbandoned, ssNotPlayed})
            add(code);
    } else if (edition == 2 || edition == 5 || edition == 6 || edition == 7 || edition == 8) {
        restart();
        for (int code : {ssDefault, ssAbandoned, ssNotPlayed})
            add(code);
    }
    if (organization == 31) {
        restart();
        for (int code : {ssWithdrawal, ssDefault, ssAbandoned, ssNotPlayed, ssNoShow})
            add(code);
    }
    if (sport == spJudo) {
        cbScoreStatus->clear();
        for (int code : {ssNormal, ssWalkover, ssResY, ssResN, ssDisY, ssDisN})
            add(code);
    }
}

// The first entry is the default and carries no pointer, so choosing it stores a null format.
// SetMatch relies on it being at index 0.
void TfrmMatchProperties::FillScoringFormats()
{
    TMatch* m = FMatch;
    cbScoringFormat->clear();
    // The default is what the match plays without a format of its own.
    TScoringFormat* own = m->FScoringFormat;
    m->FScoringFormat = nullptr;
    // The match's own format is taken off just for this question and put back directly afterwards;
    // otherwise the answer would be that format and not the default.
    TScoringFormat* fallback = m->GetMatchScoringFormat();
    m->FScoringFormat = own;
    cbScoringFormat->addItem(QStringLiteral("<") + "Default" + ">" + " " + (fallback ? fallback->FName : QString()));
    if (TTournament* t = m->GetTournament())
        for (TScoringFormat* format : *t->ScoringFormats)
            cbScoringFormat->addItem(format->FName, Ptr(format));
}

// Lists the tournament's courts and selects the match's own. "<None>" carries no data and reads
// back as a null court.
void TfrmMatchProperties::FillCourts()
{
    TMatch* m = FMatch;
    const int edition = Edition();
    cbCourt->clear();
    cbCourt->addItem("<None>");
    if (TTournament* t = m->GetTournament())
        for (TCourt* court : *t->Courts) {
            QString caption = court->FName;
            // Two locations can have courts of the same name, so the location is added, except in
            // editions 1, 2 and 5.
            if (edition != 1 && edition != 2 && edition != 5 && court->FLocation)
                caption += " - " + court->FLocation->FName;
            cbCourt->addItem(caption, Ptr(court));
            // The picture tells a court that is busy at the match's time.
            cbCourt->setItemData(cbCourt->count() - 1, SportCourtListImage + (court->Busy(m->FPlayTime) ? 1 : 0),
                                 Qt::UserRole + 1);
        }
    SelectPtr(cbCourt, m->FCourt);
    // With the match in an order of play the court can be seen here but not changed. Apply still
    // writes the selected court, which is then the one it already had.
    cbCourt->setEnabled(!m->FOrderOfPlayItems || m->FOrderOfPlayItems->Count() == 0);
}

// Filling an empty box makes its first entry current, so callers must select the assigned official
// afterwards. The country code is part of the caption and so also of the sort key.
void TfrmMatchProperties::FillOfficials(QComboBox* box, const TOfficial* assigned)
{
    std::vector<std::pair<QString, TOfficial*>> items{{"<None>", nullptr}};
    if (TTournament* t = FMatch->GetTournament())
        for (TOfficial* official : *t->Officials) {
            // The federations let only chair umpires officiate a match; one already on the match stays
            // listed, so that Apply keeps him unless the user chooses another.
            if (IsFederationEdition(Edition()) && official->FQVFfunction != kChairUmpireFunction &&
                official != assigned)
                continue;
            QString caption = official->LFName();
            if (official->FCountry)
                caption += QString(" (%1)").arg(official->FCountry->FCode);
            items.emplace_back(caption, official);
        }
    // A sorted list keeps equal texts in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    box->clear();
    for (const auto& [caption, official] : items)
        box->addItem(caption, Ptr(official));
}

// The match must not be null. FLoading covers the whole method, because nearly each step changes a
// widget whose signal would otherwise act on half-loaded data. The players come before
// FillPlayerPages, and the scores come before the winner.
void TfrmMatchProperties::SetMatch(TMatch* match)
{
    FLoading = true;
    FMatch = match;
    TMatch* m = match;
    const bool reversed = m->FReverseHomeAway;
    // From here on Player1 and Player2 mean the side shown first, which in a reversed match is the
    // match's second side. The pairs change places while the order within a pair stays.
    Player1 = reversed ? m->Player3() : m->Player1();
    Player2 = reversed ? m->Player4() : m->Player2();
    Player3 = reversed ? m->Player1() : m->Player3();
    Player4 = reversed ? m->Player2() : m->Player4();
    Entry1 = reversed ? m->Entry2() : m->Entry1();
    Entry2 = reversed ? m->Entry1() : m->Entry2();
    // Remembers whether the match had a winner when it was opened. ScoreChanged uses this to
    // protect a stored result, and Apply uses it to recognize a first result.
    StartWinner = m->FWinner;
    WinnerPickedHere = false;

    TEvent* event = m->FDraw ? m->FDraw->FEvent : nullptr;
    const bool doubles = event && event->FEventType == gtDoubles;
    ScoreEditBox1->SetDoubles(doubles);
    FillScoringFormats();
    // A match without its own format selects the default at index 0. SelectPtr is skipped for it,
    // as a null pointer has no format to look for.
    if (m->FScoringFormat)
        SelectPtr(cbScoringFormat, m->FScoringFormat);
    else
        cbScoringFormat->setCurrentIndex(0);
    ScoreEditBox1->SetMatch(m);

    // Both entries must be known for this; a place still open shows the team text of the match in
    // the branches below.
    ScoreEditBox1->AllPlayersPresent = Entry1 && Entry2;
    const auto flag = [](const TPlayer* p) { return p && p->FCountry ? p->FCountry->FImageIndex : -1; };
    // An empty second place gets a text only in doubles, and only when the entry is looking for a
    // partner.
    const auto partnerName = [doubles](const TEntry* entry, const TPlayer* partner) {
        if (partner)
            return partner->FormatName();
        return doubles && entry->FPartnerWanted ? QStringLiteral("<Partner Wanted>") : QString();
    };
    if (Entry1) {
        ScoreEditBox1->SetT1P1Name(Player1 ? Player1->FormatName() : QString());
        ScoreEditBox1->SetT1P2Name(partnerName(Entry1, Player2));
        ScoreEditBox1->FT1P1Flag = flag(Player1);
        ScoreEditBox1->FT1P2Flag = flag(Player2);
    } else {
        ScoreEditBox1->SetT1P1Name(m->Team1(false, false, false));
    }
    if (Entry2) {
        ScoreEditBox1->SetT2P1Name(Player3 ? Player3->FormatName() : QString());
        ScoreEditBox1->SetT2P2Name(partnerName(Entry2, Player4));
        ScoreEditBox1->FT2P1Flag = flag(Player3);
        ScoreEditBox1->FT2P2Flag = flag(Player4);
    } else {
        ScoreEditBox1->SetT2P1Name(m->Team2(false, false, false));
    }
    FillPlayerPages();

    // A stored 6-4 appears as 4-6 in a reversed match. The third value belongs to the set and not
    // to a side, so it is copied without swapping.
    for (int set = 1; set <= 7; ++set) {
        const int side1 = m->GetScores(set, 1);
        const int side2 = m->GetScores(set, 2);
        ScoreEditBox1->Score.Set(set, 1, reversed ? side2 : side1);
        ScoreEditBox1->Score.Set(set, 2, reversed ? side1 : side2);
        ScoreEditBox1->Score.Set(set, 3, m->GetScores(set, 3));
    }
    // Must follow the scores, because choosing a winner also records the score it belongs to.
    // Recorded earlier, an untouched score would look like a newly typed one.
    SelectWinner(reversed ? SwapSides(m->FWinner) : m->FWinner);

    const int index = cbScoreStatus->findData(m->FScoreStatus);
    if (index >= 0) {
        cbScoreStatus->setCurrentIndex(index);
    } else if (m->FScoreStatus != ssNormal) {
        // A status this list does not offer stays what it is unless the user picks another.
        cbScoreStatus->addItem(ScoreStatusName(m->FScoreStatus), m->FScoreStatus);
        cbScoreStatus->setCurrentIndex(cbScoreStatus->count() - 1);
    } else {
        cbScoreStatus->setCurrentIndex(-1);
    }
    chkForwardLoser->setChecked(m->FForwardLoser);
    // Called by hand because FLoading holds back the signal of the box. It sets which winner
    // buttons can be used and gives the status to the score control.
    ScoreStatusChanged();

    lblRound->setText(m->FRoundName);
    lblDraw->setText(m->FDraw ? m->FDraw->DrawName() : QString());
    lblPlanning->setText(m->PlayTimeAsString());
    lblNr->setText(m->MatchNrStr());
    rbTeam1->setText(m->Team1(false, false, false));
    rbTeam2->setText(m->Team2(false, false, false));
    // A tie needs a round-robin draw and is not offered by the federation editions or in judo. The
    // visibility of the button then decides in ScoreChanged and FormKeyDown whether a tie is
    // accepted.
    const bool tie = m->FDraw && IsTieDraw(m->FDraw->FDrawType) && !IsFederationEdition(Edition()) && Sport() != spJudo;
    rbTie->setVisible(tie);
    lblF7->setVisible(tie);

    FillCourts();
    FillOfficials(cbUmpire, m->FOfficial1);
    SelectPtr(cbUmpire, m->FOfficial1);
    FillOfficials(cbServiceJudge, m->FOfficial2);
    SelectPtr(cbServiceJudge, m->FOfficial2);

    // The stored minutes come first and may be replaced below. Times count in days, so a match
    // that started 0.0625 days ago shows 0.0625 * 24 * 60 = 90 minutes, held within the range of
    // the spin box.
    udDuration->setValue(m->FDuration);
    udShuttles->setValue(m->FShuttles);
    // A running match shows how long it has been going; Apply stores it, so Cancel changes nothing.
    if (m->FDuration == 0 && m->FStartTime != 0 && m->FWinner == wnNone)
        udDuration->setValue(std::clamp(int(std::trunc((Now() - m->FStartTime) * 24 * 60)), 0, 1000));
    FLoading = false;
}

// Puts a live result into the widgets of the score page; the match itself changes only with Apply.
// The result comes in the match's own order of sides and is swapped for a reversed match, as in
// SetMatch.
void TfrmMatchProperties::SetLiveScoreResult(const TLiveScoreResult& result)
{
    const bool reversed = FMatch && FMatch->FReverseHomeAway;
    for (int set = 1; set <= 7; ++set) {
        const int side1 = result.Score.Get(set, 1);
        const int side2 = result.Score.Get(set, 2);
        ScoreEditBox1->Score.Set(set, 1, reversed ? side2 : side1);
        ScoreEditBox1->Score.Set(set, 2, reversed ? side1 : side2);
        ScoreEditBox1->Score.Set(set, 3, result.Score.Get(set, 3));
    }
    ScoreEditBox1->update();
    udDuration->setValue(result.Duration);
    udShuttles->setValue(result.Shuttles);
    int index = cbScoreStatus->findData(result.ScoreStatus);
    // A status missing from the list is added, so that a live result is not lost because of the
    // sport or edition.
    if (index < 0 && result.ScoreStatus != ssNormal) {
        cbScoreStatus->addItem(ScoreStatusName(result.ScoreStatus), result.ScoreStatus);
        index = cbScoreStatus->count() - 1;
    }
    // Holds back the signal, so the handler runs once, from the call below, and also when the
    // index did not change.
    FLoading = true;
    cbScoreStatus->setCurrentIndex(index);
    FLoading = false;
    ScoreStatusChanged();
    // For a match not played, ScoreStatusChanged has just cleared the winner, and it must stay so.
    // This choice does not count as picked by the user, so a score typed later can still change
    // it.
    if (result.ScoreStatus != ssNotPlayed)
        SelectWinner(reversed ? SwapSides(result.Winner) : result.Winner);
}

// An empty selection counts as 0.
int TfrmMatchProperties::SelectedScoreStatus() const
{
    return cbScoreStatus->currentIndex() < 0 ? 0 : cbScoreStatus->currentData().toInt();
}

// Takes the side as shown on the screen, not the match's own. An unknown value selects "Unknown".
// setChecked does not emit clicked, so WinnerClicked is called here; WinnerPickedHere is left to
// the callers that act for the user.
void TfrmMatchProperties::SelectWinner(int winner)
{
    QRadioButton* button = winner == wnSide1   ? rbTeam1
                           : winner == wnSide2 ? rbTeam2
                           : winner == wnDrawn ? rbTie
                                               : rbUnknown;
    button->setChecked(true);
    WinnerClicked();
}

// Takes the side as shown and translates it for the match. Without a match there is no objection
// to either side.
bool TfrmMatchProperties::SideCanWin(int winner) const
{
    if (!FMatch)
        return true;
    return FMatch->SideCanWin(FMatch->FReverseHomeAway ? SwapSides(winner) : winner);
}

int TfrmMatchProperties::SelectedWinner() const
{
    if (rbTeam1->isChecked())
        return wnSide1;
    if (rbTeam2->isChecked())
        return wnSide2;
    if (rbTie->isChecked())
        return wnDrawn;
    return wnNone;
}

// Tells the score control the winner and remembers the score at that moment. ScoreChanged compares
// with it to see whether something was typed since.
void TfrmMatchProperties::WinnerClicked()
{
    ScoreEditBox1->SetWinner(SelectedWinner());
    ScoreAtWinnerChoice = ScoreEditBox1->Score;
}

// Fits the winner buttons and the loser option to the selected status. It can run while the
// constructor fills the status list, before there is a match, hence the test at the start.
void TfrmMatchProperties::ScoreStatusChanged()
{
    if (!FMatch)
        return;
    const int status = SelectedScoreStatus();
    TMatch* source = FMatch->FSource1;
    // The option appears with a status other than normal, and only if the first source match sends
    // its loser to a match that itself leads on to another one.
    chkForwardLoser->setVisible(status != ssNormal && source && source->FLoserTo && source->FLoserTo->FWinnerTo);
    ScoreEditBox1->FScoreStatus = status;
    // "Unknown" is left out, so there is a button to choose in every status.
    for (QRadioButton* button : {rbTeam1, rbTeam2, rbTie})
        button->setEnabled(status != ssNotPlayed);
    // A bye only loses: its side is never offered as the winner, whatever the status.
    rbTeam1->setEnabled(rbTeam1->isEnabled() && SideCanWin(wnSide1));
    rbTeam2->setEnabled(rbTeam2->isEnabled() && SideCanWin(wnSide2));
    if (status == ssNotPlayed)
        SelectWinner(wnNone);
}

void TfrmMatchProperties::ScoringFormatChanged()
{
    if (!FMatch)
        return;
    // Only a preview: the match keeps its own format until Apply.
    TScoringFormat* own = FMatch->FScoringFormat;
    // The default entry gives null, and GetMatchScoringFormat then falls back to the format the
    // match would play without its own.
    FMatch->FScoringFormat = CurrentPtr<TScoringFormat>(cbScoringFormat);
    ScoreEditBox1->SetScoringFormat(FMatch->GetMatchScoringFormat());
    FMatch->FScoringFormat = own;
    ScoreEditBox1->update();
}

void TfrmMatchProperties::ScoreChanged()
{
    // A winner the user picked in this dialog stands, and with a status the user gives the winner himself.
    if (!FMatch || WinnerPickedHere || SelectedScoreStatus() != ssNormal)
        return;
    // Nothing typed since the winner was chosen: the choice stands.
    if (ScoreEditBox1->Score == ScoreAtWinnerChoice)
        return;
    // A winner the dialog cannot offer is turned into none: a tie while its button is hidden, or a
    // win for a side that is not allowed to win.
    int winner = ScoreWinner(ScoreEditBox1->Score, ScoreEditBox1->ScoringFormat());
    if ((winner == wnDrawn && rbTie->isHidden()) || ((winner == wnSide1 || winner == wnSide2) && !SideCanWin(winner)))
        winner = wnNone;
    // A stored result being corrected keeps its winner until the score typed decides the match again: a
    // score half retyped takes nothing away, and once it decides, the winner goes with it as on a first entry.
    if (winner == wnNone && StartWinner != wnNone)
        return;
    // Does not count as the user's pick, so the winner keeps following the score as typing goes
    // on.
    SelectWinner(winner);
}

// Returns true when the key was used; with false, keyPressEvent passes it on to the dialog. It
// serves both the shortcuts and the ordinary key events, so the function keys work wherever the
// focus is in the window.
bool TfrmMatchProperties::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key < Qt::Key_F4 || key > Qt::Key_F7 || !tsScore->isEnabled())
        return false;
    // A match not played has no winner, so F5 to F7 are refused. F4 still works, as it chooses
    // "Unknown".
    if (key != Qt::Key_F4 && SelectedScoreStatus() == ssNotPlayed)
        return false;
    switch (key) {
    case Qt::Key_F4:
        // Set before the winner changes and only when the key is accepted. A refused key must not
        // stop the score from deciding the winner.
        WinnerPickedHere = true;
        SelectWinner(wnNone);
        break;
    case Qt::Key_F5:
    case Qt::Key_F6: {
        const int winner = key == Qt::Key_F5 ? wnSide1 : wnSide2;
        if (!SideCanWin(winner))
            return false;
        WinnerPickedHere = true;
        SelectWinner(winner);
        break;
    }
    default:
        if (rbTie->isHidden())
            return false;
        WinnerPickedHere = true;
        SelectWinner(wnDrawn);
        break;
    }
    // Puts the user back in the score, so typing can continue after the winner is chosen by key.
    ScoreEditBox1->SetFocus();
    return true;
}

void TfrmMatchProperties::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

void TfrmMatchProperties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ScoreEditBox1->SetFocus();
}

// Checks first and writes last: a return of false leaves the match as it was and the dialog open.
// The refusals come before the question the user can answer with Yes, so nobody confirms a result
// that is then turned down.
bool TfrmMatchProperties::CheckAndApply()
{
    // The draw has gone on from this result: the later result must go first, or it would keep a winner
    // who no longer stands on its row.
    const int winner = FMatch && FMatch->FReverseHomeAway ? SwapSides(SelectedWinner()) : SelectedWinner();
    if (FMatch && TMatch::SayPlayedOn(FMatch->ResultChangeBlocker(winner)))
        return false;
    // A result needs both players known, and a bye neither wins nor plays: the dialog stays open, so that the
    // user can take the result back or cancel.
    if (FMatch && FMatch->SayResultRefused(winner, SelectedScoreStatus(), HasGames(ScoreEditBox1->Score)))
        return false;
    // The score control answers in grades: 2 is an error that cannot be saved, and 1 is a doubt
    // that the user may accept.
    const int finding = ScoreEditBox1->CheckWinner();
    if (finding == 2) {
        MessageDlg(ScoreEditBox1->ErrorString, TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    const TTournament* t = FMatch->GetTournament();
    // With the points type ptKNLTBTimed a doubtful score is saved without asking.
    if (finding == 1 && !(t && t->FPointsType == ptKNLTBTimed)) {
        const QString text = ScoreEditBox1->ErrorString + "\r" + "Click yes to save.\r\nClick no to edit.";
        if (MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
            return false;
    }
    Apply();
    return true;
}

// The dialog closes only after a successful save; Apply runs the same checks and stays open.
void TfrmMatchProperties::OkClick()
{
    if (CheckAndApply())
        accept();
}

void TfrmMatchProperties::ApplyClick()
{
    CheckAndApply();
}

// Stores the widgets in the match and then deals with the consequences for other matches, the
// order of play and the courts. The fields must be set before ProcessWinner and the steps after
// it, since those steps look at the stored winner and court.
void TfrmMatchProperties::Apply()
{
    TMatch* m = FMatch;
    if (!m)
        return;
    const bool reversed = m->FReverseHomeAway;
    m->SetCourt(CurrentPtr<TCourt>(cbCourt));
    // A hidden box was not offered to the user, so the official already on the match stays instead
    // of being replaced by its selection.
    m->SetOfficial1(cbUmpire->isHidden() ? m->FOfficial1 : CurrentPtr<TOfficial>(cbUmpire));
    m->SetOfficial2(cbServiceJudge->isHidden() ? m->FOfficial2 : CurrentPtr<TOfficial>(cbServiceJudge));
    // Undoes the swap made on loading: a reversed match shown as 4-6 is stored as 6-4 again.
    for (int set = 1; set <= 7; ++set) {
        const int side1 = ScoreEditBox1->Score.Get(set, 1);
        const int side2 = ScoreEditBox1->Score.Get(set, 2);
        m->SetScores(set, 1, reversed ? side2 : side1);
        m->SetScores(set, 2, reversed ? side1 : side2);
        m->SetScores(set, 3, ScoreEditBox1->Score.Get(set, 3));
    }
    m->SetWinner(reversed ? SwapSides(SelectedWinner()) : SelectedWinner());
    m->SetScoreStatus(SelectedScoreStatus());
    m->FForwardLoser = chkForwardLoser->isChecked();
    m->FScoringFormat = CurrentPtr<TScoringFormat>(cbScoringFormat);
    ApplyPlayerPages();
    // Has to follow SetWinner. Without a winner 0 is stored, and with it SetMatch calculates the
    // running time afresh from the start time when the dialog is next opened.
    m->SetDuration(m->FWinner != wnNone ? udDuration->value() : 0);
    m->FShuttles = udShuttles->value();
    if (!cbHighlight->isHidden())
        m->FHighlight = cbHighlight->currentIndex() < 0 ? -1 : cbHighlight->currentData().toInt();
    m->FNote = MatchMemo->toPlainText();
    // Only an edit by the user renews the time; saving an untouched note keeps its old stamp.
    if (MatchMemoChanged)
        m->FNoteTimeStamp = Now();
    // Applies to a match that had no winner when it was opened. Correcting an existing result
    // keeps the end time and does not move the players' last time on court.
    if (StartWinner == wnNone && m->FWinner != wnNone) {
        m->FEndTime = Now();
        for (int row = 0; row < 4; ++row)
            if (TPlayer* p = RowPlayer(row)) {
                p->FLastTimeOnCourt = Now();
                p->Save();
            }
    }
    m->FResultOverride =
        cbResultOverrideReason->currentIndex() < 0 ? -1 : cbResultOverrideReason->currentData().toInt();
    m->ProcessWinner();
    if (Sport() == spTennis) {
        if (m->IsComplete())
            m->MoveCompleteMatch();
        else
            m->MoveIncompleteMatch();
    }
    ApplyDiscounts();
    // The winner may now be known in the next match. If that match already has a place in an order
    // of play, the plan of that day is checked again for conflicts.
    if (TMatch* next = m->FWinnerTo; next && next->FOrderOfPlayItems && next->FOrderOfPlayItems->Count() > 0)
        if (TOrderOfPlay* day = next->FOrderOfPlayItems->Get(0)->FOrderOfPlay; day && day->FOrvaneOrderOfPlay)
            day->FOrvaneOrderOfPlay->CheckConflicts();
    if (m->FWinner != wnNone && m->FCourt) {
        const TMatchDialogHooks& hooks = MatchDialogHooks();
        if (hooks.RepaintCourtOverview)
            hooks.RepaintCourtOverview();
        const int courtID = m->FCourt->FID;
        // The live score is cleared only while the court still carries this match. Correcting an
        // old result must not wipe the match now being played there.
        if (hooks.LiveScoreCourtCarries && hooks.LiveScoreCourtCarries(courtID, m->FID)) {
            // A missing clear function is reported in the same way as a failed one. The local
            // court is cleared in either case.
            if (!hooks.LiveScoreClearCourt || !hooks.LiveScoreClearCourt(courtID))
                MessageDlg("Livescore clear court Failed", TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
            if (hooks.LiveScoreClearLocalCourt)
                hooks.LiveScoreClearLocalCourt(courtID);
        }
    }
}
