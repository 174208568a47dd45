#pragma once
// The notes view (page "TabNotes"): the tournament's to-do list lvNotes with a check box per note, and below
// it the detail panel with the selected note's player, dates and text and the buttons that call its player
// or show it in the players view. Every change is stored at once.
#include "foundation/OrvaneListview.h"
#include "views/ListPages.h"

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

class TNote;
class TPlayer;
class TPlayersView;
class TViewHost;

// "Note Properties" on a note, modally (registered by the main window); true when closed with OK.
using TNotePropertiesLauncher = bool(QWidget*, TNote*);
inline QString NotePropertiesName()
{
    return QStringLiteral("NoteProperties");
}

class TNotesView : public QObject {
    Q_OBJECT
  public:
    TNotesView(TViewHost& host, TPlayersView& players);
    ~TNotesView() override;

    TOrvaneListview* lvNotes() const { return FList.data(); }
    QLabel* lblNotePlayer() const { return FPlayer.data(); }
    QLabel* lblNoteDate() const { return FDate.data(); }
    QLabel* lblNoteDueDate() const { return FDueDate.data(); }
    QPlainTextEdit* edtNote() const { return FMemo.data(); }

    // Refills the list from the tournament's notes in collection order.
    void ShowNotes();
    // "Note Properties" on the note, then the refill; true when the dialog was closed with OK.
    bool EditNote(TNote* note);
    void NotesAdd();
    void NotesDelete();
    // The note's player in the players view; nothing without a selected note with a player.
    void NoteGotoSpeler();
    // The buttons of the detail panel: "Please select a note" without a selection.
    void DialHome();
    void DialWork();
    void DialMobile();
    void ShowPlayerButton();
    // The note of the current selected row; none.
    TNote* SelectedNote() const;
    void Clear();

    // A date-time as the short weekday and date and the time; a zero part shows as nothing.
    static QString NoteDateText(double value);
    static TNote* ItemNote(const QTreeWidgetItem* item);

    // Dials a number for a name; the phone dialog unless a test says otherwise.
    std::function<void(QWidget*, const QString& name, const QString& number)> Dialer;

  private:
    void BuildPage();
    void SetCommandsAvailable(bool available);
    // Tells what a command on the chosen note lacks: the text given when the list is empty, else a choice.
    void TellNoNoteChosen(const QString& none) const;
    void FillRow(QTreeWidgetItem* item, TNote* note);
    void CheckItem(QTreeWidgetItem* item, bool checked);
    void SelectionChanged();
    void EmptyDetails();
    void Dial(int which);
    void ShowPlayerOf(TNote* note);
    int Compare(QTreeWidgetItem* a, QTreeWidgetItem* b) const;
    QWidget* Window() const;

    TViewHost& FHost;
    TPlayersView& FPlayers;
    QPointer<TOrvaneListview> FList;
    QPointer<QLabel> FPlayer;
    QPointer<QLabel> FDate;
    QPointer<QLabel> FDueDate;
    QPointer<QPlainTextEdit> FMemo;
    TListPageCommands FCommands{FHost};
    int FFilling = 0;
};
