// What the draw view does with the keyboard, a double click and the window's draw commands: every
// command works on the match behind the current cell through the model, whose events reach the window;
// and the cursor walks the bracket from a place to the places it is fed by or feeds.
#include "controls/OrvaneDraw.h"

#include "foundation/DebugLog.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

// Types whose cursor follows the feeding and fed places of a knock-out bracket.
bool WalksBracket(int drawType)
{
    switch (drawType) {
    case dtElimination:
    case dtMonrad:
    case dtQualifying:
    case dtContinuousFeedIn:
    case dtAMT:
    case dtRankingSystem16_5:
    case dtDoubleElimination:
        return true;
    default:
        return false;
    }
}

// Compass and matchplay sheets whose odd areas run from right to left.
bool WalksSections(int drawType)
{
    return drawType == dtCompass || drawType == dtMatchplay;
}

int PlanningArea(const TMatch* m)
{
    return m->FPlanning / 100000;
}

void ShowNoMatch()
{
    ShowMessage(QStringLiteral("no match"));
}

// The real match behind a place that is not one (the reverse side of a round-robin result), else the place.
TMatch* MatchOrItsMirror(TMatch* m)
{
    if (!m->IsMatch())
        if (TMatch* mirror = m->GetReverseMatch())
            return mirror;
    return m;
}

} // namespace

TMatch* TOrvaneDraw::SelectedMatch() const
{
    const TOrvaneTableCell* cell = GetCell(Col(), Row());
    return cell ? static_cast<TMatch*>(cell->Data) : nullptr;
}

TMatch* TOrvaneDraw::RealSelectedMatch() const
{
    TMatch* m = SelectedMatch();
    if (!m || m->IsMatch())
        return m;
    TMatch* mirror = m->GetReverseMatch();
    return mirror && mirror->IsMatch() ? mirror : nullptr;
}

// --- commands

void TOrvaneDraw::DrawEnter()
{
    const TMatch* m = SelectedMatch();
    if (!m)
        return;
    // A Swiss ladder's rows of a round are all fed; its entry lines are the whole thousands.
    const bool entryLine =
        FDraw && FDraw->FDrawType == dtSwissLadder ? m->FPlanning % 1000 == 0 : m->FSource1 == nullptr;
    if (!entryLine) {
        MatchProperties();
        return;
    }
    if (FDrawSubType == odMain)
        SelectEntry();
    else if (FDrawSubType == vdConsolation)
        SelectConsolationEntry();
}

TMatch* TOrvaneDraw::SelectedMatchOrSay() const
{
    TMatch* m = SelectedMatch();
    if (!m)
        ShowNoMatch();
    return m;
}

void TOrvaneDraw::RequestForRealMatch(void (TMatch::*Request)())
{
    if (!SelectedMatchOrSay())
        return;
    if (TMatch* m = RealSelectedMatch())
        (m->*Request)();
}

void TOrvaneDraw::SelectEntry()
{
    TMatch* m = SelectedMatchOrSay();
    if (m && !m->FSource1)
        m->SelectEntry();
}

void TOrvaneDraw::SelectConsolationEntry()
{
    TMatch* m = SelectedMatchOrSay();
    if (m && FDraw && FDraw->FConsolation != ctRepechageSemiFinalist && !m->FSource1)
        m->SelectConsolationEntry();
}

void TOrvaneDraw::InsertFirstMatchConsolationEntry()
{
    TMatch* m = SelectedMatchOrSay();
    if (m && FDraw && FDraw->FConsolation == ctFirstMatch && m->IsLoser())
        m->SelectConsolationEntry();
}

void TOrvaneDraw::MatchProperties()
{
    RequestForRealMatch(&TMatch::Properties);
}

void TOrvaneDraw::PlanMatch()
{
    RequestForRealMatch(&TMatch::Plan);
}

void TOrvaneDraw::ShowMatch()
{
    RequestForRealMatch(&TMatch::Show);
}

void TOrvaneDraw::ShowOOPMatch()
{
    RequestForRealMatch(&TMatch::ShowOOP);
}

void TOrvaneDraw::ShowDebugInfo()
{
    if (const TMatch* m = SelectedMatchOrSay())
        m->ShowDebugInfo();
}

void TOrvaneDraw::Switch12()
{
    const TMatch* m = SelectedMatchOrSay();
    if (m && IsDoublesDraw() && m->FEntry) {
        m->FEntry->Switch();
        Repaint();
    }
}

void TOrvaneDraw::ReplacePartner()
{
    TMatch* m = SelectedMatchOrSay();
    if (m && !m->FSource1)
        m->ReplacePartner();
}

void TOrvaneDraw::StageEntryProperties()
{
    TMatch* m = SelectedMatchOrSay();
    if (m && m->FEntry)
        m->StageEntryProperties();
}

void TOrvaneDraw::EntryProperties()
{
    TMatch* m = SelectedMatchOrSay();
    if (m && m->FEntry)
        m->EntryProperties();
}

