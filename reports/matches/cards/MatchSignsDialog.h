#pragma once
// "Match Signs": the signs of one day's undecided matches, within a time window and at one location or all,
// by time or by court, one or two to a page. The choices of times, details and layout are kept per file.
#include <QDialog>
#include <QTime>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class TLocation;
class TMatchList;
class TqrMatchSigns;

class TfrmMatchSigns : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchSigns(QWidget* parent = nullptr);

    // The day's matches that get a sign: no winner yet, both sides known when asked, within the times and at
    // the location (none: any), by court or by time and order of play.
    static void SelectMatches(double day, const QTime& from, const QTime& to, const TLocation* location,
                              bool skipUnknown, bool byCourt, TMatchList& matches);
    // "OK": false (the dialog stays) without a day or with a time that is not one.
    bool Print();

    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrMatchSigns& report)> Preview;

  private:
    void StoreSettings();

    QTreeWidget* lvDays = nullptr;
    QLineEdit* edtTime1 = nullptr;
    QLineEdit* edtTime2 = nullptr;
    QComboBox* cbLocation = nullptr;
    QComboBox* cbShow = nullptr;
    QComboBox* cbOrder = nullptr;
    QCheckBox* chkSkipUnknown = nullptr;
    QCheckBox* chkShowRound = nullptr;
    QCheckBox* chkShowMatchNr = nullptr;
    QRadioButton* rbOnePerPage = nullptr;
    QRadioButton* rbTwoPerPage = nullptr;
};
