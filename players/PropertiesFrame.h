#pragma once
// The frame of the players' small properties dialogs: pages of captioned fields above Apply, Cancel and OK
// (the default). Apply writes what the dialog shows and stays open; OK writes and closes with OK only when
// the write succeeded, so a refused write leaves the dialog open with the record as it was; Cancel writes
// nothing.
#include <QDialog>

class QFormLayout;
class QPushButton;
class QTabWidget;

class TPlayersPropertiesForm : public QDialog {
    Q_OBJECT
  public:
    TPlayersPropertiesForm(QWidget* parent, const QString& caption);

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    // OK and Apply run it; false when the dialog refused what it shows (it said why).
    virtual bool Store() = 0;

  protected:
    // A further page after "General".
    QWidget* AddPage(const QString& caption, const QString& name);
    // Adds the caption and its field as the next row of the page (an empty caption spans the row).
    void AddRow(QWidget* page, const QString& caption, QWidget* field);
    QFormLayout* PageLayout(QWidget* page) const;
};
