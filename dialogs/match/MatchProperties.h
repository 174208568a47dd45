#pragma once
// The dialog in which the result of one match is entered: the score, winner, status, format, court,
// officials, duration and shuttles on its first page; the players' check-in, notification, payments, a
// note, the code violations, the messages and the result-override reason on the others. It changes the
// match only in Apply (and through the page buttons that store at once: payments, violations, messages),
// so a cancelled dialog leaves the match as it was.
#include "model/core/ModelTypes.h"
#include "platform/rtl/Currency.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TCodeViolation;
class TEntry;
class TMatch;
class TPlayer;
class TScoreEditBox;
class TScoringFormat;

// What the main window lends the dialog: it lives above this part, so it sets these once; tests set fakes.
// A missing hook leaves its buttons disabled (messages, score sheet) or its step out (repaint, live score).
struct TMatchDialogHooks {
    // Makes (and, with showMailDialog, lets the user edit) a message about the match to the player.
    std::function<void(TPlayer* player, TMatch* match, bool showMailDialog, TEmailType emailType,
                       TMessageType messageType)>
        SendMatchMessage;
    // Prints the match's score sheet without a preview.
    std::function<void(TMatch* match)> PrintScoreSheet;
    // Repaints the court overview after a match left its court.
    std::function<void()> RepaintCourtOverview;
    // The live-score client, when live scores are on: whether its court with that ID carries the match
    // with that ID, the request that clears the court on the server (false when it could not be made; the
    // server's refusal is told when its answer comes), and the clear of the local copy of the court.
    std::function<bool(int courtID, int matchID)> LiveScoreCourtCarries;
    std::function<bool(int courtID)> LiveScoreClearCourt;
    std::function<void(int courtID)> LiveScoreClearLocalCourt;
};
TMatchDialogHooks& MatchDialogHooks();

// A finished match of the live-score client, in the match's own side numbering.
struct TLiveScoreResult {
    TScore Score = TScore::Cleared();
    int Winner = wnNone;
    int Duration = 0;
    int Shuttles = 0;
    int ScoreStatus = ssNormal;
};

class TfrmMatchProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMatchProperties(QWidget* parent = nullptr);
    ~TfrmMatchProperties() override;

    // Loads the match into every page; once, before the dialog is shown.
    void SetMatch(TMatch* match);
    // Overwrites score, winner, duration, shuttles and status with a finished live-score match.
    void SetLiveScoreResult(const TLiveScoreResult& result);
    // Writes the dialog into the match, in the order that lets ProcessWinner see the final state.
    void Apply();
    // The code of the selected status item, 0 when nothing is selected.
    int SelectedScoreStatus() const;
    // The buttons' checks, then Apply; false when a finding kept the dialog open.
    bool CheckAndApply();
    // F4 to F7 and Esc as the dialog sees them before its controls; true when the key was used.
    bool FormKeyDown(int key);

    TMatch* Match() const { return FMatch; }

    // The dialog's rows: side 1 first player, side 1 partner, side 2 first player, side 2 partner.
    TPlayer* Player1 = nullptr;
    TPlayer* Player2 = nullptr;
    TPlayer* Player3 = nullptr;
    TPlayer* Player4 = nullptr;
    TEntry* Entry1 = nullptr;
    TEntry* Entry2 = nullptr;

    // Score page.
    QTabWidget* pcMatch = nullptr;
    QWidget* tsScore = nullptr;
    QWidget* tsCheckIn = nullptr;
    QWidget* tsWarned = nullptr;
    QWidget* tsPayments = nullptr;
    QWidget* tsNote = nullptr;
    QWidget* tsCodeViolations = nullptr;
    QWidget* tsMessages = nullptr;
    QWidget* tsResultOverride = nullptr;
    QLabel* lblDraw = nullptr;
    QLabel* lblRound = nullptr;
    QLabel* lblNrCaption = nullptr;
    QLabel* lblNr = nullptr;
    QLabel* lblPlanning = nullptr;
    QLabel* lblCourt = nullptr;
    QComboBox* cbCourt = nullptr;
    QLabel* lblUmpire = nullptr;
    QComboBox* cbUmpire = nullptr;
    QLabel* lblServiceJudge = nullptr;
    QComboBox* cbServiceJudge = nullptr;
    QComboBox* cbScoreStatus = nullptr;
    QCheckBox* chkForwardLoser = nullptr;
    QLabel* lblScoringFormat = nullptr;
    QComboBox* cbScoringFormat = nullptr;
    TScoreEditBox* ScoreEditBox1 = nullptr;
    QRadioButton* rbUnknown = nullptr;
    QRadioButton* rbTeam1 = nullptr;
    QRadioButton* rbTeam2 = nullptr;
    QRadioButton* rbTie = nullptr;
    QLabel* lblF7 = nullptr;
    QLabel* lblDuration = nullptr;
    QSpinBox* udDuration = nullptr;
    QLabel* lblShuttles = nullptr;
    QSpinBox* udShuttles = nullptr;
    QPushButton* btnScoresheet = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;

    // The per-player pages, rows 1 to 4.
    struct TPlayerRow {
        QCheckBox* chkAanwezig = nullptr;
        QCheckBox* chkFirstCheckIn = nullptr;
        QCheckBox* chkWaarschuw = nullptr;
        std::array<QLabel*, 3> lblTelefoon{}; // home, office, mobile
        std::array<QPushButton*, 3> BtnDial{};
        QPushButton* btnEmail = nullptr;
        QPushButton* btnSMS = nullptr;
        QLabel* lblWarn = nullptr;
        QLabel* ilpEmail = nullptr;
        QLabel* lblPlayer = nullptr;
        QLabel* lblFee = nullptr;
        QLineEdit* edtDiscount = nullptr;
        QLabel* lblDue = nullptr;
        QPushButton* btnPay = nullptr;
        QPushButton* btnKwitantie = nullptr;
        // The picture number the notification shows, -1 none.
        int WarnImage = -1;
    };
    std::array<TPlayerRow, 4> Rows;
    QPushButton* btnMailAll = nullptr;
    QLabel* lblPlayTime = nullptr;
    QLabel* lblPrevPlayTime = nullptr;
    QPlainTextEdit* MatchMemo = nullptr;
    QLabel* lblMemoTimeStamp = nullptr;
    QComboBox* cbHighlight = nullptr;
    QTreeWidget* lvCodeViolation = nullptr;
    QPushButton* btnAddCodeViolation = nullptr;
    QPushButton* btnDeleteCodeViolation = nullptr;
    QPushButton* btnEditCodeViolation = nullptr;
    QPushButton* btnAddEntryOffence = nullptr;
    QTreeWidget* lvMessage = nullptr;
    QComboBox* cbResultOverrideReason = nullptr;

    // The row's player (rows 0 to 3).
    TPlayer* RowPlayer(int row) const;
    // Row buttons, as the user presses them.
    void PayPlayer(int row);
    void PrintReceipt(int row);
    void MailPlayer(int row);
    void SmsPlayer(int row);
    void MailAll();
    void AddCodeViolation(int offenceType);
    void EditCodeViolation();
    void DeleteCodeViolation();
    void OpenMessage();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void BuildScorePage();
    void BuildPlayerPages();
    void FillStatusList();
    void FillScoringFormats();
    void FillCourts();
    void FillOfficials(QComboBox* box, const TOfficial* assigned);
    void ScoreStatusChanged();
    void ScoringFormatChanged();
    void ScoreChanged();
    void WinnerClicked();
    void SelectWinner(int winner);
    int SelectedWinner() const;
    // Whether the dialog's side (wnSide1 is the side shown first) may be chosen as the winner: not a bye.
    bool SideCanWin(int winner) const;
    void OkClick();
    void ApplyClick();

    // Player pages.
    void FillPlayerRow(int row);
    void FillPlayerPages();
    void ShowAmountDue(QLabel* label, Currency amount);
    void ShowNotificationStatus();
    bool MailMatchTime(int row, bool showMailDialog);
    void DiscountChanged(int row);
    Currency TypedDiscount(int row) const;
    void FillCodeViolations();
    void FillMessages();
    void ApplyPlayerPages();
    void ApplyDiscounts();

    TMatch* FMatch = nullptr;
    int StartWinner = wnNone;
    // The score as it stood when the winner was last chosen, by the user, the loading or the score itself:
    // leaving the score control proposes a winner only for a score changed since then, so that a winner
    // picked by key or radio survives the control losing the keyboard to OK or another control.
    TScore ScoreAtWinnerChoice = TScore::Cleared();
    // The user chose the winner himself (a winner button or F4 to F7): the score no longer proposes one.
    bool WinnerPickedHere = false;
    bool MatchMemoChanged = false;
    bool FLoading = false;
};
