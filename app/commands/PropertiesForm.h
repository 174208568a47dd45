#pragma once
// The frame that the small properties dialogs share: a "General" page with the dialog's picture at the
// left and its fields beside it, and OK (the default), Apply and Cancel below. Apply and OK store what the
// dialog shows; OK then closes with OK, Cancel closes with Cancel and stores nothing.
#include <QDialog>

class QGridLayout;
class QLabel;
class QPixmap;
class QPushButton;
class QTabWidget;

class TPropertiesForm : public QDialog {
    Q_OBJECT
  public:
    TPropertiesForm(QWidget* parent, const QString& caption, const QPixmap& picture);

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QLabel* imgGeneral;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;

  protected:
    // Adds a caption and its field as the next row of the page.
    void AddFieldRow(const QString& caption, QWidget* field);
    // Adds a widget across both columns as the next row; a stretching row takes the page's spare height.
    void AddFullRow(QWidget* widget, bool stretch = false);
    // Writes the dialog's fields into the model.
    virtual void Store() = 0;

  private:
    QGridLayout* FFields;
    int FRows = 0;
};
