/*
 * Fills the setup lists for the global Tournament: one of its divisions, and one that shows either
 * its scoring formats or its draw formats. A row is tied to its model object, so a command takes
 * the selected object, opens the dialog for it, changes the model and usually rebuilds the rows
 * with Load. Load clears the list, so a command that wants to keep the selection calls Select
 * afterwards with the pointer it held. The division dialogs are looked up by name in Launchers and
 * may be absent, while the format dialogs are created here.
 */
#include "setup/tournament/TournamentListPages.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "setup/DrawFormatProperties.h"
#include "setup/ScoreFormatProperties.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The hourglass for the length of a scope.
struct TBusy {
    // Qt stacks override cursors, so each set needs exactly one restore. Leaving that to the
    // destructor covers every way out of the scope.
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TLeague* TDivisionListPage::SelectedDivision() const
{
    // The first text is for an empty list, the second for a list without a selection. A null
    // result means the user has already been told, so callers just return.
    return static_cast<TLeague*>(SelectedOrSay(QStringLiteral("There are no divisions: add one with Add."),
                                               QStringLiteral("Please select a division")));
}

void* TFormatListPage::SelectedFormat() const
{
    // FKind picks the wording only. The pointer comes back untyped, and the helpers below cast it
    // again by the same FKind.
    return FKind == fkScoring ? SelectedOrSay(QStringLiteral("There are no scoring formats: add one with Add."),
                                              QStringLiteral("Please select a scoring format"))
                              : SelectedOrSay(QStringLiteral("There are no draw formats: add one with Add."),
                                              QStringLiteral("Please select a draw format"));
}

// --- divisions

TDivisionListPage::TDivisionListPage(QWidget* parent)
    : TSetupListPage(parent, QStringLiteral("lvDivisions"),
                     {{QStringLiteral("Name"), 160},
                      {QStringLiteral("Gender"), 70},
                      {QStringLiteral("Min"), 40, true},
                      {QStringLiteral("Max"), 40, true},
                      {QStringLiteral("Fee"), 70, true},
                      {QStringLiteral("Contest Time"), 80, true},
                      {QStringLiteral("Extra"), 60, true}})
{
    btnAdd = AddButton(QStringLiteral("btnAddDivision"), QStringLiteral("Add"));
    btnEdit = AddButton(QStringLiteral("btnEditDivision"), QStringLiteral("Edit"));
    btnDelete = AddButton(QStringLiteral("btnDeleteDivision"), QStringLiteral("Delete"));
    btnUp = AddButton(QStringLiteral("btnDivisionUp"), QStringLiteral("Move Up"));
    btnDown = AddButton(QStringLiteral("btnDivisionDown"), QStringLiteral("Move Down"));
    btnPick = AddButton(QStringLiteral("btnPickDivisions"), QStringLiteral("Pick"));
    btnSort = AddButton(QStringLiteral("btnSortDivisions"), QStringLiteral("Sort"));
    ButtonBar->addStretch();
    connect(btnAdd, &QPushButton::clicked, this, &TDivisionListPage::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TDivisionListPage::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TDivisionListPage::DeleteClick);
    // MoveClick reads just the sign of the step: negative is towards the top, positive towards the
    // bottom.
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveClick(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveClick(1); });
    connect(btnPick, &QPushButton::clicked, this, &TDivisionListPage::PickClick);
    connect(btnSort, &QPushButton::clicked, this, &TDivisionListPage::SortClick);
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    OnEnterKey = [this] { EditClick(); };
    OnDeleteKey = [this] { DeleteClick(); };
    UpdateButtons();
}

void TDivisionListPage::UpdateButtons()
{
    // Add and Edit need the properties dialog and Pick needs the category picker, so each is
    // greyed while its launcher is not registered. Delete, the moves and Sort need no dialog and
    // are left alone.
    const bool dialog = Launchers().Has(ListPagesDivisionPropertiesLauncher);
    btnAdd->setEnabled(dialog);
    btnEdit->setEnabled(dialog);
    btnPick->setEnabled(Launchers().Has(ListPagesJudoCategoriesLauncher));
}

