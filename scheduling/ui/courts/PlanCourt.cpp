/*
 * Lets the user move matches between the cells of a court grid and shows which players get into
 * trouble by it. Choosing a day first records its matches' times and courts, then hands the day to
 * the planner and rebuilds the problem list. A drop swaps two cells and changes play times in
 * memory, after which the list is built again. The recorded times are what OK compares with to
 * find moved matches and what Cancel puts back, so a day must be recorded before anything on it
 * can move.
 */
#include "scheduling/ui/courts/PlanCourt.h"

#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/schedule/PlanningBatch.h"
#include "platform/ui/Graphics.h"
#include "scheduling/ScheduleChecks.h"
#include "scheduling/ui/PlanWidgets.h"
#include "scheduling/ui/ScheduleCheckLists.h"
#include "scheduling/ui/ScheduleValidation.h"
#include "scheduling/ui/courts/CourtPlanner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>

namespace {

// Item data role under which a row of the side list keeps its TMatch pointer, stored as an
// integer.
constexpr int PlanCourtMatchRole = Qt::UserRole + 1;

// Returns the default when reading throws a standard exception, so a setting that cannot be read
// does not stop the dialog from opening.
template <class T, class Read> T PlanCourtReadOr(Read read, T def)
{
    try {
        return read();
    } catch (const std::exception&) {
        return def;
    }
}

// Drops a standard exception from a write. WriteSettings() wraps each setting separately, so one
// failure does not keep the others from being written.
template <class Write> void PlanCourtWrite(Write write)
{
    try {
        write();
    } catch (const std::exception&) {
    }
}

TMatch* PlanCourtRowMatch(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TMatch*>(item->data(0, PlanCourtMatchRole).value<quintptr>()) : nullptr;
}

TMatchValidation* PlanCourtRecord(TMatchValidations& records, TPlayer* player, TMatch* match, int reason,
                            const QString& comment)
{
    TMatchValidation* v = records.Add();
    v->FPlayer = player;
    v->FMatch = match;
    v->FReason = reason;
    v->FComment = comment;
    return v;
}

} // namespace

