#pragma once
// The frame the small record dialogs of this part share: a "General" page with captioned fields in a grid,
// and a row of buttons below it. Each dialog adds its fields and its buttons in tab order.
#include <QDialog>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;

class TRecordDialog : public QDialog {
    Q_OBJECT
  public:
    TRecordDialog(QWidget* parent, const QString& caption);

    QTabWidget* PageControl1;
    QWidget* tsGeneral;

  protected:
    // Adds a caption and its field as the next row of the page; returns the caption's label.
    QLabel* AddFieldRow(const QString& caption, QWidget* field, bool stretch = false);
    // A button at the end of the button row.
    QPushButton* AddButton(const QString& caption, const QString& name);

  private:
    QGridLayout* FFields;
    QHBoxLayout* FButtons;
    int FRows = 0;
};
