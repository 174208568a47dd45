#pragma once
// The result list of the lottery wizards: per draw a bold header row with the draw's picture, then its
// places as indented numbered rows; in an elimination draw a silver line under every even row closes a
// first-round pair.
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <functional>

class TDraw;
class TImageList;
class TMatchPlaceHolderList;
class TStage;

class TLotteryResultList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TLotteryResultList(QWidget* parent = nullptr);

    // Numbering: by the place's position within its draw (1, 2 ...), or by the draw line of its row.
    enum TNumbering { rnSequence, rnLineNr };
    // One header row whenever the draw changes, then a row per place: seed, team ("Bye" without an
    // entry) and separation. The list keeps the places' order.
    void ShowPlaces(const TMatchPlaceHolderList& places, const TStage* stage, TNumbering numbering);
    void SetElimination(bool value) { FElimination = value; }
    bool Elimination() const { return FElimination; }
    // The draws' header picture; none leaves the header rows without one.
    void SetImages(TImageList* images) { FImages = images; }
    // The text of a draw's header row; unset shows the draw's name.
    void SetDrawCaption(std::function<QString(const TDraw*)> caption) { FDrawCaption = std::move(caption); }
    // A qualifying draw's sections end every that many rows, closed by a black line (0: no sections).
    void SetSectionSize(int rows) { FSectionSize = rows; }
    int SectionSize() const { return FSectionSize; }
    // Whether the separation column shows the top-X ranking (it does unless told otherwise).
    void SetShowTopX(bool value) { FShowTopX = value; }

    // The texts of the seed and separation columns for a place's entry.
    static QString SeedText(int seed1, int seed2);
    static QString SeparationText(const QString& separation, int topXRanking, const QString& separation2);

    // Item data: header rows carry true in HeaderRole; place rows their number in NumberRole.
    static constexpr int HeaderRole = Qt::UserRole + 1;
    static constexpr int NumberRole = Qt::UserRole + 2;
    // The picture of the draws in the main window's small images.
    static constexpr int DrawImageIndex = 57;

  private:
    bool FElimination = false;
    TImageList* FImages = nullptr;
    std::function<QString(const TDraw*)> FDrawCaption;
    int FSectionSize = 0;
    bool FShowTopX = true;
};

class TLotteryRowDelegate : public QStyledItemDelegate {
  public:
    explicit TLotteryRowDelegate(TLotteryResultList* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int Indent = 16;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    TLotteryResultList* FList;
};
