#include "controls/CourtHintWindow.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int HintMinimumWidth = 200;
constexpr int HintMinimumHeight = 84;
constexpr int HintTailHeight = 10;
constexpr int HintTailHalfWidth = 10;
constexpr int HintShownAlpha = 254;
constexpr int HintShadowAlpha = 60;
const QColor HintOutlineColour(51, 153, 255);
const QColor HintTitleColour(205, 230, 247);

QString StartText(TDateTime start)
{
    return QStringLiteral("Start:") + QStringLiteral(" ") + TimeToDisplayText(start) + QStringLiteral(" ") +
           QStringLiteral("(%1 minutes)").arg(TCourtHintWindow::ElapsedMinutes(start));
}

// The team match's sides as the match lists show them: in full, with seeds, without countries.
QString SidesText(const TMatch* match)
{
    return match->Team1(false, false, true) + QStringLiteral(" - ") + match->Team2(false, false, true);
}

QString RubberSide(TPlayer* player1, TPlayer* player2, TPlayer* player3)
{
    QStringList names;
    for (const TPlayer* player : {player1, player2, player3})
        if (player)
            names << player->FLName();
    return names.join(QLatin1Char('+'));
}

// A line is drawn on one line; the break inside a rubber's start line shows as a blank.
QString SingleLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return line;
}

QFont HintFont(bool bold, int growPoints = 0)
{
    QFont font = QToolTip::font();
    font.setBold(bold);
    if (growPoints != 0) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() + growPoints);
        else
            font.setPixelSize(font.pixelSize() + growPoints);
    }
    return font;
}

} // namespace

TCourtHintWindow::TCourtHintWindow(QWidget* AOwner)
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("HintWindow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setWindowOpacity(FCurrAlpha / 255.0);
}

TCourtHintWindow::~TCourtHintWindow() = default;

int TCourtHintWindow::ElapsedMinutes(TDateTime StartTime)
{
    // A match that never got a start time has run for no time, not since 1899.
    if (StartTime == 0)
        return 0;
    // Whole milliseconds first, so that half a minute is exactly a half and rounds to the even side.
    const int64_t msecs = Round((Now() - StartTime) * MSecsPerDay);
    if (msecs <= 0)
        return 0;
    return int(Round(double(msecs) / 60000.0));
}

QRect TCourtHintWindow::CalcHintRect(int MaxWidth, const QString& AHint, TModelItem* AData)
{
    // As a plain hint would measure its text: word-wrapped within the width, with a small margin.
    const QFontMetrics metrics(font());
    QRect result = metrics.boundingRect(QRect(0, 0, MaxWidth, 0), Qt::TextWordWrap | Qt::AlignLeft, AHint);
    result.moveTo(0, 0);
    result.setWidth(result.width() + 6);
    result.setHeight(result.height() + 2);

    FData = AData;
    HintWidth = HintMinimumWidth;
    HintHeight = HintMinimumHeight;
    S1.clear();
    S2.clear();
    S3.clear();
    if (const TCourt* court = dynamic_cast<const TCourt*>(AData)) {
        if (const TMatch* match = court->FMatch) {
            const TEvent* event = match->FDraw ? match->FDraw->FEvent : nullptr;
            S1 = event ? event->FullName() : QString();
            S2 = SidesText(match);
            S3 = StartText(match->FStartTime);
        }
        if (const TSubMatch* rubber = court->FSubMatch) {
            const QString side1 = RubberSide(rubber->FTeam1Player1, rubber->FTeam1Player2, rubber->FTeam1Player3);
            const QString side2 = RubberSide(rubber->FTeam2Player1, rubber->FTeam2Player2, rubber->FTeam2Player3);
            const TMatch* teamMatch = rubber->FMatch;
            const QString drawName = teamMatch && teamMatch->FDraw ? teamMatch->FDraw->DrawName() : QString();
            S1 = drawName + QStringLiteral(" - ") + (teamMatch ? teamMatch->FRoundName : QString());
            S2 = teamMatch ? SidesText(teamMatch) : QStringLiteral(" - ");
            S3 = rubber->GetMatchTypeName() + QStringLiteral(" : ") + side1 + QStringLiteral(" - ") + side2 +
                 QStringLiteral("\r\n") + StartText(rubber->FStartTime);
        }
    }

    // The title line is measured in its own font, a point larger than the bold of the others: measured in
    // the smaller one, a long category ("Seniors Women -48 kg") lost its last letters.
    const QFontMetrics bold(HintFont(true));
    int widest = QFontMetrics(HintFont(true, 1)).horizontalAdvance(SingleLine(S1));
    for (const QString* line : {&S2, &S3})
        widest = std::max(widest, bold.horizontalAdvance(SingleLine(*line)));
    HintWidth = std::max(HintWidth, widest + 20);
    return result;
}

