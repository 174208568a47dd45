// The notes view: the list of notes, ticking, sorting, adding, deleting, and the detail panel with its
// phone and show-player buttons.
#include "views/notes/NotesView.h"

#include "foundation/Bel.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/players/PlayerRecords.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ListPages.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/players/PlayersView.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Lists the tournament's notes with a tick box for done, shows the selected note in a panel below,
// and dials or shows its player. Rows hold copies of the note's texts, so a changed note needs
// FillRow or ShowNotes before the list shows it. FFilling is above zero while code fills rows,
// which keeps CheckItem from taking those changes for the user's ticks. ShowNotes replaces all
// rows, so no row pointer may be used after it, nor after EditNote, which calls it.
constexpr int NoteRole = Qt::UserRole + 1;
enum { DialHomeNumber, DialWorkNumber, DialMobileNumber };

} // namespace

TNotesView::TNotesView(TViewHost& host, TPlayersView& players) : FHost(host), FPlayers(players)
{
    // The dialler is a replaceable function, and Dial does nothing when it is empty.
    Dialer = [](QWidget* owner, const QString& name, const QString& number) { DialPhoneNumber(owner, name, number); };
    // Must come before the commands and the refresh callback, which work on the list and labels
    // made here.
    BuildPage();
    // The window may have taken "Add" already; it then hands its command to this view.
    FCommands.Attach("NotesAdd", [this] { NotesAdd(); });
    FCommands.Attach("NotesDelete", [this] { NotesDelete(); });
    FCommands.Attach("NoteGotoSpeler", [this] { NoteGotoSpeler(); });
    FHost.SetViewRefresh(viNotes, [this] { ShowNotes(); });
    SetCommandsAvailable(ListPageTournamentOpen());
}

void TNotesView::SetCommandsAvailable(bool available)
{
    // Without a tournament there is nothing to delete or show; "Add" keeps the window's rule.
    FCommands.SetAvailable({"NotesDelete", "NoteGotoSpeler"}, available);
}

TNotesView::~TNotesView()
{
    // The callback held by the host points to this view, so it is withdrawn before the view goes.
    FHost.SetViewRefresh(viNotes, nullptr);
}

void TNotesView::BuildPage()
{
    QSplitter* splitter = nullptr;
    FList = BuildListPage(FHost.ViewPage(viNotes), splitter, QStringLiteral("lvNotes"),
                          {{"", 20}, {"Modified", 120}, {"Due Date", 120}, {"Player", 120}, {"Subject", 420}});
    FList->OnCompare = [this](TOrvaneListview*, QTreeWidgetItem* a, QTreeWidgetItem* b) { return Compare(a, b); };
    FList->OnCheckItem = [this](TOrvaneListview*, QTreeWidgetItem* item, bool checked) { CheckItem(item, checked); };
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (TNote* note = SelectedNote())
            EditNote(note);
    });
    new TListPageInput(
        FList,
        [this](int key, Qt::KeyboardModifiers) {
            // Delete is reported as handled even without a tournament, but deletes only when one
            // is open.
            if (key != Qt::Key_Delete)
                return false;
            if (ListPageTournamentOpen())
                NotesDelete();
            return true;
        },
        [this](const QPoint& position, Qt::MouseButton button) {
            // A left press is passed on, so the list can do its normal selecting and ticking.
            if (button != Qt::RightButton)
                return false;
            if (QMenu* popup = FHost.Popup(QStringLiteral("PopupNotes")))
                FHost.RunPopup(popup, position);
            return true;
        });

    auto* details = new QWidget(splitter);
    details->setObjectName(QStringLiteral("pnlNote"));
    auto* grid = new QGridLayout(details);
    const auto caption = [details, grid](const char* text, int row) {
        auto* label = new QLabel(QLatin1String(text), details);
        grid->addWidget(label, row, 0);
    };
    // Returns the label so that the caller can keep it in a member; the captions never change and
    // are not kept.
    const auto value = [details, grid](const char* name, int row) {
        auto* label = new QLabel(details);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, 1);
        return label;
    };
    caption("Player:", 0);
    FPlayer = value("lblNotePlayer", 0);
    caption("Date:", 1);
    FDate = value("lblNoteDate", 1);
    caption("Due:", 2);
    FDueDate = value("lblNoteDueDate", 2);
    auto* buttons = new QHBoxLayout;
    // The hint serves as both caption and tooltip, so the two cannot drift apart.
    const auto button = [this, details, buttons](const char* name, const char* hint, std::function<void()> click) {
        auto* b = new QToolButton(details);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QLatin1String(hint));
        b->setText(QLatin1String(hint));
        connect(b, &QToolButton::clicked, this, std::move(click));
        buttons->addWidget(b);
    };
    button("SpeedButton5", "Dial Home", [this] { DialHome(); });
    button("SpeedButton8", "Dial Work", [this] { DialWork(); });
    button("SpeedButton9", "Dial Mobile", [this] { DialMobile(); });
    button("SpeedButton10", "Show Player", [this] { ShowPlayerButton(); });
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 1, 1);
    FMemo = new QPlainTextEdit(details);
    FMemo->setObjectName(QStringLiteral("edtNote"));
    // The panel only shows the text; editing goes through the dialog in EditNote.
    FMemo->setReadOnly(true);
    grid->addWidget(FMemo, 3, 0, 1, 3);
    // The third column takes the spare width, so captions and values stay together at the left.
    grid->setColumnStretch(2, 1);
    ShareListPage(splitter, 3);
}

