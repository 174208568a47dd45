// The rows and cell texts of a match list.
#include "views/matches/MatchListModel.h"

#include "model/OrvaneTournament.h"

#include <QMimeData>

// Serves a match list to a table view without copying it: the list function is called afresh on
// each lookup, and the model remembers just the row count, in FRows. SetColumns and Reload bring
// that count in line with the list and tell the view. A cell is resolved in two steps, its row to
// a match through MatchAt and its column to a tag, from which CellText makes the text.
TMatchListModel::TMatchListModel(std::function<TMatchList*()> list, QObject* parent)
    : QAbstractTableModel(parent), FList(std::move(list))
{
}

void TMatchListModel::SetColumns(const TMatchColumns& columns)
{
    // Columns and row count change inside one reset, so the view cannot see the new columns with
    // the old count. A null list counts as no rows.
    beginResetModel();
    FColumns = columns;
    TMatchList* list = List();
    FRows = list ? list->Count() : 0;
    endResetModel();
}

int TMatchListModel::ColumnTag(int column) const
{
    // 0 is not a column tag, so for a column out of range CellText falls to its default and gives
    // an empty text.
    return column >= 0 && column < FColumns.size() ? FColumns[column].Tag : 0;
}

int TMatchListModel::ColumnOfTag(int tag) const
{
    for (int i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Tag == tag)
            return i;
    return -1;
}

void TMatchListModel::Reload()
{
    TMatchList* list = List();
    const int rows = list ? list->Count() : 0;
    // A different count needs a full reset, since the model cannot tell which rows came or went.
    // With an equal count a repaint of all cells is enough and the view keeps its selection, which
    // a reset would clear.
    if (rows != FRows) {
        beginResetModel();
        FRows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

TMatch* TMatchListModel::MatchAt(int row) const
{
    TMatchList* list = List();
    // Both limits matter between a change of the list and the next Reload. With FRows at 10 and a
    // list shrunk to 8, rows 8 and 9 give null instead of reading past the end; with a list grown
    // to 12, rows 10 and 11 stay out until they are announced.
    return list && row >= 0 && row < list->Count() && row < FRows ? (*list)[row] : nullptr;
}

int TMatchListModel::RowOf(const TMatch* match) const
{
    TMatchList* list = List();
    if (!list || !match)
        return -1;
    for (int i = 0; i < list->Count() && i < FRows; ++i)
        if ((*list)[i] == match)
            return i;
    return -1;
}

namespace {
QString OfficialText(const TOfficial* official)
{
    if (!official)
        return QString();
    QString text = official->FFirstName + QStringLiteral(" ") + official->FName;
    if (official->FCountry && !official->FCountry->FCode.isEmpty())
        text += QStringLiteral(" (%1)").arg(official->FCountry->FCode);
    return text;
}
} // namespace

QString TMatchListModel::CellText(const TMatch* match, int tag)
{
    if (!match)
        return QString();
    switch (tag) {
    case mcTime:
        return match->PlayTimeAsString();
    case mcDraw:
        return match->DrawName();
    case mcRound:
        return match->FRoundName;
    case mcNr:
        return match->MatchNrStr();
    case mcTeam1:
        return match->Team1(false, false, false);
    case mcTeam2:
        return match->Team2(false, false, false);
    case mcCourt: {
        if (!match->FCourt)
            return QString();
        // The dot in front marks a match that is ready to play; without a court there is neither
        // dot nor name.
        return (match->ReadyToPlay() ? QStringLiteral(".") : QString()) + match->FCourt->FName;
    }
    case mcLocation: {
        const TLocation* location = match->CalcLocation();
        return location ? location->FName : QString();
    }
    case mcOfficial1:
        return OfficialText(match->FOfficial1);
    case mcOfficial2:
        return OfficialText(match->FOfficial2);
    case mcScore:
        return match->FReverseHomeAway ? match->GetReverseScore() : match->GetScore();
    case mcDuration:
        return match->FDuration >= 1 ? QString::number(match->FDuration) : QString();
    case mcShuttles:
        return match->FShuttles >= 1 ? QString::number(match->FShuttles) : QString();
    case mcEvent:
        return match->ShortEventName();
    case mcOrder:
        return QString::number(match->FMatchOrder);
    case mcNote:
        return match->FNote.trimmed();
    default:
        return QString();
    }
}

int TMatchListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : FRows;
}

int TMatchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TMatchListModel::data(const QModelIndex& index, int role) const
{
    TMatch* match = MatchAt(index.row());
    if (!match)
        return QVariant();
    const int tag = ColumnTag(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The delegate draws the note column as an icon, so its text is held back here although
        // CellText could supply it.
        return tag == mcNote ? QVariant() : QVariant(CellText(match, tag));
    case Qt::ToolTipRole:
        // Over the note column the tip is the match's note.
        if (index.column() == 1 && !match->FNote.trimmed().isEmpty())
            return match->FNote.trimmed();
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(FColumns[index.column()].Alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TMatchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return FColumns[section].Caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(FColumns[section].Alignment | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags TMatchListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList TMatchListModel::mimeTypes() const
{
    return {QLatin1String(MatchDragMimeType)};
}

QMimeData* TMatchListModel::mimeData(const QModelIndexList& indexes) const
{
    auto* data = new QMimeData;
    // A dragged row can bring one index per cell, so the first alone decides. The payload is the
    // match ID in decimal text, 1234 as "1234"; without a match the data stays empty.
    if (!indexes.isEmpty())
        if (TMatch* match = MatchAt(indexes.first().row()))
            data->setData(QLatin1String(MatchDragMimeType), QByteArray::number(match->ID()));
    return data;
}