void TCourtHintWindow::ActivateHintData(const QRect& Rect, const QString& AHint, TModelItem* AData)
{
    FData = AData;
    ActivateHint(Rect, AHint);
}

void TCourtHintWindow::ActivateHint(const QRect& Rect, const QString&)
{
    FCurrAlpha = HintShownAlpha;
    setWindowOpacity(FCurrAlpha / 255.0);
    setFixedSize(HintWidth + ShadowOffset, HintHeight + ShadowOffset);
    move(Rect.topLeft());
    DrawContent();
    // The window shows the balloon and its shadow only; the pixels between them stay the desktop's.
    const QRegion balloon(BalloonPoints(), Qt::WindingFill);
    setMask(balloon.united(balloon.translated(ShadowOffset, ShadowOffset)));
    show();
    update();
}

void TCourtHintWindow::ReleaseHandle()
{
    hide();
}

TPoints TCourtHintWindow::BalloonPoints() const
{
    const int w = HintWidth;
    const int h = HintHeight;
    const int t = w / 2 + XOffset;
    const int body = h - HintTailHeight;
    return TPoints({QPoint(0, 0), QPoint(w, 0), QPoint(w, body), QPoint(t + HintTailHalfWidth, body), QPoint(t, h),
                    QPoint(t - HintTailHalfWidth, body), QPoint(0, body)});
}

void TCourtHintWindow::DrawContent()
{
    FBitmap = QImage(HintWidth + ShadowOffset, HintHeight + ShadowOffset, QImage::Format_ARGB32_Premultiplied);
    FBitmap.fill(Qt::transparent);
    QPainter canvas(&FBitmap);
    // The shadow first: the balloon covers it wherever the two overlap.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(0, 0, 0, HintShadowAlpha));
    canvas.drawPolygon(BalloonPoints().translated(ShadowOffset, ShadowOffset), Qt::WindingFill);

    canvas.setBrush(Qt::white);
    canvas.setPen(QPen(HintOutlineColour, 2, Qt::SolidLine));
    canvas.drawPolygon(BalloonPoints(), Qt::WindingFill);

    canvas.setPen(Qt::NoPen);
    canvas.fillRect(QRect(QPoint(4, 4), QPoint(HintWidth - 4, 29)), HintTitleColour);

    if (!dynamic_cast<const TCourt*>(FData))
        return;
    // Painting keeps the alpha of what lies below, so the balloon stays opaque under its text.
    canvas.setPen(Qt::black);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const int width = std::max(HintWidth - 10, 0);
    canvas.setFont(HintFont(true, 1));
    canvas.drawText(QRect(10, 4, width, 26), flags, SingleLine(S1));
    canvas.setFont(HintFont(true));
    canvas.drawText(QRect(10, 34, width, 18), flags, SingleLine(S2));
    canvas.setFont(HintFont(false));
    canvas.drawText(QRect(10, 52, width, 18), flags, SingleLine(S3));
}

void TCourtHintWindow::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    screen.setCompositionMode(QPainter::CompositionMode_Source);
    screen.drawImage(0, 0, FBitmap);
}