QWidget* TNotesView::Window() const
{
    return ListPageWindow(FList);
}

// Joins the two parts with a space only when both have text. With one part empty the other stands
// alone, and with both empty the result is empty, so no stray space appears.
QString TNotesView::NoteDateText(double value)
{
    const QString date = DateToShortDayText(value);
    const QString time = TimeToDisplayText(value);
    if (time.isEmpty())
        return date;
    return date.isEmpty() ? time : date + QLatin1Char(' ') + time;
}

TNote* TNotesView::ItemNote(const QTreeWidgetItem* item)
{
    // A null item or a row without a stored address gives null, which the callers take as no note.
    return item ? reinterpret_cast<TNote*>(item->data(0, NoteRole).value<quintptr>()) : nullptr;
}

void TNotesView::FillRow(QTreeWidgetItem* item, TNote* note)
{
    // A counter and not a flag, because ShowNotes raises it too: during a refill it goes from 1 to
    // 2 and back to 1, so the guard holds until the last row is done.
    ++FFilling;
    item->setData(0, NoteRole, QVariant::fromValue(reinterpret_cast<quintptr>(note)));
    // Added to the flags already there; setting it alone would make the row impossible to select.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, note->FChecked ? Qt::Checked : Qt::Unchecked);
    item->setText(1, NoteDateText(note->FTimeStamp));
    item->setText(2, NoteDateText(note->FDueDate));
    item->setText(3, note->FPlayer ? note->FPlayer->FormatName() : QString());
    item->setText(4, note->FNote);
    // A done note is grey and struck out.
    for (int column = 0; column < item->columnCount(); ++column) {
        QFont font = item->font(column);
        // Font and colour are set for both states, because CheckItem fills the same row again when
        // a note is unticked.
        font.setStrikeOut(note->FChecked);
        item->setFont(column, font);
        item->setForeground(column, note->FChecked ? QColor(Qt::gray) : QColor(Qt::black));
    }
    --FFilling;
}

void TNotesView::ShowNotes()
{
    FList->BeginUpdate();
    // Kept up around the whole refill, including the clearing, and not just while each row is
    // filled.
    ++FFilling;
    FList->clear();
    if (::Tournament)
        for (TNote* note : *::Tournament->Notes)
            FillRow(new QTreeWidgetItem(FList), note);
    --FFilling;
    FList->EndUpdate();
    // Clearing the list dropped the selection, so the panel must not keep the old note's details.
    EmptyDetails();
    SetCommandsAvailable(ListPageTournamentOpen());
}

void TNotesView::CheckItem(QTreeWidgetItem* item, bool checked)
{
    TNote* note = ItemNote(item);
    // Leaves out changes made by filling, rows without a note, and ticks that match the note
    // already, which saves a needless write.
    if (FFilling > 0 || !note || note->FChecked == checked)
        return;
    note->FChecked = checked;
    note->Save();
    // Fills the row again so that the strike-out and the colour follow the new state.
    FillRow(item, note);
    // The ticked row becomes the only one selected, so the panel shows the note that was just
    // changed.
    FList->clearSelection();
    item->setSelected(true);
}

// The comparers stand in the order of the columns in BuildPage. Each of the five columns has its
// own, so no fallback is given.
int TNotesView::Compare(QTreeWidgetItem* a, QTreeWidgetItem* b) const
{
    return CompareListPageRows<TNote>(*FList, ItemNote(a), ItemNote(b),
                                      {TNoteList::CompareChecked, TNoteList::CompareTimeStamp,
                                       TNoteList::CompareDateDue, TNoteList::ComparePlayer, TNoteList::CompareSubject},
                                      nullptr);
}

TNote* TNotesView::SelectedNote() const
{
    return ItemNote(SelectedListRow(*FList));
}

void TNotesView::EmptyDetails()
{
    FMemo->clear();
    FPlayer->clear();
    FDate->clear();
    FDueDate->clear();
}

void TNotesView::SelectionChanged()
{
    QTreeWidgetItem* item = SelectedListRow(*FList);
    const TNote* note = ItemNote(item);
    if (!note) {
        EmptyDetails();
        return;
    }
    // Taken from the row, so the panel shows player and dates exactly as the list does. The text
    // comes from the note itself.
    FPlayer->setText(item->text(3));
    FDate->setText(item->text(1));
    FDueDate->setText(item->text(2));
    FMemo->setPlainText(note->FNote);
}

