#pragma once
// One match list of the Matches view as a table model: row i is match i of one of the tournament's
// filtered lists, in the list's own order (the view never sorts), and each column shows what its tag
// names. The model keeps no copy of the list: a change of the list resets the row count.
#include <QAbstractTableModel>
#include <QList>
#include <functional>

class TMatch;
class TMatchList;

// A column of the match lists as the window's frame builds them; the tag says what the cell shows.
struct TMatchColumn {
    QString Caption;
    int Width = 0;
    int Tag = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int MinWidth = 0;
    int MaxWidth = 0;
};
using TMatchColumns = QList<TMatchColumn>;

enum TMatchColumnTag {
    mcDraw = 2,
    mcNr = 3,
    mcTeam1 = 4,
    mcTeam2 = 5,
    mcTime = 6,
    mcCourt = 7,
    mcLocation = 8,
    mcRound = 9,
    mcScore = 10,
    mcDuration = 11,
    mcEvent = 12,
    mcOfficial1 = 13,
    mcOfficial2 = 14,
    mcOrder = 15,
    mcShuttles = 22,
    mcIcon = 101,
    mcNote = 102,
    mcPrinted = 103,
};

class TMatchListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The list is asked for at every call, so that a tournament that is replaced is followed.
    explicit TMatchListModel(std::function<TMatchList*()> list, QObject* parent = nullptr);

    void SetColumns(const TMatchColumns& columns);
    const TMatchColumns& Columns() const { return FColumns; }
    int ColumnTag(int column) const;
    int ColumnOfTag(int tag) const;
    // The list changed: the rows are counted again.
    void Reload();
    // None for a row at or beyond the list's count.
    TMatch* MatchAt(int row) const;
    int RowOf(const TMatch* match) const;
    TMatchList* List() const { return FList ? FList() : nullptr; }

    // The text a cell of the tag shows for the match (the sides' placeholder texts; the painting adds the
    // players' names, flags and squares).
    static QString CellText(const TMatch* match, int tag);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

  private:
    std::function<TMatchList*()> FList;
    TMatchColumns FColumns;
    int FRows = 0;
};

// The mime type of a match dragged from the Scheduled list; the court overview accepts no other.
inline const char* const MatchDragMimeType = "application/x-zj-scheduled-match";
