#pragma once
// Gives draws a home location and, optionally, a home court, several draws at a time. The choices stay in
// the dialog until OK, which saves only the draws whose location or court changed.
#include <QDialog>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class TCourtList;
class TDraw;
class TImageList;
class TLocation;
class TLocationList;
class TTournament;

class TfrmDrawLocation : public QDialog {
    Q_OBJECT
  public:
    TfrmDrawLocation(QWidget* owner, TTournament* tournament, TImageList* images = nullptr);
    ~TfrmDrawLocation() override;

    // The pending location and court of each draw row, in row order.
    TLocationList& Locations() const { return *FLocations; }
    TCourtList& Courts() const { return *FCourts; }
    TDraw* RowDraw(int row) const;

    // "<<", "Clear" and "OK".
    void Assign();
    void Clear();
    void OK();

  private:
    void FillCourts();
    TLocation* SelectedLocation() const;

    TTournament* FTournament;
    TImageList* FImages;
    std::unique_ptr<TLocationList> FLocations;
    std::unique_ptr<TCourtList> FCourts;
    QTreeWidget* lvDraw = nullptr;
    QTreeWidget* lvLocation = nullptr;
    QTreeWidget* lvCourt = nullptr;
};
