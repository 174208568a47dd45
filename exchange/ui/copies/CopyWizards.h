#pragma once
// The wizards that read a copy of the open tournament's file back into it: results and payments, and one
// day's schedule. Both begin by choosing the copy and checking that it holds the open tournament.
#include "controls/WizardForm.h"
#include "platform/db/Connection.h"

class QCheckBox;
class QTreeWidget;

// What the two wizards share: the copy's connection, Browse with its refusals, and the remembered file.
class TCopyImportWizard : public TWizardForm {
    Q_OBJECT
  public:
    TCopyImportWizard(QWidget* parent, const QString& caption);

    // Browse: asks for the copy and checks it; a refused file empties the file field.
    void Button3Click();
    // Takes the file as the copy; false (with the message, when there is one) for a refused file.
    bool ChooseCopy(const QString& fileName);
    // Remembers the file field's file, when it exists, for the next import from a copy.
    void StoreImportFile();

    bool ValidFile = false;
    TDBConnection conImport;
    QLineEdit* Edit1;
    QPushButton* Button3;

  protected:
    // The file page: the explanatory labels, the file row and whatever follows them.
    QWidget* AddFilePage(const QStringList& labels);
    virtual void UpdateButtons() = 0;
};

class TfrmImportResults : public TCopyImportWizard {
    Q_OBJECT
  public:
    explicit TfrmImportResults(QWidget* parent = nullptr);

    void btnNextClick();
    void DoImportResults();
    void DoImportPayments();

    QCheckBox* chkImportResults;
    QCheckBox* chkImportPayments;
    QTreeWidget* lvDraw;
    QLabel* lblNumResults;
    QPushButton* btnGroen;

  protected:
    void UpdateButtons() override;
    // Ctrl+Alt+Shift+F5 shows the support button "Groen".
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowPage(int page);
};

class TfrmImportSchedule : public TCopyImportWizard {
    Q_OBJECT
  public:
    explicit TfrmImportSchedule(QWidget* parent = nullptr);

    void btnNextClick();
    void btnBackClick();
    void DoImportSchedule(class TTournamentDay* day);

    QCheckBox* chkImportSchedule;
    QCheckBox* chkImportOfficials;
    QTreeWidget* lvDay;
    QTreeWidget* lvLocation;
    QTreeWidget* lvMatch;
    QLabel* lblNumMatches;

  protected:
    void UpdateButtons() override;

  private:
    void ShowPage(int page);
};
