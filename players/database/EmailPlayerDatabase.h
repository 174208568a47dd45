#pragma once
// "Email Player Database": one tournament message per listed player database row with a valid address. It
// sends nothing itself; the messages go out with the tournament's other messages.
#include "players/database/PlayerDBFilter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeView;
class TPlayerDBRowsModel;
struct TPlayerDBRow;

class TfrmEmailPlayerDatabase : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmEmailPlayerDatabase(QWidget* parent = nullptr);

    TPlayerDBFilter Filter() const;
    void Refill();
    int RowCount() const;
    const TPlayerDBRow& Row(int index) const;
    void NextClick();
    void BackClick();
    // Creates the messages; the number created, -1 when the subject or body was refused.
    int CreateMessages();

    QStackedWidget* pcWizard;
    QCheckBox *chkMen, *chkWomen, *chkNotEntered;
    QLineEdit *edtMinDob, *edtMaxDob, *edtClub;
    QLabel* lblCount;
    QTreeView* lvMember;
    QLineEdit* edtSubject;
    QPlainTextEdit* MemoBody;
    QPushButton *btnHelp, *btnBack, *btnNext, *btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void UpdateButtons();
    TPlayerDBRowsModel* FModel;
    bool FNoticeShown = false;
};
