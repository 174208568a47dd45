#include "dialogs/ScoreEditBox.h"

#include "model/OrvaneTournament.h"
#include "model/matches/Score.h"
#include "platform/ui/Graphics.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int TieBreakRowHeight = 20;
constexpr int EditBoxHeight = 17;
constexpr int FlagLeft = 2;    // flags from the left of the names area
constexpr int NameIndent = 23; // names from the left of the names area
constexpr int JudoMarker = 16; // the white or red square before a judo name
constexpr int JudoShift = 20;  // what the marker moves the name to the right

// Invalid set scores and a winner the score contradicts.
QColor LightRed()
{
    return ColorToQColor(0x8080FF);
}

QColor GridColour()
{
    return ColorToQColor(0xE0E0E0);
}

} // namespace

TScoreEditBox::TScoreEditBox(QWidget* AOwner) : QFrame(AOwner)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    FEditBox = new QLineEdit(this);
    FEditBox->setObjectName("EditBox");
    FEditBox->hide();
    FEditBox->setFrame(false);
    FEditBox->setMaxLength(3);
    FEditBox->setAlignment(Qt::AlignCenter);
    // The control takes the tab stop; the editor only follows the current cell.
    FEditBox->setFocusPolicy(Qt::ClickFocus);
    FEditBox->installEventFilter(this);
    QObject::connect(FEditBox, &QLineEdit::textChanged, this, [this](const QString& text) { EditBoxChange(text); });
    for (int i = 1; i <= 7; ++i)
        Score.Set(i, 3, -1);
}

TScoreEditBox::~TScoreEditBox() = default;

void TScoreEditBox::SetScoringFormat(TScoringFormat* value)
{
    TScoreEditCells::SetScoringFormat(value);
    update();
}

int TScoreEditBox::TwoDigitSetSize() const
{
    // The editor is one pixel narrower than its column and keeps a small margin inside on either side.
    return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")) + 12;
}

void TScoreEditBox::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    ShowEditBox();
}

void TScoreEditBox::ShowEditBox()
{
    TScoreEditCells::ShowEditBox();
    if (NumSets() == 0) {
        FEditBox->hide();
        return;
    }
    FEditBox->setFont(font());
    // Never lower than a line of the font, so that a larger font keeps its digits whole.
    const int boxHeight = std::max(EditBoxHeight, QFontMetrics(font()).height() + 2);
    FEditBox->setGeometry(EditBoxRect(width(), height(), boxHeight));
    {
        const QSignalBlocker quiet(FEditBox);
        FEditBox->setText(CellText(FEditPosition));
    }
    FEditBox->show();
    FEditBox->setFocus(Qt::OtherFocusReason);
    FEditBox->selectAll();
}

void TScoreEditBox::EditBoxChange(const QString& text)
{
    const QString cleaned = TextChanged(text);
    if (cleaned != text) {
        const QSignalBlocker quiet(FEditBox);
        FEditBox->setText(cleaned);
    }
}

bool TScoreEditBox::EditBoxKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_End:
        DoEnd();
        return true;
    case Qt::Key_Home:
        DoHome();
        return true;
    case Qt::Key_Left:
        DoLeft();
        return true;
    case Qt::Key_Up:
        DoUp();
        return true;
    case Qt::Key_Right:
        DoRight();
        return true;
    case Qt::Key_Down:
        DoDown();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Tab walks the cells as a typed separator does and leaves the grid after its last cell; Shift+Tab
        // walks back and leaves it before the first. Leaving is the dialog's own focus chain.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        if ((back ? CellAbove() : CellBelow()) == FEditPosition)
            return false;
        if (back)
            DoUp();
        else
            DoDown();
        return true;
    }
    default:
        break;
    }
    // A blank, a hyphen or a slash after the games moves on to the next cell, as any other typed character
    // that is no digit; shortcuts and the keys of the dialog pass.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isDigit())
        return false;
    DoDown();
    return true;
}

bool TScoreEditBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEditBox) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return EditBoxKeyDown(static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
            FocusLeft(static_cast<QFocusEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            // A click on the editor is a click on the cell under it: the cell opens with its games selected,
            // so that what is typed next replaces them rather than going in beside them at the caret.
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton) && mouse->button() != Qt::LeftButton)
                break;
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                OpenCellAt(FEditBox->mapTo(this, mouse->position().toPoint()));
            return true;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TScoreEditBox::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        ShowEditBox();
}

void TScoreEditBox::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    FocusLeft(event);
}

void TScoreEditBox::FocusLeft(QFocusEvent* event)
{
    // Another window or a menu took the keys for a while: the user has not left the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now)))
        return;
    FEditBox->hide();
    LockAutoCompletedSet();
    FEditPosition = {1, 1};
    update();
    if (FOnExit)
        FOnExit();
}

bool TScoreEditBox::focusNextPrevChild(bool next)
{
    // Backwards from the editor the chain meets the control itself, which would open the editor again:
    // skip it so that Shift+Tab leaves the control.
    if (!next && FEditBox->hasFocus()) {
        const Qt::FocusPolicy policy = focusPolicy();
        setFocusPolicy(Qt::NoFocus);
        const bool moved = QFrame::focusNextPrevChild(next);
        setFocusPolicy(policy);
        return moved;
    }
    return QFrame::focusNextPrevChild(next);
}

void TScoreEditBox::mousePressEvent(QMouseEvent* event)
{
    OpenCellAt(event->position().toPoint());
}

void TScoreEditBox::OpenCellAt(QPoint at)
{
    if (!isEnabled())
        return;
    const QRect inner = contentsRect();
    FEditPosition = CellAt(at.x(), at.y(), inner.width(), inner.height());
    ShowEditBox();
}

void TScoreEditBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect inner = contentsRect();
    const int W = inner.width();
    const int H = inner.height();
    QPainter canvas(this);
    canvas.setClipRect(inner);
    canvas.translate(inner.topLeft());
    canvas.setFont(font());
    canvas.fillRect(0, 0, W, H, Qt::white);
    canvas.setPen(QPen(GridColour(), 1, Qt::SolidLine));

    const int n = NumSets();
    const int rowsHeight = FTieBreak ? H - TieBreakRowHeight : H;
    const int half = rowsHeight / 2;
    const int namesWidth = W - n * FSetSize;
    if (FTieBreak) {
        canvas.drawLine(0, rowsHeight, W, rowsHeight);
        canvas.save();
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(0, rowsHeight, namesWidth - 4, H - rowsHeight), Qt::AlignRight | Qt::AlignVCenter,
                        "Tie-break");
        canvas.restore();
    }
    for (int i = 1; i <= n; ++i) {
        const int left = W - (n - i + 1) * FSetSize;
        const int a = Score.Get(i, 1);
        const int b = Score.Get(i, 2);
        if (a != 0 || b != 0 || Show0_0()) {
            if (!IsValidSetScore(FScoringFormat, i, a, b))
                canvas.fillRect(left, 0, FSetSize, rowsHeight, LightRed());
            canvas.save();
            canvas.setPen(Qt::black);
            canvas.drawText(QRect(left, 0, FSetSize, half), Qt::AlignCenter, QString::number(a));
            canvas.drawText(QRect(left, half, FSetSize, rowsHeight - half), Qt::AlignCenter, QString::number(b));
            const int points = Score.Get(i, 3);
            if (FTieBreak && points != -1)
                canvas.drawText(QRect(left, rowsHeight, FSetSize, H - rowsHeight), Qt::AlignCenter,
                                QString::number(points));
            canvas.restore();
        }
        canvas.drawLine(left, 0, left, H);
    }
    if (FShowNames)
        PaintNames(canvas, namesWidth, rowsHeight, half);
    canvas.setPen(QPen(GridColour(), 1, Qt::SolidLine));
    canvas.drawLine(0, half, W, half);
    // The sunken edge is light on its right and bottom, as light as the page behind: without lines of its own
    // the last set column looked cut off at the control's edge.
    canvas.drawLine(W - 1, 0, W - 1, H - 1);
    canvas.drawLine(0, H - 1, W - 1, H - 1);
}

void TScoreEditBox::PaintNames(QPainter& canvas, int namesWidth, int rowsHeight, int half)
{
    if (namesWidth <= 0)
        return;
    canvas.save();
    canvas.setClipRect(QRect(0, 0, namesWidth, rowsHeight), Qt::IntersectClip);
    // The selected winner's half turns light red when the score says otherwise.
    if ((FWinner == wnSide1 || FWinner == wnSide2) && AllPlayersPresent &&
        ScoreWinner(Score, FScoringFormat) != FWinner) {
        const QRect side =
            FWinner == wnSide1 ? QRect(0, 0, namesWidth, half) : QRect(0, half, namesWidth, rowsHeight - half);
        canvas.fillRect(side, LightRed());
    }
    QFont regular = font();
    regular.setBold(false);
    QFont bold = font();
    bold.setBold(true);
    const int lineHeight = std::max(QFontMetrics(bold).height(), FImageList ? FImageList->Height() : 0);
    const bool judoMarkers = Sport() == spJudo && !FDoubles && !FTriples;

    const auto line = [&](int side, const QRect& rect, const QString& name, int flag) {
        canvas.setFont(FWinner == side ? bold : regular);
        if (FImageList && flag >= 0)
            FImageList->Draw(canvas, FlagLeft, rect.top() + (rect.height() - FImageList->Height()) / 2, flag);
        int x = NameIndent;
        if (judoMarkers) {
            const QRect marker(x, rect.top() + (rect.height() - JudoMarker) / 2, JudoMarker, JudoMarker);
            canvas.fillRect(marker, side == wnSide1 ? QColor(Qt::white) : QColor(Qt::red));
            canvas.setPen(Qt::black);
            canvas.drawRect(marker.adjusted(0, 0, -1, -1));
            x += JudoShift;
        }
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(x, rect.top(), namesWidth - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    };

    if (FDoubles || FTriples) {
        // Two lines per side beside the middle line: side 1 above it, side 2 below it.
        const QString second1 = FTriples ? FT1P2Name + "/" + FT1P3Name : FT1P2Name;
        const QString second2 = FTriples ? FT2P2Name + "/" + FT2P3Name : FT2P2Name;
        line(wnSide1, QRect(0, half - 2 * lineHeight, namesWidth, lineHeight), FT1P1Name, FT1P1Flag);
        line(wnSide1, QRect(0, half - lineHeight, namesWidth, lineHeight), second1, FT1P2Flag);
        line(wnSide2, QRect(0, half, namesWidth, lineHeight), FT2P1Name, FT2P1Flag);
        line(wnSide2, QRect(0, half + lineHeight, namesWidth, lineHeight), second2, FT2P2Flag);
    } else {
        line(wnSide1, QRect(0, 0, namesWidth, half), FT1P1Name, FT1P1Flag);
        line(wnSide2, QRect(0, half, namesWidth, rowsHeight - half), FT2P1Name, FT2P1Flag);
    }
    canvas.restore();
}

QString TScoreEditBox::SideName(int side) const
{
    const QString first = side == wnSide1 ? FT1P1Name : FT2P1Name;
    const QString partner = side == wnSide1 ? FT1P2Name : FT2P2Name;
    if (first.isEmpty())
        return TScoreEditCells::SideName(side);
    return (FDoubles || FTriples) && !partner.isEmpty() ? first + "/" + partner : first;
}
