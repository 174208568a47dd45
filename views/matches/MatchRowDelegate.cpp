// The painting of the match lists' rows.
#include "views/matches/MatchRowDelegate.h"

#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/ui/Graphics.h"
#include "views/matches/MatchListModel.h"
#include "views/matches/MatchRules.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Paints each cell of a match row in layers: background, then content by column tag, then the
// separator line. For the two sides, SideParts splits a side into two halves and measures them,
// MatchRules::LayoutSide gives each half its area, and PaintSide fills that area with decorations
// and the name. sizeHint measures through the same SideParts, so the widths it asks for and the
// widths painted must change together. Colours and layout rules come from MatchRules, the match
// itself from the model.
constexpr int TextIndent = 4;
constexpr int KTextSlack = 2;
constexpr int TextTop = 1;
constexpr int FlagWidth = 21;
// The badge's 21 pixels with one free pixel on either side.
constexpr int FlagSlot = 23;
constexpr int IconSlot = 16;
constexpr int CourtTextLeft = 20;
constexpr int ClockRadius = 6;
const QColor ClockColor(255, 128, 128);
const QColor NeutralityColor(Qt::red);
const QColor SearchColor(0, 255, 0);

// One half of a side: a player's name (or the placeholder) with its decorations.
struct TSidePart {
    // An empty text leaves the half unpainted, decorations included.
    QString Text;
    TPlayer* Player = nullptr;
    // 1 and 2 for the players of the first entry, 3 and 4 for those of the second; the check-in
    // bits are looked up by this number.
    int Position = 0;
    bool Flag = false;
    bool Square = false;
    int BreakMinutes = 0;
    int TextWidth = 0;
    int Width() const
    {
        // A text of 80 with a flag and a square needs 80 + 23 + 16 = 119. PaintSide takes the same
        // slots out of the area again, so a new decoration has to be added in both places or the
        // name loses the room.
        return TextWidth + (Flag ? FlagSlot : 0) + (Square ? IconSlot : 0) + (BreakMinutes > 0 ? IconSlot : 0);
    }
};

void DrawFlag(QPainter& painter, const QRect& slot, const TCountry* country)
{
    // A small badge with the country's code stands for the flag.
    const QRect flag(slot.left() + 1, slot.center().y() - 7, FlagWidth, 14);
    painter.save();
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(QColor(245, 245, 245));
    // A one pixel outline reaches one pixel past the rectangle on the right and at the bottom,
    // hence the smaller rectangle.
    painter.drawRect(flag.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(QColor(Qt::black));
    painter.drawText(flag, Qt::AlignCenter, country ? country->FCode.left(3) : QString());
    painter.restore();
}

void DrawClock(QPainter& painter, const QRect& slot, int minutes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint centre(slot.left() + 8, slot.top() + 8);
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ClockColor);
    // The pie's radius of 6 inside the circle's 7 leaves a white rim. Angles go to drawPie in
    // sixteenths of a degree, and a negative span runs clockwise: 15 minutes are 90 degrees,
    // passed as -1440.
    const QRect pie(centre.x() - ClockRadius, centre.y() - ClockRadius, 2 * ClockRadius, 2 * ClockRadius);
    // Clockwise from twelve o'clock.
    painter.drawPie(pie, 90 * 16, -MatchRules::ClockAngle(minutes) * 16);
    painter.restore();
}
// Whether the side (1 or 2, as the list shows it) won; the shown sides follow a reversed home and away.
bool SideIsWinner(const TMatch& match, int side)
{
    // FWinner counts in the order of the entries, so for a reversed match the two sides are
    // exchanged before the comparison; other values stay as they are.
    int winner = match.FWinner;
    if (match.FReverseHomeAway && (winner == wnSide1 || winner == wnSide2))
        winner = winner == wnSide1 ? wnSide2 : wnSide1;
    return winner == side;
}