void TDivisionListPage::RenumberLeagues()
{
    if (::Tournament)
        ::Tournament->Leagues->CheckDisplayOrder();
}

void TDivisionListPage::Load()
{
    List->clear();
    UpdateButtons();
    if (!::Tournament)
        return;
    TLeagues& leagues = *::Tournament->Leagues;
    // Sorting comes first because the renumbering takes a division's position as its display
    // order. The other way round, the old positions would be written as the new order.
    leagues.Sort();
    RenumberLeagues();
    const bool judo = ::Tournament->FSport == spJudo;
    // Zero ages and a zero fee are shown as blanks: minimum 0, maximum 12 and fee 0 give an empty
    // cell, 12 and an empty cell. Contest time and break are filled for judo only, though the
    // columns exist for every sport.
    for (TLeague* league : leagues)
        AddRow(league,
               {league->FName, GenderName(league->FGender), IntToTextBlankZero(league->FMinAge),
                IntToTextBlankZero(league->FMaxAge), league->FFee > Currency() ? CurrencyToText(league->FFee) : QString(),
                judo ? QString::number(league->FContestTime) : QString(),
                judo ? QString::number(league->FMatchBreak) : QString()});
}

bool TDivisionListPage::OpenDivision(TLeague* league)
{
    const auto* dialog = Launchers().Find<TListPagesDivisionPropertiesLaunch>(ListPagesDivisionPropertiesLauncher);
    // A dialog that is not registered gives false, the same answer as Cancel, so callers treat
    // both as nothing changed.
    return dialog && (*dialog)(window(), league);
}

void TDivisionListPage::AddClick()
{
    // The launcher is tested before the division is made. Otherwise OpenDivision would fail at
    // once and a division would be added just to be deleted again.
    if (!::Tournament || !Launchers().Has(ListPagesDivisionPropertiesLauncher))
        return;
    // The dialog edits a division that is already in the tournament, so a cancelled add has to
    // delete it again.
    TLeague* league = ::Tournament->Leagues->Add();
    league->FName.clear();
    if (!OpenDivision(league)) {
        league->Delete();
        Load();
        return;
    }
    Load();
    // The rows were rebuilt by Load, so the new division is selected by its pointer and not by a
    // row number.
    Select(league);
    if (OnEventsChanged)
        OnEventsChanged();
}

void TDivisionListPage::EditClick()
{
    auto* league = SelectedDivision();
    if (!league || !OpenDivision(league))
        return;
    // The hourglass starts after the dialog has closed and lasts through both reloads, up to the
    // end of the method.
    TBusy busy;
    Load();
    if (OnEventsChanged)
        OnEventsChanged();
    Select(league);
}

