#pragma once
// "Times" makes a row of slot times from a start, an interval, staggered starts and a stop, and "Select
// Days" picks the day whose row is copied and the days it is copied onto. Neither touches the model: the
// callers apply the result to their own grid, which they store later.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TStringGrid;
class TTournamentDay;

class TfrmMaakTijden : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMaakTijden(QWidget* parent = nullptr);

    // Writes the generated times into cells 1 onwards of the grid's row Day, at most MaxTimes of them;
    // with Replace false the existing times take part.
    void MaakTijden(TStringGrid* StringGrid, int Day, int MaxTimes, bool Replace);
    // Regenerates the preview row after the heading "#1" .. "#n".
    void UpdatePreview();

    // The day's current non-empty times, used by "Add".
    QStringList ExistingTimes;
    QComboBox* cbStart;
    QComboBox* cbInterval;
    QComboBox* cbStaggers;
    QComboBox* cbStaggerInterval;
    QComboBox* cbStop;
    QSpinBox* udMaxTimes;
    QRadioButton* rbReplace;
    QRadioButton* rbAdd;
    TStringGrid* sgPreview;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OKClick();
};

// One day of the copy dialog: its text and its day serial (the date's whole number of days).
struct TCopyDay {
    QString Text;
    double Serial = 0;
};

class TfrmCopyDays : public QDialog {
    Q_OBJECT
  public:
    // Lists the tournament's days.
    explicit TfrmCopyDays(QWidget* parent = nullptr);

    // Lists these days instead, in this order (a caller's own days, stored or not).
    void SetDays(const QList<TCopyDay>& days);
    // Selects the day as the one copied from.
    void SetDay(TTournamentDay* aTournamentDay);
    void SetDay(double serial);
    // The selected "From:" day's serial; false without a selection.
    bool FromDay(double& serial) const;
    // The serials of the ticked "To:" days, in list order.
    QList<double> ToDays() const;

    QListWidget* lbFrom;
    QListWidget* lbTo;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void OKClick();
    void CheckAll(bool checked);
};