// The order at the end matters: tournament, settings and day are set before the signals are
// connected, so nothing rebuilds the list half way. DayChosen() is therefore called by hand once.
TfrmPlanCourt::TfrmPlanCourt(QWidget* owner, TTournament* tournament, TImageList* images, TImageList* flagImages)
    : QDialog(owner), FTournament(tournament), FImages(images),
      FMatchValidations(std::make_unique<TMatchValidations>()), FConflictMatches(std::make_unique<TMatchList>())
{
    setObjectName(QStringLiteral("frmPlanCourt"));
    setWindowTitle(QStringLiteral("%1 Planning").arg(CourtTerms[0]));
    QSize size(1100, 760);
    // Shrinks the dialog to the usable screen area in each direction: with 1024 by 728 available,
    // 1100 by 760 becomes 1024 by 728.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const auto legend = [this, top](int level, const char* text) {
        top->addWidget(Swatch(this, CourtPlanLevelColor(level)));
        top->addWidget(new QLabel(QLatin1String(text), this));
    };
    legend(1, "Player with multiple matches");
    legend(3, "Player with conflict");
    legend(5, "Player with 2 matches at same time");
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Day:"), this));
    cbDay = new QComboBox(this);
    cbDay->setObjectName(QStringLiteral("cbDay"));
    top->addWidget(cbDay);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    FPlanner = new TCourtPlanner(this);
    FPlanner->SetImages(images);
    FPlanner->SetFlagImages(flagImages);
    middle->addWidget(FPlanner, 1);
    lvMatch = new QTreeWidget(this);
    lvMatch->setObjectName(QStringLiteral("lvMatch"));
    lvMatch->setRootIsDecorated(false);
    lvMatch->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMatch->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Draw"), QStringLiteral("Round"),
                              QStringLiteral("Time"), QStringLiteral("Comment")});
    lvMatch->setColumnWidth(0, 24);
    lvMatch->setColumnWidth(2, 100);
    lvMatch->setColumnWidth(5, 120);
    lvMatch->setMinimumWidth(300);
    middle->addWidget(lvMatch);
    layout->addLayout(middle, 1);

    auto* bottom = new QGridLayout;
    chkShowFlags = new QCheckBox(QStringLiteral("Show flags"), this);
    chkShowFlags->setObjectName(QStringLiteral("chkShowFlags"));
    chkShowFlags->setChecked(true);
    bottom->addWidget(chkShowFlags, 0, 0);
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblMatchTitle = label("lblMatchTitle");
    lblTeam1A = label("lblTeam1A");
    lblTeam1B = label("lblTeam1B");
    lblMatchTitle2 = label("lblMatchTitle2");
    lblTeam2A = label("lblTeam2A");
    lblTeam2B = label("lblTeam2B");
    auto* info1 = new QVBoxLayout;
    auto* info2 = new QVBoxLayout;
    for (QLabel* l : {lblMatchTitle, lblTeam1A, lblTeam1B})
        info1->addWidget(l);
    for (QLabel* l : {lblMatchTitle2, lblTeam2A, lblTeam2B})
        info2->addWidget(l);
    bottom->addLayout(info1, 1, 0, 3, 1);
    bottom->addLayout(info2, 1, 1, 3, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Rest time:"), this), 0, 2);
    udRestTime = UpDown(this, "udRestTime", 0, 1440, 5);
    bottom->addWidget(udRestTime, 0, 3);
    chkLateFinish = new QCheckBox(QStringLiteral("Late Finish - Early Start"), this);
    chkLateFinish->setObjectName(QStringLiteral("chkLateFinish"));
    chkLateFinish->setChecked(true);
    bottom->addWidget(chkLateFinish, 1, 2, 1, 2);
    const auto timeEdit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        // The mask limits the characters, not the range: 27:80 can be typed. The text therefore
        // goes through ParseValidationTime() before it is used.
        e->setInputMask(QStringLiteral("90:00;_"));
        e->setMaximumWidth(60);
        return e;
    };
    edtTime1 = timeEdit("edtTime1");
    edtTime2 = timeEdit("edtTime2");
    bottom->addWidget(new QLabel(QStringLiteral("Finish After:"), this), 2, 2);
    bottom->addWidget(edtTime1, 2, 3);
    bottom->addWidget(new QLabel(QStringLiteral("Start Before:"), this), 3, 2);
    bottom->addWidget(edtTime2, 3, 3);
    cbSaveCourt = new QComboBox(this);
    cbSaveCourt->setObjectName(QStringLiteral("cbSaveCourt"));
    bottom->addWidget(cbSaveCourt, 0, 4);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        // Without this a focused Save or Undo button would become the one that Enter presses. Only
        // OK is made the default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* btnSave = button("btnSave", "Save");
    QPushButton* btnUndo = button("btnUndo", "Undo");
    QPushButton* btnOK = button("btnOK", "OK");
    QPushButton* btnCancel = button("btnCancel", "Cancel");
    btnOK->setDefault(true);
    bottom->addLayout(buttons, 3, 4);
    layout->addLayout(bottom);

    // Filled in the order the form has always done it: the planner learns its tournament before a day.
    FPlanner->SetTournament(FTournament);
    for (QLabel* l : {lblMatchTitle, lblTeam1A, lblTeam1B, lblMatchTitle2, lblTeam2A, lblTeam2B})
        l->clear();
    // Save() passes the index of the chosen entry to the planner as the save mode, so the order of
    // these entries must not change on its own.
    cbSaveCourt->addItems({QStringLiteral("Save %1: NO").arg(CourtTerms[3]),
                           QStringLiteral("Save %1: YES").arg(CourtTerms[3]),
                           QStringLiteral("Clear %1/save location").arg(CourtTerms[1])});
    cbSaveCourt->setCurrentIndex(1);
    if (FTournament)
        for (TTournamentDay* day : *FTournament->TournamentDays)
            cbDay->addItem(CheckDayText(day->FDate), Pointer(day));
    ReadSettings();
    // Reopens the day stored last time. If that ID is missing or no longer in the list, the first
    // day is used, and with no days the index is -1.
    const int chosenID = PlanCourtReadOr<int>([] { return ReadSettingInteger(QStringLiteral("checkresttimeday"), -1); }, -1);
    int chosen = cbDay->count() > 0 ? 0 : -1;
    for (int i = 0; i < cbDay->count(); ++i)
        if (ObjectAt<TTournamentDay>(cbDay, i)->ID() == chosenID)
            chosen = i;
    cbDay->setCurrentIndex(chosen);
    DayChosen();

    connect(cbDay, &QComboBox::currentIndexChanged, this, [this] { DayChosen(); });
    // The rest time is used in two places, the planner and the side list, and both must follow a
    // change.
    connect(udRestTime, &QSpinBox::valueChanged, this, [this](int value) {
        FPlanner->SetRestTime(value);
        BuildList();
    });
    // Fires on every keystroke, so the list is also built while a time is half typed; BuildList()
    // has fallback hours for that.
    connect(edtTime1, &QLineEdit::textChanged, this, [this] { BuildList(); });
    connect(edtTime2, &QLineEdit::textChanged, this, [this] { BuildList(); });
    connect(chkLateFinish, &QCheckBox::toggled, this, [this] { BuildList(); });
    connect(chkShowFlags, &QCheckBox::toggled, this, [this](bool on) { FPlanner->SetShowFlags(on); });
    connect(lvMatch, &QTreeWidget::itemDoubleClicked, this, [this] { SelectListMatch(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnUndo, &QPushButton::clicked, this, [this] { Undo(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // The planner reports back through these callbacks: a changed selection, a drag over a point
    // and a drop.
    FPlanner->OnChange = [this](QWidget*) { ShowSelectedMatch(); };
    FPlanner->OnDragOverPoint = [this](const QPoint& p) { DragOver(p); };
    FPlanner->OnDropPoint = [this](const QPoint& p) { DropAt(p); };
}

TfrmPlanCourt::~TfrmPlanCourt() = default;

TTournamentDay* TfrmPlanCourt::SelectedDay() const
{
    return SelectedObject<TTournamentDay>(cbDay);
}

void TfrmPlanCourt::ReadSettings()
{
    udRestTime->setValue(PlanCourtReadOr<int>([] { return ReadSettingInteger(QStringLiteral("PlanCourtRestTime"), 180); }, 180));
    // Passed on by hand because the spin box is not yet connected when the constructor reads the
    // settings.
    FPlanner->SetRestTime(udRestTime->value());
    edtTime1->setText(TimeToHHNN(
        PlanCourtReadOr<double>([] { return ReadSettingFloat(QStringLiteral("LateAfter"), EncodeTime(19, 0, 0, 0)); },
                       EncodeTime(19, 0, 0, 0))));
    edtTime2->setText(TimeToHHNN(
        PlanCourtReadOr<double>([] { return ReadSettingFloat(QStringLiteral("LateBefore"), EncodeTime(10, 0, 0, 0)); },
                       EncodeTime(10, 0, 0, 0))));
}

// A time that cannot be parsed is not written, so the value stored earlier stays.
void TfrmPlanCourt::WriteSettings()
{
    PlanCourtWrite([this] { WriteSettingInteger(QStringLiteral("PlanCourtRestTime"), udRestTime->value()); });
    TDateTime time = 0;
    if (ParseValidationTime(edtTime1->text(), time))
        PlanCourtWrite([time] { WriteSettingFloat(QStringLiteral("LateAfter"), time); });
    if (ParseValidationTime(edtTime2->text(), time))
        PlanCourtWrite([time] { WriteSettingFloat(QStringLiteral("LateBefore"), time); });
    if (TTournamentDay* day = SelectedDay())
        PlanCourtWrite([day] { WriteSettingInteger(QStringLiteral("checkresttimeday"), day->ID()); });
    PlanCourtWrite([this] { WriteSettingBool(QStringLiteral("CheckLateFinish"), chkLateFinish->isChecked()); });
}

void TfrmPlanCourt::RecordDay(TTournamentDay* day)
{
    if (!day || !FTournament)
        return;
    TMatchList matches;
    FTournament->GetMatchesPerDay(day, &matches);
    // try_emplace leaves an existing record alone. If a match recorded at 10:00 is moved to 11:00
    // and its day is shown again, the record stays 10:00, and the match is not added to the order
    // a second time.
    for (TMatch* m : matches)
        if (FRecorded.try_emplace(m, m->FPlayTime, m->FCourt).second)
            FRecordOrder.push_back(m);
}

// Recording comes first, because once the planner has the day its matches can be dragged.
void TfrmPlanCourt::DayChosen()
{
    TTournamentDay* day = SelectedDay();
    RecordDay(day);
    FPlanner->SetTournamentDay(day);
    ShowSelectedMatch();
    BuildList();
}

// Starts from nothing each time and leaves the list empty without a day. The late-finish records
// come first, then the rest-time records, and each record becomes one row.
void TfrmPlanCourt::BuildList()
{
    FMatchValidations->Clear();
    FConflictMatches->Clear();
    lvMatch->clear();
    TTournamentDay* day = SelectedDay();
    if (!FTournament || !day)
        return;
    TMatchList matches;
    if (chkLateFinish->isChecked()) {
        TLateRule rule;
        // Text that does not parse falls back to a fixed hour, so the rule has both limits
        // whatever is in the fields.
        if (!ParseValidationTime(edtTime1->text(), rule.FinishAfter))
            rule.FinishAfter = EncodeTime(20, 0, 0, 0);
        if (!ParseValidationTime(edtTime2->text(), rule.StartBefore))
            rule.StartBefore = EncodeTime(10, 0, 0, 0);
        // The planner knows no order-of-play lines: only the times count.
        rule.OOPAfter = INT_MAX;
        rule.OOPBefore = INT_MIN;
        for (TPlayer* player : *FTournament->Players) {
            PlayerMatchesToPlay(player, matches);
            for (int i = 0; i < matches.Count(); ++i)
                for (int j = i + 1; j < matches.Count(); ++j) {
                    TMatch* a = matches.Get(i);
                    TMatch* b = matches.Get(j);
                    // One match of the pair on the chosen day is enough. A Friday evening match
                    // and a Saturday morning match of one player are thus compared whether Friday
                    // or Saturday is shown.
                    if ((MatchOnDay(a, day->FDate) || MatchOnDay(b, day->FDate)) &&
                        LateFinishEarlyStart(a, b, rule) > 0) {
                        // Both matches are recorded for every pair that fails, so a match in two
                        // such pairs gets two rows here.
                        PlanCourtRecord(*FMatchValidations, player, a, srLateFinish, QStringLiteral("Late Finish/Early Start"));
                        PlanCourtRecord(*FMatchValidations, player, b, srLateFinish, QStringLiteral("Late Finish/Early Start"));
                    }
                }
        }
    }
    const int rest = udRestTime->value();
    for (TPlayer* player : *FTournament->Players) {
        PlayerMatchesOnDay(player, day->FDate, matches);
        // Collects each match once per player, however many others are too near. With a rest time
        // of 180 minutes and matches at 10:00, 12:00 and 14:00, the first and last are 240 minutes
        // apart, but each is 120 from the middle one, so all three are listed once. The gap runs
        // from play time to play time, and exactly 180 minutes is enough.
        TMatchList close;
        for (int i = 0; i < matches.Count(); ++i)
            for (int j = i + 1; j < matches.Count(); ++j)
                if (std::abs(MinutesApart(matches.Get(i)->FPlayTime, matches.Get(j)->FPlayTime)) < rest)
                    for (TMatch* m : {matches.Get(i), matches.Get(j)})
                        if (close.IndexOf(m) < 0)
                            close.Add(m);
        for (TMatch* m : close)
            PlanCourtRecord(*FMatchValidations, player, m, srRestTime, QStringLiteral("Rest Time"));
    }
    for (const TMatchValidation* v : *FMatchValidations) {
        auto* item = new QTreeWidgetItem(lvMatch);
        TMatch* m = v->FMatch;
        const TPlayer* p = v->FPlayer;
        if (FImages && m && p &&
            (m->Player1() == p || m->Player2() == p || m->Player3() == p || m->Player4() == p))
            item->setIcon(0, QIcon(FImages->Picture(SportMatchImage)));
        item->setText(1, p ? p->FLName() : QString());
        if (m) {
            item->setText(2, m->FDraw ? m->FDraw->DrawName() : QString());
            item->setText(3, m->FRoundName);
            // A play time of 0 means that no time is set, and the cell stays blank.
            item->setText(4, m->FPlayTime != 0 ? m->PlayTimeAsString() : QString());
        }
        item->setText(5, v->FComment);
        item->setData(0, PlanCourtMatchRole, QVariant::fromValue<quintptr>(quintptr(m)));
        // Adds one entry per row, repeats included, so that an index in this list is also a row
        // number. ShowSelectedMatch() relies on that.
        FConflictMatches->Add(m);
    }
}

// Describes the planner's selected match in the first group of labels and, if the match has a
// problem, moves the side list to it.
void TfrmPlanCourt::ShowSelectedMatch()
{
    TMatch* m = FPlanner->SelectedMatch();
    if (!m) {
        lblMatchTitle->setText(QStringLiteral("No Match"));
        lblTeam1A->clear();
        lblTeam1B->clear();
        return;
    }
    lblMatchTitle->setText((m->FDraw ? m->FDraw->DrawName() : QString()) + QLatin1Char(' ') + m->FRoundName +
                           QLatin1Char(' ') + m->MatchNrStr());
    lblTeam1A->setText(m->Team1(false, false, false));
    lblTeam1B->setText(m->Team2(false, false, false));
    // A match may have several rows; the index found leads to one of them. Making that row current
    // does not reach back to the planner, since only a double click does.
    const int row = FConflictMatches->IndexOf(m);
    if (row >= 0 && row < lvMatch->topLevelItemCount()) {
        QTreeWidgetItem* item = lvMatch->topLevelItem(row);
        lvMatch->setCurrentItem(item);
        lvMatch->scrollToItem(item);
    }
}

// Fills the second group of labels with the match under the pointer, so it can be read next to the
// selected one before the drop. Over a cell without a match they are cleared.
void TfrmPlanCourt::DragOver(const QPoint& point)
{
    const TMatch* m = FPlanner->MatchAt(point.x(), point.y());
    if (!m) {
        lblMatchTitle2->clear();
        lblTeam2A->clear();
        lblTeam2B->clear();
        return;
    }
    lblMatchTitle2->setText((m->FDraw ? m->FDraw->DrawName() : QString()) + QLatin1Char(' ') + m->FRoundName +
                            QLatin1Char(' ') + m->MatchNrStr());
    lblTeam2A->setText(m->Team1(false, false, false));
    lblTeam2B->setText(m->Team2(false, false, false));
}

// The source is the planner's current cell and the target is the cell under the drop point. Row 0
// and column 0 are refused on both ends or fail the checks below, and both rows must have a time.
void TfrmPlanCourt::DropAt(const QPoint& point)
{
    TTournamentDay* day = FPlanner->TournamentDay();
    const TOrvaneGridCell* target = FPlanner->ItemAt(point.x(), point.y());
    if (!day || !target || target->Row() < 1 || target->Col() < 1)
        return;
    const int sourceCol = FPlanner->Col();
    const int sourceRow = FPlanner->Row();
    const int targetCol = target->Col();
    const int targetRow = target->Row();
    TTournamenttime* sourceTime = FPlanner->RowTime(sourceRow);
    TTournamenttime* targetTime = FPlanner->RowTime(targetRow);
    if (!sourceTime || !targetTime || sourceCol < 1)
        return;
    TOrvaneGridCell* sourceCell = FPlanner->GetCell(sourceCol, sourceRow);
    TOrvaneGridCell* targetCell = FPlanner->GetCell(targetCol, targetRow);
    // Swapping covers both cases: an occupied target sends its match back to the source cell, and
    // an empty one leaves the source empty.
    std::swap(sourceCell->Data, targetCell->Data);
    // The date comes from the day and only the time from the row. Dragging a 10:30 match onto a
    // 12:00 row holding another match gives the first 12:00 and the second 10:30, both on this
    // day.
    const TDateTime date = DateOf(day->FDate);
    if (auto* back = static_cast<TMatch*>(sourceCell->Data))
        back->SetPlayTime(date + TimeOf(sourceTime->FTime));
    if (auto* dragged = static_cast<TMatch*>(targetCell->Data))
        dragged->SetPlayTime(date + TimeOf(targetTime->FTime));
    // Column and row change as one step, so the selection does not stop at the cell in the new
    // column but the old row.
    FPlanner->BeginUpdate();
    FPlanner->SetCol(targetCol);
    FPlanner->SetRow(targetRow);
    FPlanner->EndUpdate();
    // The play times have changed, so the planner and then the side list have to be worked out
    // again.
    FPlanner->Recalculate();
    lblMatchTitle2->clear();
    lblTeam2A->clear();
    lblTeam2B->clear();
    BuildList();
}

// The planner fills the list of changed matches, which are then saved in one planning batch.
// Updating their records afterwards also means that OK no longer sees them as moved.
void TfrmPlanCourt::Save()
{
    if (!FTournament)
        return;
    TMatchList changed;
    FPlanner->SaveChanges(changed, cbSaveCourt->currentIndex());
    RunInPlanningBatch(FTournament, [&changed] {
        for (TMatch* m : changed)
            m->Save();
    });
    // What is saved is what Cancel returns to.
    for (TMatch* m : changed)
        FRecorded[m] = {m->FPlayTime, m->FCourt};
}

// Leaves the recorded times alone, so Cancel can still go back to them afterwards.
void TfrmPlanCourt::Undo()
{
    FPlanner->RestoreChanges();
    BuildList();
}

// Goes through the matches of every day shown and saves those whose play time differs from the
// record. A difference in court alone does not cause a save here.
void TfrmPlanCourt::OK()
{
    WriteSettings();
    if (cbDay->count() == 0)
        return;
    for (TMatch* m : FRecordOrder) {
        auto& recorded = FRecorded[m];
        if (m->FPlayTime == recorded.first)
            continue;
        m->Save();
        // The reverse match takes over the same time and needs its own save, or the two would
        // disagree.
        if (TMatch* reverse = m->GetReverseMatch()) {
            reverse->SetPlayTime(m->FPlayTime);
            reverse->Save();
        }
        // Updated match by match, so a time already stored no longer counts as a move.
        recorded.first = m->FPlayTime;
    }
    accept();
}

// Sets back only the matches whose time differs from the record, on all days shown. It must call
// QDialog::reject() by name, because the override below calls Cancel() and the two would call each
// other without end.
void TfrmPlanCourt::Cancel()
{
    for (TMatch* m : FRecordOrder)
        if (m->FPlayTime != FRecorded[m].first)
            m->SetPlayTime(FRecorded[m].first);
    QDialog::reject();
}

// Qt sends Escape and the window's close button through reject(), so these ways out restore the
// times as the Cancel button does.
void TfrmPlanCourt::reject()
{
    Cancel();
}

void TfrmPlanCourt::SelectListMatch()
{
    QTreeWidgetItem* item = lvMatch->currentItem();
    // An item can stay current after its selection is cleared, so both are checked before the
    // planner is moved.
    if (!item || !item->isSelected())
        return;
    FPlanner->SelectMatch(PlanCourtRowMatch(item));
}