// The two halves of a side as the list shows them: the names (or the placeholder) and their decorations,
// measured with the metrics given.
void SideParts(const TMatch& match, int side, const TMatchPaintSettings& settings, const QFontMetrics& metrics,
               TSidePart& a, TSidePart& b)
{
    // True for side 1 of a normal match and for side 2 of a reversed one: those show the first
    // entry.
    const bool firstEntry = (side == 1) != match.FReverseHomeAway;
    const TEntry* entry = firstEntry ? match.Entry1() : match.Entry2();
    // The positions belong to the entry and not to the place on screen. In a reversed match side 1
    // shows the second entry, and its players keep positions 3 and 4, so their check-in state is
    // still found.
    const int firstPosition = firstEntry ? 1 : 3;
    if (entry && entry->FPlayer1) {
        a.Player = entry->FPlayer1;
        a.Position = firstPosition;
        a.Text = a.Player->FormatName();
        if (entry->FPlayer2) {
            b.Player = entry->FPlayer2;
            b.Position = firstPosition + 1;
            b.Text = QStringLiteral("+") + b.Player->FormatName();
        } else if (entry->FPartnerWanted) {
            b.Text = QStringLiteral("+") + QStringLiteral("Partner Wanted");
        }
    } else {
        // Here no player is set, so the loop below skips both halves and the placeholder gets no
        // decorations.
        a.Text = side == 1 ? match.Team1(false, false, false) : match.Team2(false, false, false);
    }
    for (TSidePart* part : {&a, &b}) {
        if (!part->Player)
            continue;
        part->Flag = settings.ShowMatchFlags && part->Player->FCountry;
        part->Square = settings.ShowMatchColors && !part->Text.isEmpty();
        part->BreakMinutes = part->Player->BreakTime();
    }
    // A pair of one country shows one flag, the one next to the opponent's column.
    if (a.Flag && b.Flag && a.Player->FCountry == b.Player->FCountry) {
        // Side 1 has its second half at the inner end and side 2 its first, so the outer half
        // gives up the flag. This must come before any use of Width(), which counts the flag's
        // slot.
        if (side == 1)
            a.Flag = false;
        else
            b.Flag = false;
    }
    // Two pixels more than the rounded advance: the eliding measures the text unrounded and would cut a name
    // to "Firs…" in a place made to its rounded width.
    const auto width = [&metrics](const QString& text) {
        // An empty text gets no slack either, so a missing partner takes no room at all.
        return text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + KTextSlack;
    };
    a.TextWidth = width(a.Text);
    b.TextWidth = width(b.Text);
}
} // namespace

TMatchPaintSettings CurrentMatchPaintSettings()
{
    const TConfiguration& options = Configuration();
    TMatchPaintSettings settings;
    settings.ShowMatchColors = options.ShowMatchColors;
    settings.ShowMatchFlags = options.ShowMatchFlags;
    settings.UnderlinePaymentDue = options.UnderlinePaymentDue;
    settings.MatchLine = options.MatchLine;
    settings.PaymentColor = ColorToQColor(options.clWedstrijdBT);
    // Without an open tournament these three keep the defaults of the struct.
    if (::Tournament) {
        settings.CheckInType = ::Tournament->FCheckInType;
        settings.ShowFirstCheckIn = ::Tournament->FShowFirstCheckIn;
        settings.OfficialNeutrality = ::Tournament->FOfficialNeutrality;
    }
    return settings;
}

TMatchRowDelegate::TMatchRowDelegate(const TMatchListModel& model, const TImageList& images, QObject* parent)
    : QStyledItemDelegate(parent), FModel(model), FImages(images)
{
}

void TMatchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TMatch* match = FModel.MatchAt(index.row());
    if (!match)
        return;
    const TMatchPaintSettings settings = Settings ? Settings() : CurrentMatchPaintSettings();
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cell = option.rect;
    painter->save();
    // The fill comes first because everything after it is drawn on top.
    painter->fillRect(cell,
                      MatchRules::RowBackground(match->FHighlight, selected, option.palette.color(QPalette::Highlight),
                                                option.palette.color(QPalette::Base)));
    const QColor textColor = selected ? QColor(Qt::white) : QColor(Qt::black);
    painter->setPen(textColor);
    const int tag = FModel.ColumnTag(index.column());
    const QRect textRect = cell.adjusted(TextIndent, TextTop, -TextIndent, 0);
    const Qt::Alignment alignment = FModel.Columns()[index.column()].Alignment | Qt::AlignVCenter;
    switch (tag) {
    case mcIcon:
        FImages.Draw(*painter, cell.left() + 2, cell.top() + (cell.height() - FImages.Height()) / 2, SportMatchImage);
        break;
    case mcNote:
        if (!match->FNote.trimmed().isEmpty())
            FImages.Draw(*painter, cell.left() + 2, cell.top() + (cell.height() - FImages.Height()) / 2,
                         NoteImageIndex);
        break;
    case mcPrinted:
        if (match->FScoreSheetPrinted)
            FImages.Draw(*painter, cell.left() + 2, cell.top() + (cell.height() - FImages.Height()) / 2,
                         PrintedImageIndex);
        break;
    case mcCourt:
        // The icon sits at the left edge whatever the column's alignment, so the name is drawn
        // left-aligned behind it instead of by that alignment.
        if (match->OnCourt()) {
            FImages.Draw(*painter, cell.left() + 2, cell.top() + (cell.height() - FImages.Height()) / 2,
                         CourtImageIndex);
            painter->drawText(cell.adjusted(CourtTextLeft, TextTop, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              TMatchListModel::CellText(match, tag));
        } else {
            painter->drawText(textRect, alignment, TMatchListModel::CellText(match, tag));
        }
        break;
    case mcOfficial1:
    case mcOfficial2: {
        const TOfficial* official = tag == mcOfficial1 ? match->FOfficial1 : match->FOfficial2;
        // The red replaces the row's background, a selection included, and has to be filled before
        // the name is drawn.
        if (official && settings.OfficialNeutrality && match->CheckOfficalNeutrality(official))
            painter->fillRect(cell, NeutralityColor);
        painter->drawText(textRect, alignment, TMatchListModel::CellText(match, tag));
        break;
    }
    case mcTeam1:
    case mcTeam2:
        PaintSide(*painter, cell, *match, tag == mcTeam1 ? 1 : 2, selected, settings);
        break;
    default:
        painter->drawText(
            textRect, alignment,
            painter->fontMetrics().elidedText(TMatchListModel::CellText(match, tag), Qt::ElideRight, textRect.width()));
        break;
    }
    // The separator to the row before, along the top of the row over every cell.
    if (settings.MatchLine && index.row() > 0)
        if (const TMatch* previous = FModel.MatchAt(index.row() - 1)) {
            // Drawn after the cell's content, as the fills above would cover it. Each cell draws
            // its own piece, and the pieces of a row join into one line.
            const MatchRules::TSeparator separator = MatchRules::MatchSeparator(previous->FPlayTime, match->FPlayTime);
            if (separator.Width > 0)
                painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), separator.Width), separator.Color);
        }
    painter->restore();
}

QSize TMatchRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class supplies the height; below only the width is replaced, and the icon columns
    // keep the base size whole.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const TMatch* match = FModel.MatchAt(index.row());
    if (!match)
        return size;
    const int tag = FModel.ColumnTag(index.column());
    // Room for the text and one pixel more than the paint's indents, so that no text is elided at its end.
    int width = 0;
    switch (tag) {
    case mcIcon:
    case mcNote:
    case mcPrinted:
        return size;
    case mcTeam1:
    case mcTeam2: {
        const int side = tag == mcTeam1 ? 1 : 2;
        QFont font = option.font;
        // PaintSide draws the winner in bold, which is wider, so the measuring has to use the same
        // font.
        font.setBold(SideIsWinner(*match, side));
        TSidePart a;
        TSidePart b;
        SideParts(*match, side, Settings ? Settings() : CurrentMatchPaintSettings(), QFontMetrics(font), a, b);
        // LayoutSide takes KSideMargin off the cell before it shares out the rest, so with the
        // margin added neither half has to be cut.
        width = a.Width() + b.Width() + MatchRules::KSideMargin + TextIndent;
        break;
    }
    case mcCourt:
        // The icon's place is counted even when the match is not on court, so the column need not
        // grow when it goes on.
        width = CourtTextLeft + option.fontMetrics.horizontalAdvance(TMatchListModel::CellText(match, tag)) +
                TextIndent + 1;
        break;
    default:
        width =
            option.fontMetrics.horizontalAdvance(TMatchListModel::CellText(match, tag)) + 2 * TextIndent + KTextSlack;
        break;
    }
    size.setWidth(width);
    return size;
}