void TDivisionListPage::DeleteClick()
{
    auto* league = SelectedDivision();
    if (!league)
        return;
    // A division that still has events is refused before the question is asked, so the user never
    // confirms something that cannot be done.
    if (!league->CanDelete()) {
        MessageDlg(QStringLiteral("This league cannot be deleted. Events are still assigned."), TMsgDlgType::mtError,
                   mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete division %1?").arg(league->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row goes before the division it stands for, so the list at no time holds a row for a
    // deleted object. The list is not reloaded; the remaining rows stay as they are.
    delete List->currentItem();
    league->Delete();
    // Qt makes a neighbouring row current after the removal, if there is one. Selecting it lets
    // the next command work without another click.
    if (QTreeWidgetItem* row = List->currentItem())
        row->setSelected(true);
}

void TDivisionListPage::MoveClick(int step)
{
    auto* league = SelectedDivision();
    if (!league || !::Tournament)
        return;
    // The first row goes no higher and the last no lower.
    const int row = List->indexOfTopLevelItem(List->currentItem());
    // With five rows, a step of 1 on row 4 stops here because 4 >= 4, and a step of -1 on row 0
    // stops because 0 <= 0.
    if ((step < 0 && row <= 0) || (step > 0 && row >= List->topLevelItemCount() - 1))
        return;
    if (step < 0)
        ::Tournament->Leagues->MoveUp(league);
    else
        ::Tournament->Leagues->MoveDown(league);
    Load();
    Select(league);
}

void TDivisionListPage::PickClick()
{
    const auto* picker = Launchers().Find<TListPagesJudoCategoriesLaunch>(ListPagesJudoCategoriesLauncher);
    if (!picker || !(*picker)(window()))
        return;
    // SortClick puts the picked divisions in the default order and reloads the list, so no
    // separate Load is needed before the events are told.
    SortClick();
    if (OnEventsChanged)
        OnEventsChanged();
}

void TDivisionListPage::SortClick()
{
    if (!::Tournament)
        return;
    ::Tournament->Leagues->SetDefaultOrder();
    // Load sorts and renumbers again, so the display follows the order just set.
    Load();
}

// --- scoring formats and draw formats

TFormatListPage::TFormatListPage(QWidget* parent, TKind kind)
    : TSetupListPage(parent, kind == fkScoring ? QStringLiteral("lvScoringFormats") : QStringLiteral("lvDrawFormats"),
                     {{QStringLiteral("Name"), 300}}),
      FKind(kind)
{
    // The prefix keeps the object names of the two kinds apart: btnAddScoring on one page,
    // btnAddDrawFormat on the other.
    const QString prefix = kind == fkScoring ? QStringLiteral("Scoring") : QStringLiteral("DrawFormat");
    btnAdd = AddButton(QStringLiteral("btnAdd") + prefix, QStringLiteral("Add"));
    btnEdit = AddButton(QStringLiteral("btnEdit") + prefix, QStringLiteral("Edit"));
    btnDelete = AddButton(QStringLiteral("btnDelete") + prefix, QStringLiteral("Delete"));
    btnDefault = AddButton(QStringLiteral("btnDefault") + prefix, QStringLiteral("Set Default"));
    ButtonBar->addStretch();
    // The dialogs sit in replaceable function members, and Open calls whichever belongs to the
    // kind. The dialog lives on the stack, so it is gone once the answer is known.
    OpenScoringFormat = [this](TScoringFormat* format) {
        TfrmScoreFormatProperties dialog(window());
        dialog.SetScoreFormat(format);
        return dialog.exec() == QDialog::Accepted;
    };
    OpenDrawFormat = [this](TDrawFormat* format) {
        TfrmDrawFormatProperties dialog(window());
        dialog.SetDrawFormat(format);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(btnAdd, &QPushButton::clicked, this, &TFormatListPage::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TFormatListPage::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFormatListPage::DeleteClick);
    connect(btnDefault, &QPushButton::clicked, this, &TFormatListPage::SetDefaultClick);
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
}

QList<void*> TFormatListPage::Formats() const
{
    // The pointers lose their type here. They must be cast back to the class they came from, which
    // holds because FKind is set in the constructor and decides both ways. Without a tournament
    // the list is empty.
    QList<void*> formats;
    if (!::Tournament)
        return formats;
    if (FKind == fkScoring)
        for (TScoringFormat* format : *::Tournament->ScoringFormats)
            formats << format;
    else
        for (TDrawFormat* format : *::Tournament->DrawFormats)
            formats << format;
    return formats;
}

QString TFormatListPage::NameOf(void* format) const
{
    return FKind == fkScoring ? static_cast<TScoringFormat*>(format)->FName : static_cast<TDrawFormat*>(format)->FName;
}

bool TFormatListPage::IsDefault(void* format) const
{
    return FKind == fkScoring ? static_cast<TScoringFormat*>(format)->FIsDefault
                              : static_cast<TDrawFormat*>(format)->FIsDefault;
}

void TFormatListPage::SetDefault(void* format, bool value)
{
    if (FKind == fkScoring) {
        auto* scoring = static_cast<TScoringFormat*>(format);
        // The flag is stored on the object and saved at once, so a call for each changed format is
        // enough and no later save is needed.
        scoring->FIsDefault = value;
        scoring->Save();
    } else {
        auto* draw = static_cast<TDrawFormat*>(format);
        draw->FIsDefault = value;
        draw->Save();
    }
}

bool TFormatListPage::InUse(void* format) const
{
    // A scoring format is in use through stages, a draw format through events or divisions; one of
    // either is enough to block the deletion.
    if (FKind == fkScoring)
        return static_cast<TScoringFormat*>(format)->FStages->Count() > 0;
    const auto* draw = static_cast<TDrawFormat*>(format);
    return draw->FEvents->Count() > 0 || draw->FLeagues->Count() > 0;
}

bool TFormatListPage::Open(void* format)
{
    // An empty function counts as Cancel. Calling it without this test would throw.
    if (FKind == fkScoring)
        return OpenScoringFormat && OpenScoringFormat(static_cast<TScoringFormat*>(format));
    return OpenDrawFormat && OpenDrawFormat(static_cast<TDrawFormat*>(format));
}

void TFormatListPage::DeleteFormat(void* format)
{
    if (FKind == fkScoring)
        static_cast<TScoringFormat*>(format)->Delete();
    else
        static_cast<TDrawFormat*>(format)->Delete();
}

void TFormatListPage::Load()
{
    List->clear();
    // The mark is added to the shown text only: a format named Standard appears as "Standard
    // (Default)" while its FName stays Standard.
    const QString defaultText = QStringLiteral(" (%1)").arg(QStringLiteral("Default"));
    for (void* format : Formats()) {
        const bool isDefault = IsDefault(format);
        QTreeWidgetItem* row = AddRow(format, {NameOf(format) + (isDefault ? defaultText : QString())});
        if (isDefault)
            row->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
}

void TFormatListPage::AddClick()
{
    if (!::Tournament)
        return;
    void* format = nullptr;
    if (FKind == fkScoring) {
        format = ::Tournament->ScoringFormats->Add();
    } else {
        // A new draw format gets a one-space name, is saved and receives its default items before
        // its dialog opens. A cancelled add therefore has more to undo than a bare object, which
        // DeleteFormat does below.
        TDrawFormat* draw = ::Tournament->DrawFormats->Add();
        draw->FName = QStringLiteral(" ");
        draw->Save();
        draw->InitDefaultItems();
        format = draw;
    }
    if (!Open(format)) {
        DeleteFormat(format);
        // Clearing the pointer keeps the code below from selecting a format that no longer exists.
        format = nullptr;
    }
    Load();
    if (format)
        Select(format);
}

void TFormatListPage::EditClick()
{
    void* format = SelectedFormat();
    if (!format || !Open(format))
        return;
    Load();
    Select(format);
}

void TFormatListPage::DeleteClick()
{
    void* format = SelectedFormat();
    if (!format)
        return;
    const bool scoring = FKind == fkScoring;
    QString refusal;
    // The first reason that applies is the one shown. A single format that is also the default and
    // in use is refused for being the last one. Together the tests keep at least one format and
    // never remove the default.
    if (Formats().size() <= 1)
        refusal = scoring ? QStringLiteral("This scoringformat can not be deleted, you need at least 1 scoringformat.")
                          : QStringLiteral("This drawformat can not be deleted, you need at least 1 drawformat.");
    else if (IsDefault(format))
        refusal = scoring ? QStringLiteral("The default scoringformat can not be deleted.")
                          : QStringLiteral("The default drawformat can not be deleted.");
    else if (InUse(format))
        refusal = scoring ? QStringLiteral("This scoringformat is still in use.")
                          : QStringLiteral("This drawformat is still in use.");
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, TMsgDlgType::mtError, mbOK);
        return;
    }
    const QString question = scoring ? QStringLiteral("Are you sure you want to delete scoringformat [%1]?")
                                     : QStringLiteral("Are you sure you want to delete drawformat [%1]?");
    if (MessageDlg(question.arg(NameOf(format)), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // As with the divisions, the row goes first, then the format it points to. The name was
    // already read for the question above.
    delete List->currentItem();
    DeleteFormat(format);
}

void TFormatListPage::SetDefaultClick()
{
    void* format = SelectedFormat();
    if (!format)
        return;
    // The old defaults are cleared before the new one is set, and formats without the flag are
    // skipped so that they are not saved for nothing. Afterwards the chosen format is the only
    // default of its kind.
    for (void* other : Formats())
        if (other != format && IsDefault(other))
            SetDefault(other, false);
    SetDefault(format, true);
    Load();
    Select(format);
}
