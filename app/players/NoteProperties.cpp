/*
 * Shows one note in a dialog and writes the edits back. SetNote copies the note into the widgets,
 * the widgets' signals raise NoteChanged, and StoreNote copies the values back only when that mark
 * is set. The player is kept in FPlayer, as the line edit shows just its name. The player choice
 * is a function lent from outside, which has to be registered before a dialog is built for its
 * "..." button to be enabled.
 */
#include "app/players/NoteProperties.h"

#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/system/Services.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A static inside the function is built on first use, so a registration works however early it
// comes. It starts as an empty function, which tests false.
TSelectPlayerDialog& SelectPlayerDialog()
{
    static TSelectPlayerDialog dialog;
    return dialog;
}

// The memo shows lines; the note keeps them as the program's texts do, each break a CR LF.
QString NoteTextToMemo(const QString& text)
{
    QString memo = text;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return memo;
}
// The reverse of NoteTextToMemo: "a\nb" becomes "a\r\nb". It expects bare line feeds, as
// toPlainText gives them; a text that already held CR LF would get a second CR.
QString MemoToNoteText(const QString& memo)
{
    QString text = memo;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
} // namespace

void SetSelectPlayerDialog(TSelectPlayerDialog dialog)
{
    SelectPlayerDialog() = std::move(dialog);
}

TfrmNoteProperties::TfrmNoteProperties(QWidget* parent, const QPixmap& picture)
    : TPropertiesForm(parent, QStringLiteral("Note Properties"), picture)
{
    setObjectName(QStringLiteral("frmNoteProperties"));
    auto* playerRow = new QWidget(tsGeneral);
    auto* player = new QHBoxLayout(playerRow);
    player->setContentsMargins(0, 0, 0, 0);
    edtPlayer = new QLineEdit(playerRow);
    edtPlayer->setObjectName(QStringLiteral("edtPlayer"));
    edtPlayer->setReadOnly(true);
    btnSelectPlayer = new QPushButton(QStringLiteral("..."), playerRow);
    btnSelectPlayer->setObjectName(QStringLiteral("btnSelectPlayer"));
    // Read once, here: a picker registered later does not enable the button of a dialog that
    // already exists.
    btnSelectPlayer->setEnabled(bool(SelectPlayerDialog()));
    btnClearPlayer = new QPushButton(QStringLiteral("clr"), playerRow);
    btnClearPlayer->setObjectName(QStringLiteral("btnClearPlayer"));
    for (QPushButton* button : {btnSelectPlayer, btnClearPlayer})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("clr")) + 24);
    player->addWidget(edtPlayer, 1);
    player->addWidget(btnSelectPlayer);
    player->addWidget(btnClearPlayer);
    AddFieldRow(QStringLiteral("Player:"), playerRow);

    DateTimePicker1 = new QDateEdit(tsGeneral);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    AddFieldRow(QStringLiteral("Due Date:"), DateTimePicker1);

    edtNote = new QPlainTextEdit(tsGeneral);
    edtNote->setObjectName(QStringLiteral("edtNote"));
    AddFullRow(edtNote, true);
    resize(420, 320);

    connect(btnSelectPlayer, &QPushButton::clicked, this, [this] {
        TPlayer* chosen = nullptr;
        // Calling an empty function would throw, so it is tested again at the click. On cancel the
        // player and the change mark stay as they were.
        if (SelectPlayerDialog() && SelectPlayerDialog()(this, chosen)) {
            SetPlayer(chosen);
            NoteChanged = true;
        }
    });
    connect(btnClearPlayer, &QPushButton::clicked, this, [this] {
        SetPlayer(nullptr);
        NoteChanged = true;
    });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { NoteChanged = true; });
    connect(edtNote, &QPlainTextEdit::textChanged, this, [this] { NoteChanged = true; });
}

// Leaves NoteChanged alone, because SetNote uses it for filling too; the button handlers set the
// mark themselves.
void TfrmNoteProperties::SetPlayer(TPlayer* value)
{
    FPlayer = value;
    edtPlayer->setText(FPlayer ? FPlayer->LFName() : QString());
}

void TfrmNoteProperties::SetNote(TNote* aNote)
{
    Note = aNote;
    SetPlayer(Note ? Note->FPlayer : nullptr);
    DateTimePicker1->setDate(DateTimeToQDate(Note ? Note->FDueDate : 0));
    edtNote->setPlainText(Note ? NoteTextToMemo(Note->FNote) : QString());
    // Must come last: setting the date and the text above fires the change signals, which would
    // leave a freshly loaded note marked as changed.
    NoteChanged = false;
}

void TfrmNoteProperties::StoreNote()
{
    if (!Note || !NoteChanged)
        return;
    Note->FDueDate = QDateToDateTime(DateTimePicker1->date());
    Note->FPlayer = FPlayer;
    Note->FNote = MemoToNoteText(edtNote->toPlainText());
    Note->FTimeStamp = Now();
    // Save comes after all the fields are set, so that it sees the new values together.
    Note->Save();
}
