/*
 * Shows a proposed swap of two matches and carries it out when the user agrees. The constructor
 * only builds empty labels and buttons; SetSwapMatches must follow to store the two pointers and
 * fill in the texts. OK then hands those pointers to ExecuteSwap and accepts, while Cancel closes
 * without calling it. The dialog does not own the match or the swap, so both must live until it
 * closes.
 */
#include "scheduling/ui/SwapMatch.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/SwapMatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A match without a draw still gets the separator: round "QF" alone gives " - QF", and with draw
// "MS" it gives "MS - QF".
QString EventLine(const TMatch* match)
{
    const QString draw = match->FDraw ? match->FDraw->DrawName() : QString();
    return draw + QStringLiteral(" - ") + match->FRoundName;
}

} // namespace

TfrmSwapMatch::TfrmSwapMatch(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmSwapMatch"));
    setWindowTitle(QStringLiteral("Match swap"));
    auto* grid = new QGridLayout;
    lblEvent1 = NamedLabel(this, "lblEvent1");
    lblTeam1A = NamedLabel(this, "lblTeam1A");
    lblTeam1B = NamedLabel(this, "lblTeam1B");
    lblPlayTime1 = NamedLabel(this, "lblPlayTime1");
    lblMoveTo1 = NamedLabel(this, "lblMoveTo1");
    lblEvent2 = NamedLabel(this, "lblEvent2");
    lblTeam2A = NamedLabel(this, "lblTeam2A");
    lblTeam2B = NamedLabel(this, "lblTeam2B");
    lblMoveTo2 = NamedLabel(this, "lblMoveTo2");
    // The bold font is taken from a label of this dialog, so only the weight differs from the
    // other labels.
    QFont bold = lblEvent1->font();
    bold.setBold(true);
    lblEvent1->setFont(bold);
    lblEvent2->setFont(bold);
    int row = 0;
    grid->addWidget(lblEvent1, row++, 0, 1, 2);
    grid->addWidget(lblTeam1A, row++, 0, 1, 2);
    grid->addWidget(lblTeam1B, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), row, 0);
    grid->addWidget(lblPlayTime1, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), row, 0);
    grid->addWidget(lblMoveTo1, row++, 1);
    // An empty row of 12 pixels parts the two matches; row must move past it as for a filled one.
    grid->setRowMinimumHeight(row++, 12);
    grid->addWidget(lblEvent2, row++, 0, 1, 2);
    grid->addWidget(lblTeam2A, row++, 0, 1, 2);
    grid->addWidget(lblTeam2B, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Shift to"), this), row, 0);
    grid->addWidget(lblMoveTo2, row++, 1);
    lblInfo = NamedLabel(this, "lblInfo",
                         QStringLiteral("The match at the bottom is moved to make room for the match on top."));
    lblInfo->setFont(bold);
    lblInfo->setStyleSheet(QStringLiteral("color: grey"));
    lblInfo->setWordWrap(true);

    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // The default button makes Enter confirm the swap.
    Button3->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    // Passing the dialog makes this its top layout. The grid and the button row were made without
    // a parent and get their owner when they are added.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblInfo);
    layout->addLayout(buttons);
}

void TfrmSwapMatch::SetSwapMatches(TMatch* aMatch, TSwapMatch* aSwapMatch)
{
    Match = aMatch;
    SwapMatch = aSwapMatch;
    // The pointers are stored before this check, so an incomplete call replaces them but leaves
    // the label texts as they were.
    if (!aMatch || !aSwapMatch || !aSwapMatch->FMatch)
        return;
    const TMatch* other = aSwapMatch->FMatch;
    lblEvent1->setText(EventLine(aMatch));
    lblTeam1A->setText(aMatch->Team1(false, false, false));
    lblTeam1B->setText(aMatch->Team2(false, false, false));
    lblPlayTime1->setText(DateTimeToDisplayText(aMatch->FPlayTime));
    // The top match takes over the present time of the other one, which in turn goes to the time
    // held in the swap. With matches at 9:00 and 11:00 and a swap time of 13:00, the labels read
    // from 9:00 to 11:00, and shift to 13:00.
    lblMoveTo1->setText(DateTimeToDisplayText(other->FPlayTime));
    lblEvent2->setText(EventLine(other));
    lblTeam2A->setText(other->Team1(false, false, false));
    lblTeam2B->setText(other->Team2(false, false, false));
    lblMoveTo2->setText(DateTimeToDisplayText(aSwapMatch->FPlayTime));
}

void TfrmSwapMatch::Button3Click()
{
    // The swap comes before accept, so a caller that sees the dialog accepted knows ExecuteSwap
    // has already run.
    ExecuteSwap(Match, SwapMatch);
    accept();
}
