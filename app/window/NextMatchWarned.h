#pragma once
// "Next Match winner": after a result, whether the side that goes on to its next match has been told of
// that match's time. The check box names the advancing side and shows whether its first player is warned
// already; storing gives both players of that side the check box's state.
#include "app/commands/PropertiesForm.h"

class QCheckBox;
class TMatch;

class TfrmNextMatchWarned : public TPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmNextMatchWarned(QWidget* parent = nullptr, const QPixmap& picture = QPixmap());

    // Fills the dialog from the finished match and its next match (the match its winner goes to).
    void SetMatch(TMatch* aMatch);
    // Gives the players of the next match's side that holds the finished match's winner the check box's
    // state.
    void StoreWarned();

    TMatch* Match = nullptr; // the finished match, not owned
    QLabel* lblPlayTime;
    QCheckBox* chkWarned;

  protected:
    void Store() override { StoreWarned(); }
};
