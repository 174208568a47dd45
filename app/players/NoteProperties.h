#pragma once
// "Note Properties": the player, the due date and the text of a note. Apply and OK store a changed note
// with a new time stamp; the change mark stays set, so every later Apply or OK stores it again.
#include "app/commands/PropertiesForm.h"

#include <functional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TNote;
class TPlayer;

// The player choice that "..." opens: true and the chosen player on OK. The players part of the program
// registers it; without one "..." is disabled.
using TSelectPlayerDialog = std::function<bool(QWidget* parent, TPlayer*& player)>;
void SetSelectPlayerDialog(TSelectPlayerDialog dialog);

class TfrmNoteProperties : public TPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmNoteProperties(QWidget* parent = nullptr, const QPixmap& picture = QPixmap());

    // Fills the dialog from the note; nothing is changed yet.
    void SetNote(TNote* aNote);
    // When anything changed: the note takes the date (without a time of day), the player and the text,
    // and the time now as its time stamp, and saves itself.
    void StoreNote();
    TPlayer* Player() const { return FPlayer; }
    void SetPlayer(TPlayer* value);

    TNote* Note = nullptr; // not owned
    bool NoteChanged = false;
    QLineEdit* edtPlayer;
    QPushButton* btnSelectPlayer;
    QPushButton* btnClearPlayer;
    QDateEdit* DateTimePicker1;
    QPlainTextEdit* edtNote;

  protected:
    void Store() override { StoreNote(); }

  private:
    TPlayer* FPlayer = nullptr; // not owned
};
