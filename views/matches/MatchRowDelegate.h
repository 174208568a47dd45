#pragma once
// Paints the rows of a match list: the row's background by selection and highlight, the cells by their
// columns' tags, the two sides with flags, status squares, break clocks, payment underlines and the
// search highlight, and the separator line to the row before.
#include <QStyledItemDelegate>
#include <functional>

class TImageList;
class TMatch;
class TMatchListModel;

struct TMatchPaintSettings {
    bool ShowMatchColors = true;
    bool ShowMatchFlags = true;
    bool UnderlinePaymentDue = true;
    bool MatchLine = true;
    QColor PaymentColor = Qt::red;
    int CheckInType = 0;
    bool ShowFirstCheckIn = false;
    bool OfficialNeutrality = false;
};

class TMatchRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    TMatchRowDelegate(const TMatchListModel& model, const TImageList& images, QObject* parent = nullptr);

    // The settings are read from the options and the tournament at every paint unless a check fixes them.
    std::function<TMatchPaintSettings()> Settings;
    std::function<QString()> SearchText;
    // Image indexes of the icons; -1 draws none.
    int CourtImageIndex = -1;
    int NoteImageIndex = -1;
    int PrintedImageIndex = -1;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The width the cell's paint needs: its text, and for a side its names with their decorations, in the
    // winner's bold; the list widens a column to it rather than cut a name.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Counters a check reads to see what the last paints drew.
    mutable int SquaresPainted = 0;
    mutable int ClocksPainted = 0;
    mutable int FlagsPainted = 0;

  private:
    void PaintSide(QPainter& painter, const QRect& cell, const TMatch& match, int side, bool selected,
                   const TMatchPaintSettings& settings) const;

    const TMatchListModel& FModel;
    const TImageList& FImages;
};

// The settings of the program's options and the open tournament.
TMatchPaintSettings CurrentMatchPaintSettings();