void TMatchRowDelegate::PaintSide(QPainter& painter, const QRect& cell, const TMatch& match, int side, bool selected,
                                  const TMatchPaintSettings& settings) const
{
    QFont font = painter.font();
    // The bold must be set before the metrics are taken, or a winner's name would be measured too
    // narrow. The restore at the end of paint undoes it.
    font.setBold(SideIsWinner(match, side));
    painter.setFont(font);
    // Measured on the painter's device, so that a measured text fits where it is drawn.
    const QFontMetrics metrics = painter.fontMetrics();

    TSidePart a;
    TSidePart b;
    SideParts(match, side, settings, metrics, a, b);
    const MatchRules::TSideLayout layout = MatchRules::LayoutSide(cell, a.Width(), b.Width(), side == 1);
    const QString search = SearchText ? SearchText() : QString();

    for (const auto& [part, area] : {std::pair<const TSidePart*, QRect>{&a, layout.A}, {&b, layout.B}}) {
        if (part->Text.isEmpty() || area.width() <= 0)
            continue;
        painter.save();
        // When a half has been narrowed, its decorations may need more than its area; the clip
        // keeps them out of the other half and the neighbouring cells.
        painter.setClipRect(area.intersected(cell));
        // Each half is searched by itself, so a search text that runs across both partners' names
        // marks neither.
        const bool found = !search.isEmpty() && part->Text.contains(search, Qt::CaseInsensitive);
        if (found)
            painter.fillRect(area, SearchColor);
        // Decorations from the end that faces the middle of the row.
        int inner = side == 1 ? area.right() + 1 : area.left();
        const QRect& box = area;
        // Hands out slots from the inner end and moves inner outwards, so the order of the calls
        // is the order on screen. For side 1 with an area from 10, 119 wide, inner starts at 129:
        // the flag gets 106 to 128, the square 90 to 105, and 10 to 89 remain for the name.
        const auto takeSlot = [&inner, side, &box](int width) {
            QRect slot;
            if (side == 1) {
                slot = QRect(inner - width, box.top() + (box.height() - IconSlot) / 2, width, IconSlot);
                inner -= width;
            } else {
                slot = QRect(inner, box.top() + (box.height() - IconSlot) / 2, width, IconSlot);
                inner += width;
            }
            return slot;
        };
        if (part->Flag) {
            DrawFlag(painter, takeSlot(FlagSlot), part->Player->FCountry);
            ++FlagsPainted;
        }
        if (part->Square) {
            // The slot is taken before the colour is known, so the name keeps its place even when
            // no square is drawn.
            const QRect slot = takeSlot(IconSlot);
            const QColor colour = MatchRules::PlayerStatusColor(match, part->Position, part->Player,
                                                                settings.ShowMatchColors, settings.CheckInType);
            if (colour.isValid()) {
                const QRect square = slot.adjusted(1, 1, -1, -1);
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawRoundedRect(square, 2, 2);
                if (MatchRules::ShowFirstCheckInMark(settings.ShowFirstCheckIn, part->Player)) {
                    QFont bold = painter.font();
                    bold.setBold(true);
                    painter.setFont(bold);
                    painter.setPen(Qt::white);
                    painter.drawText(square, Qt::AlignCenter, QStringLiteral("1"));
                }
                painter.restore();
                ++SquaresPainted;
            }
        }
        if (part->BreakMinutes > 0) {
            DrawClock(painter, takeSlot(IconSlot), part->BreakMinutes);
            ++ClocksPainted;
        }
        // The name gets what the slots have left over. In a narrowed half that can be less than
        // nothing, which is why the eliding width is held at 0 or more.
        QRect text = side == 1 ? QRect(area.left(), area.top(), inner - area.left(), area.height())
                               : QRect(inner, area.top(), area.right() + 1 - inner, area.height());
        // A found name stays black even in a selected row, because the green fill has covered the
        // selection's colour there.
        painter.setPen(found || !selected ? QColor(Qt::black) : QColor(Qt::white));
        painter.drawText(text, Qt::AlignVCenter | (side == 1 ? Qt::AlignRight : Qt::AlignLeft),
                         metrics.elidedText(part->Text, Qt::ElideRight, std::max(0, text.width())));
        // Either setting alone is enough for the underline; a placeholder has no player and gets
        // none.
        if (part->Player && (settings.ShowMatchColors || settings.UnderlinePaymentDue) &&
            part->Player->AmountDue().ToDouble() > 0) {
            // The partner's line starts after the "+".
            const int plus = part == &b ? metrics.horizontalAdvance(QStringLiteral("+")) : 0;
            const int width = std::min(text.width(), metrics.horizontalAdvance(part->Text));
            // The line follows the drawn name and leaves out the "+". On side 1, with a place
            // ending at 89, a text 78 wide and a "+" of 8, it starts at 90 - 78 + 8 = 20 and runs
            // 70 pixels to 89.
            const int left = side == 1 ? text.right() + 1 - width + plus : text.left() + plus;
            painter.fillRect(QRect(left, area.bottom() - 3, std::max(0, width - plus), 2), settings.PaymentColor);
        }
        painter.restore();
    }
}
