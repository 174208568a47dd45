#pragma once
// "Select Players": ticks a set of the tournament's players, by hand or by the clubs, countries, event stages,
// tournament days, levels and player properties they match, and hands back the ticked ones in list order.
// "Select" only adds ticks, so several criteria pressed one after the other give their union.
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class TPlayer;
class TPlayerList;

class TfrmSelectPlayers : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectPlayers(QWidget* parent = nullptr);
    ~TfrmSelectPlayers() override;

    // The result, filled by OK in row order.
    std::unique_ptr<TPlayerList> PlayerList;

    // Ticks the players that match the ticked criteria; never unticks one.
    void Select();
    // OK: the ticked players into PlayerList; stays open when none is ticked.
    void OKClick();
    // The number of ticked player rows.
    int CheckedCount() const;
    // The row of the player, -1 when it is not listed.
    int RowOf(const TPlayer* player) const;
    bool IsChecked(const TPlayer* player) const;
    void SetChecked(const TPlayer* player, bool checked);

    QTabWidget* pcCriteria;
    QLineEdit* edtSearch;
    QListWidget* lvPlayer;
    QLabel* lblCount;
    QListWidget* lvClub;
    QListWidget* lvCountry;
    QListWidget* lvEvent;
    QListWidget* lvLevel1;
    QListWidget* lvLevel2;
    QListWidget* lvLevel3;
    QListWidget* lvDay;
    QCheckBox *chkMen, *chkWomen, *chkEmail, *chkNoEmail, *chkMobile, *chkNoMobile;
    QCheckBox *chkManual, *chkInternet, *chkPaid, *chkNotPaid;
    QLineEdit* edtAgeFrom;
    QLineEdit* edtAgeTo;
    QCheckBox* chkWithoutPartner;
    QCheckBox* chkWarned;
    QCheckBox* chkNotWarned;
    QPushButton* btnSelect;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillLists();
    void UpdateCount();
    void SetAll(QListWidget* list, bool checked);
    void Check(TPlayer* player);
    void SearchChanged(const QString& text);
    QWidget* CriteriaList(QListWidget*& list, const char* name, const QString& caption, QWidget* below = nullptr);
    // The ticked rows' objects of a criteria list.
    static QList<void*> Ticked(const QListWidget* list);

    bool FSelecting = false;
};