void TOrvaneDraw::ForwardByes()
{
    if (!FDraw)
        return;
    FDraw->ForwardByes();
    Repaint();
}

void TOrvaneDraw::ClearMatch()
{
    TMatch* m = SelectedMatchOrSay();
    if (!m)
        return;
    m = MatchOrItsMirror(m);
    TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    if (m->FSource1) {
        // A deciding match the final made needless keeps the result the final gave it.
        if (TMatch::SayPlayedOn(m->ResultChangeBlocker(wnNone)) || m->SayResultRefused(wnNone, ssNormal, false))
            return;
        if (MessageDlg(QStringLiteral("Clear Match?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        // The save made while clearing must see a change, so that the cleared result is uploaded.
        m->CacheUpdate();
        m->Clear();
        if (event)
            event->UpdateStatus();
        // Judo schedules by mats and weight classes: its players' clashes are not checked here.
        if (::Tournament && ::Tournament->FSport != spJudo && m->FPlanning != 0)
            for (const TMatch* source : {m->FSource1, m->FSource2})
                if (source && source->FEntry)
                    source->FEntry->CheckConflicts(true);
    } else if (m->FEntry || m->FLink) {
        DeleteEntry();
        if (event)
            event->UpdateStatus();
    } else if (m->FShowBye) {
        m->FShowBye = false;
        m->Save();
    }
}

void TOrvaneDraw::DeleteEntry()
{
    TMatch* m = SelectedMatchOrSay();
    if (!m)
        return;
    m = MatchOrItsMirror(m);
    // A participant who has played on stays until that result is cleared, and so does one who went on by a bye
    // (Clear takes the entry and leaves the link, or takes the link).
    if (TMatch::SayPlayedOn(m->PlacementBlocker(nullptr, m->FEntry ? m->FLink : nullptr)))
        return;
    const QString question = QStringLiteral("Are you sure you want to remove %1 from the draw?");
    if (m->FEntry) {
        if (MessageDlg(question.arg(m->FEntry->Caption(false)), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    } else if (m->FLink) {
        if (MessageDlg(question.arg(m->FLink->FName), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(QStringLiteral("Delete player/link from draw"));
    log.Add(QStringLiteral("Draw:") + (m->FDraw ? m->FDraw->FullDrawName() : QString()));
    log.Add(QStringLiteral("Line:") + QString::number(m->FPlanning % 1000));
    if (m->FEntry) {
        if (const TStageEntry* se = m->FEntry->FStageEntries->FindStage(m->FDraw ? m->FDraw->FStage : nullptr))
            log.Add(QStringLiteral("Entry:") + m->FEntry->Caption(false) + QLatin1Char(' ') +
                    QStringLiteral("[Seed: %1] [Status: %2]").arg(se->Seed(), se->StatusName()));
    } else if (m->FLink) {
        log.Add(QStringLiteral("Link:") + m->FLink->FName);
    }
    SaveTournamentLog(4, 10, m->ID());
    m->Clear();
    if (Edition() == 1 && ::Tournament)
        ::Tournament->UpdateStatus(32, m);
}

// --- finding places

TOrvaneTableCell* TOrvaneDraw::FirstCell(const std::function<bool(const TOrvaneTableCell*)>& Wanted) const
{
    const TOrvaneTableRows& rows = OrvaneTableRows();
    for (int r = 1; r < rows.Count(); ++r)
        for (TOrvaneTableCell* cell : rows[r]->OrvaneTableCells)
            if (Wanted(cell))
                return cell;
    return nullptr;
}

bool TOrvaneDraw::MakeCurrent(const TOrvaneTableCell* Cell)
{
    if (!Cell)
        return false;
    BeginUpdate();
    SetRow(Cell->Row());
    SetCol(Cell->Col());
    EndUpdate();
    return true;
}

bool TOrvaneDraw::SelectMatch(TMatch* Match)
{
    return MakeCurrent(FirstCell([Match](const TOrvaneTableCell* cell) { return cell->Data == Match; }));
}

bool TOrvaneDraw::IsMatchVisible(TMatch* Match) const
{
    return FirstCell([Match](const TOrvaneTableCell* cell) { return cell->Data == Match; }) != nullptr;
}

void TOrvaneDraw::SelectPlanning(int Planning)
{
    MakeCurrent(FirstCell([Planning](const TOrvaneTableCell* cell) { return cell->Tag == Planning; }));
}

void TOrvaneDraw::ShowOpponent(TMatch* Match)
{
    if (!Match || !FDraw || (FDraw->FDrawType != dtElimination && FDraw->FDrawType != dtQualifying) ||
        Match->FPlanning % 2 == 0)
        return;
    const auto zoomed = [this](int value) { return int(Round(double(value) * Zoom() / 100)); };
    int fixed = 0;
    for (int r = 0; r < FixedRows() && r < Rows(); ++r)
        fixed += OrvaneTableRows()[r]->Height;
    const int F = zoomed(fixed);
    const auto tagAt = [this](int r) {
        const TOrvaneTableCell* cell = GetCell(Col(), r);
        return cell ? cell->Tag : 0;
    };
    int top = Row();
    while (top - 1 >= FixedRows() && tagAt(top - 1) == Match->FPlanning)
        --top;
    const int T = zoomed(RowTop(top));
    int bottomRow = -1;
    for (int r = Row(); r < Rows(); ++r)
        if (tagAt(r) == Match->FPlanning + 1)
            bottomRow = r;
    if (bottomRow < 0)
        return;
    const int B = zoomed(RowTop(bottomRow) + OrvaneTableRows()[bottomRow]->Height);
    const int H = height();
    if (H >= B)
        return;
    QScrollBar* bar = verticalScrollBar();
    // When both places do not fit, the match's place goes to the top, below the fixed rows.
    const int position = H - 2 * F < B - T ? bar->value() + T - F : bar->value() + B - H + F;
    bar->setValue(position);
}

// --- the table's cursor

bool TOrvaneDraw::CanSelectCell(TOrvaneTableCell* Cell)
{
    return Cell && Cell->Data;
}

bool TOrvaneDraw::IsCellSelected(TOrvaneTableCell* OrvaneTableCell)
{
    return IsCellInCurrentBlock(OrvaneTableCell);
}

void TOrvaneDraw::MoveDown()
{
    MoveDownToNextTag();
}

void TOrvaneDraw::MoveUp()
{
    MoveUpToNextTag();
}

void TOrvaneDraw::MoveLeft()
{
    if (!FDraw)
        return;
    const int type = FDraw->FDrawType;
    if (WalksBracket(type) || WalksSections(type)) {
        const TMatch* m = SelectedMatch();
        if (!m)
            return;
        const TMatch* target = nullptr;
        if (WalksSections(type) && PlanningArea(m) % 2 != 0) {
            target = m->FWinnerTo;
        } else {
            target = m->FSource1;
            // A place fed from another area (a consolation fed by the main draw) goes where its loser goes.
            if (!target || PlanningArea(target) != PlanningArea(m))
                target = m->FLoserTo;
        }
        if (target)
            SelectPlanning(target->FPlanning);
        return;
    }
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    if (!current)
        return;
    for (int c = Col() - 1; c >= FixedCols(); --c) {
        const TOrvaneTableCell* cell = GetCell(c, Row());
        if (cell && cell->Tag != current->Tag && cell->Tag != 0) {
            SetCol(c);
            return;
        }
    }
}

void TOrvaneDraw::MoveRight()
{
    if (!FDraw)
        return;
    const int type = FDraw->FDrawType;
    if (WalksBracket(type) || WalksSections(type)) {
        const TMatch* m = SelectedMatch();
        if (!m)
            return;
        const TMatch* target = WalksSections(type) && PlanningArea(m) % 2 != 0 ? m->FSource1 : m->FWinnerTo;
        if (target)
            SelectPlanning(target->FPlanning);
        return;
    }
    MoveRightToNextTag();
}

// --- keys and mouse

QString TOrvaneDraw::WriteDeveloperXSL()
{
    // Written beside the daily log under the time of writing, never over a fixed file of the user's.
    const QString folder = TDebugLog::Folder();
    if (!QDir().mkpath(folder))
        return {};
    const QString fileName = QDir(folder).filePath(
        QStringLiteral("draw-%1.xsl").arg(FormatDateTime(QStringLiteral("yyyymmdd-hhnnss"), Now())));
    TStringList xsl;
    AsXSL(&xsl);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(xsl.Text().toUtf8());
    file.close();
    WriteDebugLog(QStringLiteral("Draw XSL written to ") + QDir::toNativeSeparators(fileName));
    return fileName;
}

void TOrvaneDraw::keyPressEvent(QKeyEvent* event)
{
    RunKeyCommands(event, {
                              {Qt::Key_Return, TKeyNeeds::Control, [this] { InsertFirstMatchConsolationEntry(); }},
                              {Qt::Key_Return, TKeyNeeds::Nothing, [this] { DrawEnter(); }},
                              {Qt::Key_Delete, TKeyNeeds::Nothing, [this] { ClearMatch(); }},
                              {Qt::Key_F5, TKeyNeeds::ControlAltShift, [this] { ShowDebugInfo(); }, false},
                              {Qt::Key_F6, TKeyNeeds::Shift, [this] { ShowOOPMatch(); }},
                              {Qt::Key_F6, TKeyNeeds::Nothing, [this] { ShowMatch(); }},
                              {Qt::Key_F7, TKeyNeeds::Nothing, [this] { PlanMatch(); }},
                              {Qt::Key_F12, TKeyNeeds::Nothing, [this] { ReplacePartner(); }},
                              {Qt::Key_Z, TKeyNeeds::ControlAltShift, [this] { WriteDeveloperXSL(); }, false},
                          });
}

void TOrvaneDraw::OpenCurrentCell()
{
    DrawEnter();
}

void TOrvaneDraw::CursorMoved()
{
    ScrollTagIntoView();
}
