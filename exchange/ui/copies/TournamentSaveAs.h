#pragma once
// "Save As New Tournament": the new file's name and first day, and what the new tournament starts without.
#include "controls/WizardForm.h"

#include <functional>

class QCheckBox;
class QDateEdit;

class TfrmTournamentSaveAs : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmTournamentSaveAs(QWidget* parent = nullptr);

    // Browse: the new file's name; the open file is refused and an existing one replaced only on Yes.
    void Button3Click();
    // Takes the name as the new file after the same checks as Browse; false when it is not taken.
    bool ChooseTarget(const QString& fileName);
    // Finish: makes the new tournament and closes.
    void btnNextClick();
    // True when the new tournament is made and open. On failure the open tournament stays open (it is opened
    // again when it had to be closed) and the user is told why.
    bool SaveAsNewTournament();

    // Closes the open tournament and opens the file as the main window does; true when it is open. Without
    // one the data module and the model are pointed at the file.
    std::function<bool(const QString& fileName)> OnOpenFile;

    bool ValidFile = false;
    QLineEdit* Edit1;
    QPushButton* Button3;
    QDateEdit* dtStartDate;
    QCheckBox* chkDeletePlayers;
    QCheckBox* chkDeleteOfficials;
    QCheckBox* chkClearCourt;
};
