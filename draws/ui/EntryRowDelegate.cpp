/*
 * Gives the rows of an entry list their height, their name text and the shading of the sort
 * column. The height is the one last set on the delegate, so a list showing another event needs a
 * new SetRowHeight, with RowHeightFor giving the value.
 */
#include "draws/ui/EntryRowDelegate.h"

#include "model/OrvaneTournament.h"

#include <QPainter>

int TEntryRowDelegate::RowHeightFor(const TEvent* event)
{
    return event && event->IsDoubles() ? DoublesRowHeight : SinglesRowHeight;
}

QString TEntryRowDelegate::NameText(const TEntry* entry)
{
    if (!entry)
        return QString();
    QString text = entry->FPlayer1 ? entry->FPlayer1->FormatName() : QString();
    if (entry->FEvent && entry->FEvent->IsDoubles()) {
        // Added even when no partner text follows, so a doubles name keeps its second line.
        text += QLatin1Char('\n');
        if (entry->FPlayer2)
            text += entry->FPlayer2->FormatName();
        else if (entry->FPartnerWanted)
            text += QStringLiteral("<Partner Wanted>");
    }
    return text;
}

QSize TEntryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(FRowHeight);
    return size;
}

void TEntryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Filled before the base class paints, because a later fill would cover the text.
    if (index.column() == FSortColumn && !(option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, SortColumnColor());
    QStyledItemDelegate::paint(painter, option, index);
}
