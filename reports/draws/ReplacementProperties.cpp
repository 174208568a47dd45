/*
 * Edits the four players of a replacement on working pointers and writes them back on OK; Cancel
 * leaves the replacement as it was. The constructor just builds the rows, so SetReplacement has to
 * run before the dialog is of use. Each row holds the address of its own pointer, which lets one
 * pair of button handlers serve all four: a handler changes the pointer, then ShowPlayers rewrites
 * the texts from the pointers.
 */
#include "reports/draws/ReplacementProperties.h"

#include "model/OrvaneTournament.h"
#include "reports/draws/DrawFooterProperties.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReplacementProperties::TfrmReplacementProperties(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Replacement Properties"));
    auto* layout = new QVBoxLayout(this);
    FGrid = new QGridLayout;
    layout->addLayout(FGrid);
    // SetReplacement picks rows by index, so the order matters: incoming 1 and 2, then replaced 1
    // and 2. Grid row 2 is kept for the heading, which puts FRows[2] and FRows[3] in grid rows 3
    // and 4.
    FRows[0] = AddRow(0, QStringLiteral("Player 1:"), QStringLiteral("Player1"), &FPlayer1);
    FRows[1] = AddRow(1, QStringLiteral("Player 2:"), QStringLiteral("Player2"), &FPlayer2);
    FGrid->addWidget(new QLabel(QStringLiteral("Replacing"), this), 2, 0, 1, 4);
    FRows[2] = AddRow(3, QStringLiteral("Player 1:"), QStringLiteral("Replacing1"), &FReplacing1);
    FRows[3] = AddRow(4, QStringLiteral("Player 2:"), QStringLiteral("Replacing2"), &FReplacing2);
    edtPlayer1 = FRows[0].Edit;
    edtPlayer2 = FRows[1].Edit;
    edtReplacing1 = FRows[2].Edit;
    edtReplacing2 = FRows[3].Edit;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmReplacementProperties::TPlayerRow TfrmReplacementProperties::AddRow(int row, const QString& caption,
                                                                        const QString& name, TPlayer** player)
{
    TPlayerRow r{new QLabel(caption, this), new QLineEdit(this), new QPushButton(QStringLiteral("..."), this),
                 new QPushButton(QStringLiteral("clr"), this), player};
    r.Edit->setObjectName(QStringLiteral("edt") + name);
    r.Edit->setReadOnly(true);
    r.Select->setObjectName(QStringLiteral("btnSelect") + name);
    r.Clear->setObjectName(QStringLiteral("btnClear") + name);
    // Push buttons in a dialog are auto-default, so Enter on a focused row button would press it.
    // Turning that off leaves Enter to OK.
    r.Select->setAutoDefault(false);
    r.Clear->setAutoDefault(false);
    PlaceRow(r, row);
    connect(r.Select, &QPushButton::clicked, this, [this, player] {
        // The pick goes into a local first, so a cancelled choice leaves the row's player
        // unchanged.
        if (TPlayer* chosen = nullptr; PickPlayer(this, chosen)) {
            *player = chosen;
            ShowPlayers();
        }
    });
    connect(r.Clear, &QPushButton::clicked, this, [this, player] {
        *player = nullptr;
        ShowPlayers();
    });
    return r;
}

void TfrmReplacementProperties::PlaceRow(const TPlayerRow& row, int gridRow)
{
    // Taking the widgets out of the grid first lets the same method move a row that is already
    // placed; on the first call there is nothing to remove.
    for (QWidget* w : {(QWidget*)row.Label, (QWidget*)row.Edit, (QWidget*)row.Select, (QWidget*)row.Clear})
        FGrid->removeWidget(w);
    FGrid->addWidget(row.Label, gridRow, 0);
    FGrid->addWidget(row.Edit, gridRow, 1);
    FGrid->addWidget(row.Select, gridRow, 2);
    FGrid->addWidget(row.Clear, gridRow, 3);
}

// The replacement must not be null, since its players are read at once; a null draw or event
// counts as singles. In singles the hidden second pair is still loaded, so OK writes it back
// unchanged.
void TfrmReplacementProperties::SetReplacement(TDraw* draw, TReplacement* replacement)
{
    Draw = draw;
    Replacement = replacement;
    const bool doubles = draw && draw->FEvent && draw->FEvent->IsDoubles();
    if (!doubles) {
        // One player a side: the incoming player takes the place of the second row, next to the replaced one.
        for (int i : {1, 3})
            for (QWidget* w : {(QWidget*)FRows[i].Label, (QWidget*)FRows[i].Edit, (QWidget*)FRows[i].Select,
                               (QWidget*)FRows[i].Clear})
                w->hide();
        PlaceRow(FRows[0], 1);
    }
    FPlayer1 = replacement->FPlayer1;
    FPlayer2 = replacement->FPlayer2;
    FReplacing1 = replacement->FReplacing1;
    FReplacing2 = replacement->FReplacing2;
    ShowPlayers();
}

void TfrmReplacementProperties::ShowPlayers()
{
    for (const TPlayerRow& row : FRows)
        row.Edit->setText(PlayerLFName(*row.Player));
}

void TfrmReplacementProperties::OKClicked()
{
    if (Replacement) {
        Replacement->FPlayer1 = FPlayer1;
        Replacement->FPlayer2 = FPlayer2;
        Replacement->FReplacing1 = FReplacing1;
        Replacement->FReplacing2 = FReplacing2;
        Replacement->Save();
    }
    accept();
}
