#pragma once
// "QVF Validation": the tournament's players still to be validated are sent to the federation by their QVFID,
// and each player whose record comes back takes the federation's name, nationality, date of birth, gender,
// play status, fees and fines and is marked validated; the local and the federation's values are shown side
// by side. A player the federation does not know is named, so that he is kept out of the draw.
#include "controls/WizardForm.h"

#include <memory>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TContract;
class TPlayer;
class TPlayerList;

class TfrmQVFJuniorValidation : public TWizardForm {
    Q_OBJECT
  public:
    // The players to look at; all the tournament's players when none are given.
    explicit TfrmQVFJuniorValidation(QWidget* parent = nullptr, TPlayerList* players = nullptr);
    ~TfrmQVFJuniorValidation() override;

    // The replies of the two calls; absent until the call succeeded.
    std::unique_ptr<TContract> MyVerifyMensResponse;
    std::unique_ptr<TContract> MyVerifyWomensResponse;

    // The picture of a row: none (-1) before the matching, 107 matched and validated, 109 not matched.
    static constexpr int KImageMatched = 107;
    static constexpr int KImageUnmatched = 109;
    static int RowImage(const QTreeWidgetItem* row);
    static TPlayer* RowPlayer(const QTreeWidgetItem* row);
    // The federation's record of the player in the replies; none when he has none or no member id.
    const TContract* FindRecord(const TPlayer* player) const;
    // Whether the verification of the last Next on page 1 succeeded.
    bool Verified() const { return FVerified; }

    void btnNextClick();
    void Button1Click();
    void lvPlayerSelectItem();

    QLineEdit* edtUsername = nullptr;
    QLineEdit* edtPassword = nullptr;
    QTreeWidget* lvPlayer = nullptr;
    QPushButton* Button1 = nullptr;
    QTreeWidget* lvValidate = nullptr;

  private:
    bool Verify();
    // The federation's record into the player, who is then validated and saved.
    void CopyRecord(TPlayer* player, const TContract& record);
    void SetRowImage(QTreeWidgetItem* row, int image);
    void Match();

    TPlayerList* FPlayers;
    bool FVerified = false;
};
