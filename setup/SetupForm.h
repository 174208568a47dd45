#pragma once
// The frame of the set-up dialogs: their fields above, the footer buttons below. "Apply" stores what the
// dialog shows and keeps it open; "OK" stores and closes with OK when storing succeeded; "Cancel" closes
// with Cancel and stores nothing more.
#include <QDialog>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVariant;
class QVBoxLayout;

class TSetupForm : public QDialog {
    Q_OBJECT
  public:
    TSetupForm(QWidget* parent, const QString& caption);

    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;

  protected:
    // Checks and stores; false (and the dialog open) when a check failed.
    virtual bool ApplyChanges() = 0;

    // A caption and its field as the next row of the field grid; the caption label is returned.
    QLabel* AddFieldRow(const QString& caption, QWidget* field, const char* labelName = nullptr);
    // A widget across both columns of the field grid.
    void AddFullRow(QWidget* widget);
    // The footer: Apply (unless left out), Cancel and the default OK, with the given object names.
    void AddFooter(bool withApply, const char* applyName = "btnApply", const char* cancelName = "btnCancel",
                   const char* okName = "btnOK");
    void ApplyClick();
    void OKClick();

    QVBoxLayout* FLayout;
    QGridLayout* FFields;

  private:
    int FRows = 0;
};

// F1 on the dialog opens the help page of the context number.
void SetHelpContext(QWidget* dialog, int helpContext);
// The help context number a dialog was given; 0 for none.
int HelpContextOf(const QWidget* dialog);
// An error box with OK, then the focus on the field that caused it.
void ShowFieldError(const QString& text, QWidget* field);
// The item of the box whose data is the value; -1 when none has it.
int FindItemData(const QComboBox* box, const QVariant& value);
// Selects the item whose data is the value; no selection when none has it.
void SelectItemData(QComboBox* box, const QVariant& value);

// The row `step` rows from the list's selected current row, made the only selection and scrolled into view;
// none, and nothing changed, without a selected current row or past either end. A dialog opened on a row of
// its caller's list steps through that list with its previous and next buttons so.
QTreeWidgetItem* StepListRow(QTreeWidget* list, int step);
