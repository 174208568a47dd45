/*
 * Turns an ordered list of places into header rows and numbered rows, then draws the separating
 * lines between them. ShowPlaces stores each row's kind and position as item data on column 0, and
 * the delegate reads them back for every cell it paints, so the lines do not depend on the shown
 * text. The caption function, the images and the top-X switch are read while the list is filled
 * and must be set before ShowPlaces; section size and elimination are read at paint time.
 */
#include "draws/ui/LotteryResultList.h"

#include "draws/DrawMakerEngine.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Graphics.h"

#include <QHeaderView>
#include <QPainter>

TLotteryResultList::TLotteryResultList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Seed"), QStringLiteral("Team"), QStringLiteral("Separation")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TLotteryRowDelegate(this));
    header()->resizeSection(0, 90);
    header()->resizeSection(1, 50);
    header()->resizeSection(2, 220);
}

QString TLotteryResultList::SeedText(int seed1, int seed2)
{
    // A first seed outside 1 to 99998 gives an empty text, whatever the second is. Seeds 3 and 4
    // give "3/4", while 3 and 3, or 3 and 0, give "3".
    if (seed1 < 1 || seed1 > 99998)
        return QString();
    QString text = QString::number(seed1);
    if (seed2 > 0 && seed2 != seed1)
        text += QLatin1Char('/') + QString::number(seed2);
    return text;
}

QString TLotteryResultList::SeparationText(const QString& separation, int topXRanking, const QString& separation2)
{
    QString text = separation;
    // A ranking outside 1 to 999 is left out: "A", 12 and "B" give "A(12)-B", and with ranking 0
    // they give "A-B".
    if (topXRanking >= 1 && topXRanking <= 999)
        text += QStringLiteral("(%1)").arg(topXRanking);
    if (!separation2.isEmpty())
        text += QLatin1Char('-') + separation2;
    return text;
}

void TLotteryResultList::ShowPlaces(const TMatchPlaceHolderList& places, const TStage* stage, TNumbering numbering)
{
    Q_UNUSED(stage);
    setUpdatesEnabled(false);
    clear();
    const TDraw* current = nullptr;
    // Needed because a place without a row has a null draw, which equals the starting value of
    // current; without the flag such places at the top would get no header.
    bool first = true;
    int number = 0;
    for (const TMatchPlaceHolder* place : places) {
        const TMatch* row = place->FMatch;
        const TDraw* draw = row ? row->FDraw : nullptr;
        if (first || draw != current) {
            first = false;
            current = draw;
            number = 0;
            // A caption function is also called with a null draw, so it has to cope with one.
            const QString caption = FDrawCaption ? FDrawCaption(draw) : draw ? draw->FName : QString();
            auto* header = new QTreeWidgetItem(this, {caption});
            header->setData(0, HeaderRole, true);
            QFont bold = font();
            bold.setBold(true);
            header->setFont(0, bold);
            if (FImages)
                header->setIcon(0, QIcon(FImages->Picture(DrawImageIndex)));
            header->setFirstColumnSpanned(true);
        }
        ++number;
        const TEntryPlaceHolder* holder = place->FEntryPlaceHolder;
        QString seed, team, separation;
        if (!holder)
            team = QStringLiteral("Bye");
        else {
            seed = SeedText(holder->FSeed1, holder->FSeed2);
            if (holder->FEntry)
                team = holder->FEntry->Caption(false);
            else if (holder->FLink)
                team = holder->FLink->FName;
            separation = SeparationText(holder->FDisplaySeparation, FShowTopX ? holder->FTopXRanking : 0,
                                        holder->FDisplaySeparation2);
        }
        // Only the shown number follows the numbering mode. NumberRole keeps the position within
        // the draw, byes included, so the separating lines fall on the same rows in both modes.
        const int shown = numbering == rnLineNr && row ? row->LineNr() : number;
        auto* item = new QTreeWidgetItem(this, {QString::number(shown), seed, team, separation});
        item->setData(0, NumberRole, number);
    }
    setUpdatesEnabled(true);
}

TLotteryRowDelegate::TLotteryRowDelegate(TLotteryResultList* list) : QStyledItemDelegate(list), FList(list) {}

void TLotteryRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(TLotteryResultList::HeaderRole).toBool())
        option->font.setBold(true);
}

void TLotteryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QModelIndex first = index.siblingAtColumn(0);
    const bool header = first.data(TLotteryResultList::HeaderRole).toBool();
    QStyleOptionViewItem shifted(option);
    if (!header && index.column() == 0)
        shifted.rect.adjust(Indent, 0, 0, 0);
    // The shifted rectangle leaves the indent unpainted, so a selected row fills the whole cell
    // first to avoid a gap at its left.
    if (!header && index.column() == 0 && (option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, option.palette.highlight());
    QStyledItemDelegate::paint(painter, shifted, index);
    const int number = first.data(TLotteryResultList::NumberRole).toInt();
    const int section = FList->SectionSize();
    // A section line takes precedence over a pair line: with sections of 4 in an elimination draw,
    // rows 4 and 8 get black and rows 2 and 6 silver. Each cell draws its own piece along the
    // unshifted rectangle, and the pieces join across the columns.
    if (!header && section > 0 && number > 0 && number % section == 0) {
        painter->save();
        painter->setPen(Qt::black);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    } else if (!header && FList->Elimination() && number > 0 && number % 2 == 0) {
        painter->save();
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
}