bool TNotesView::EditNote(TNote* note)
{
    if (!note)
        return false;
    // Without the dialog there is nothing to cancel: the note stays as it was added.
    const auto* launcher = Launchers().Find<TNotePropertiesLauncher>(NotePropertiesName());
    const bool accepted = !launcher || (*launcher)(Window(), note);
    // Runs after a cancel as well. It replaces the rows, so the selection and any row pointer from
    // before the call are lost.
    ShowNotes();
    return accepted;
}

void TNotesView::NotesAdd()
{
    TTournament& t = *::Tournament;
    TNote* note = t.Notes->Add();
    note->FTimeStamp = Now();
    // Due today, at the start of the day.
    note->FDueDate = Date();
    // The note is stored before the dialog opens, so it is kept when no dialog is registered. A
    // cancel has to delete it again.
    note->Save();
    auto* item = new QTreeWidgetItem(FList);
    FillRow(item, note);
    // Selecting the new row alone fills the panel with it, and scrolling brings it into view
    // behind the dialog.
    FList->clearSelection();
    FList->setCurrentItem(item);
    item->setSelected(true);
    FList->scrollToItem(item);
    FMemo->setFocus();
    FHost.UpdateStatusBar();
    // A note the user cancels was never wanted: it leaves the list and the file again.
    if (!EditNote(note)) {
        // EditNote has already rebuilt the list with this note in it, so the list must be filled
        // once more after the deletion.
        note->Delete();
        ShowNotes();
        FHost.UpdateStatusBar();
    }
}

void TNotesView::NotesDelete()
{
    const QList<QTreeWidgetItem*> selected = FList->selectedItems();
    if (selected.isEmpty()) {
        TellNoNoteChosen(QStringLiteral("There are no notes to delete."));
        return;
    }
    const QString question =
        selected.size() == 1 ? QStringLiteral("Delete note?") : QStringLiteral("Delete %1 notes?").arg(selected.size());
    if (!AskYesNo(question))
        return;
    // The rows' notes are deleted through their stored addresses. The panel is emptied with each
    // one, so it does not go on showing a deleted note.
    DeleteSelectedListRows(*FList, [this](QTreeWidgetItem* item) {
        if (TNote* note = ItemNote(item))
            note->Delete();
        EmptyDetails();
    });
    FHost.UpdateStatusBar();
}

void TNotesView::Dial(int which)
{
    const TNote* note = SelectedNote();
    if (!note) {
        ShowInformation(QStringLiteral("Please select a note"));
        return;
    }
    const TPlayer* player = note->FPlayer;
    // A note without a player is passed over silently; only a missing selection is reported.
    if (!player || !Dialer)
        return;
    // Any value other than home or work means the mobile number. The number is handed on as it
    // stands, even when empty.
    const QString number = which == DialHomeNumber   ? player->FPhone
                           : which == DialWorkNumber ? player->FPhoneOffice
                                                     : player->FMobile;
    Dialer(Window(), player->FormatName(), number);
}

void TNotesView::DialHome()
{
    Dial(DialHomeNumber);
}

void TNotesView::DialWork()
{
    Dial(DialWorkNumber);
}

void TNotesView::DialMobile()
{
    Dial(DialMobileNumber);
}

void TNotesView::ShowPlayerOf(TNote* note)
{
    if (note)
        ShowPlayerInPlayersView(FHost, FPlayers, note->FPlayer);
}

void TNotesView::ShowPlayerButton()
{
    TNote* note = SelectedNote();
    if (!note) {
        ShowInformation(QStringLiteral("Please select a note"));
        return;
    }
    ShowPlayerOf(note);
}

void TNotesView::NoteGotoSpeler()
{
    TNote* note = SelectedNote();
    if (!note) {
        TellNoNoteChosen(QStringLiteral("There are no notes, so there is no player to show."));
        return;
    }
    // A note need not belong to a player, so this case gets its own message.
    if (!note->FPlayer) {
        ShowInformation(QStringLiteral("This note is not linked to a player."));
        return;
    }
    ShowPlayerOf(note);
}

void TNotesView::TellNoNoteChosen(const QString& none) const
{
    // An empty list gets the caller's text, since asking the user to select a note would be no
    // help there.
    ShowInformation(FList->topLevelItemCount() == 0 ? none : QStringLiteral("Please select a note"));
}

void TNotesView::Clear()
{
    // Guards the clearing in the same way as ShowNotes does.
    ++FFilling;
    FList->clear();
    --FFilling;
    EmptyDetails();
    // Set directly, so the commands go off even if the tournament is still open at this moment.
    SetCommandsAvailable(false);
}
