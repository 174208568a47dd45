#pragma once
// "Player Properties": one player of the tournament on nine pages shaped by the edition, the organisation
// profile and the sport. The personal, address, sport and note fields and the availability are written by
// the save step that OK, Apply, Previous and Next share; entries and partners on the Events page are stored
// at once. Previous and Next walk the main window's player list (players/properties/PlayerHooks.h).
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TAvailabilityGrid;
class TEntry;
class TEvent;
class TPlayer;
class Currency;

class TfrmPlayerProperties : public QDialog {
    Q_OBJECT
  public:
    // Page indexes, as openers preselect them.
    enum TPage { pgGeneral, pgAddress, pgSport, pgEvents, pgAvailability, pgFee, pgNote, pgMessages, pgCodeViolations };

    explicit TfrmPlayerProperties(QWidget* parent = nullptr);
    ~TfrmPlayerProperties() override;

    // Loads the player; called before showing and again by Previous and Next.
    void SetPlayer(TPlayer* aPlayer);
    // Selects the event on the Events page and shows the player's partner there; nothing for none.
    void SetEvent(TEvent* aEvent);
    // The checks and the writing that OK, Apply, Previous and Next share; false (with nothing written) when a
    // check failed, which it said.
    bool SavePlayer();
    // The duplicate member-ID check: warns with the names of the other players that have the trimmed member
    // ID (ignoring case); true when there is one. An empty ID has none.
    bool CheckDuplicateMemberID(const QString& memberID);

    TPlayer* Player = nullptr; // not owned
    QString StartMemberID;
    QString orgMemberID;
    bool PlayerAvailabilityChanged = false;

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QWidget* tsAddress;
    QWidget* tsSport;
    QWidget* tsEvents;
    QWidget* tsAvailability;
    QWidget* tsFee;
    QWidget* tsNote;
    QWidget* tsMessages;
    QWidget* tsCodeViolations;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;
    QShortcut* scPrevious;
    QShortcut* scNext;

    // General
    QLabel* lblName;
    QLineEdit* edtName;
    QLabel* lblFirstName;
    QLineEdit* edtFirstName;
    QLabel* lblMiddlename;
    QLineEdit* edtMiddlename;
    QLabel* lblGender;
    QComboBox* cbGender;
    QLabel* lblDOB;
    QLineEdit* edtDOB;
    QLabel* lblMemberID;
    QLineEdit* edtMemberID;
    QLabel* lblOngeldig;
    QLabel* lblClub;
    QComboBox* cbClub;
    QPushButton* btnClub;
    QLabel* lblEntryDate;
    QDateEdit* dtEntryDate;
    QLabel* lblEntryTime;
    QLineEdit* edtEntryTime;
    QLabel* lblEntryMethod;
    QComboBox* cbEntryMethod;
    QLabel* lblBackNr;
    QLineEdit* edtBackNr;
    QLabel* lblQuad;
    QCheckBox* chkQuad;
    QLabel* lblForeignID;
    QLineEdit* edtForeignID;
    QCheckBox* chkAsianName;
    QLabel* lblPlayerNr;

    // Address
    QLabel* lblAddress;
    QLineEdit* edtAddress;
    QLineEdit* edtAddress2;
    QLineEdit* edtAddress3;
    QLabel* lblPostalCode;
    QLineEdit* edtPostalCode;
    QLabel* lblCity;
    QLineEdit* edtCity;
    QLabel* lblState;
    QLineEdit* edtState;
    QComboBox* cbState;
    QLabel* lblCountry;
    QComboBox* cbCountry;
    QLabel* lblPhoneHome;
    QLineEdit* edtPhoneHome;
    QLabel* lblPhoneOffice;
    QLineEdit* edtPhoneOffice;
    QLabel* lblMobile;
    QLineEdit* edtMobile;
    QLabel* lblEmail;
    QLineEdit* edtEmail;
    QLabel* lblBankAccountName;
    QLineEdit* edtBankAccountName;
    QLabel* lblBankAccount;
    QLineEdit* edtBankAccount;

    // Sport
    QLabel* lblLevel;
    QComboBox* cbLevel1;
    QComboBox* cbLevel2;
    QComboBox* cbLevel3;
    QComboBox* cbLevelTennisKids;
    QLabel* lblRating;
    QLineEdit* edtRating1;
    QLineEdit* edtRating2;
    QLineEdit* edtRating3;
    QLabel* lblCounty;
    QComboBox* cbCounty;
    QLabel* lblParaClass;
    QComboBox* cbParaClass;
    QLabel* lblParaStatus;
    QComboBox* cbParaStatus;
    QLabel* lblLevelPadel;
    QComboBox* cbLevelPadel;
    QLineEdit* edtRatingPadel;
    QLabel* lblQVR;
    QLineEdit* edtQVRSingles;
    QLineEdit* edtQVRDoubles;
    QWidget* pnlWeight;
    QLineEdit* edtWeight;
    QLineEdit* edtWeight2;
    QLineEdit* edtEntryWeight;
    QCheckBox* chkWeightChecked;
    QWidget* pnlRanking;
    QLabel* lblRanking;
    QLineEdit* edtRanking1;
    QLineEdit* edtRanking2;
    QLineEdit* edtRanking3;
    QLabel* lblPoints;
    QLineEdit* edtPoints1;
    QLineEdit* edtPoints2;
    QLineEdit* edtPoints3;
    QLabel* lblRankingPro;
    QLineEdit* edtRankingPro;
    QLabel* lblRankingJunior;
    QLineEdit* edtRankingJunior;
    QLabel* lblRGJUAK;
    QLineEdit* edtRGJUAK;
    QLabel* lblRGSEN;
    QLineEdit* edtRGSEN;
    QWidget* pnlRankingCategories;

    // Events
    QListWidget* lbPlayerEvent;
    QComboBox* cbPartner;
    QPlainTextEdit* mmoEntryInfo;

    // Availability
    QToolButton* btnZoom15;
    QToolButton* btnZoom30;
    QToolButton* btnZoom60;
    QComboBox* cbAvailabilityPartners;
    TAvailabilityGrid* AvailabilityGrid1;
    QWidget* pnlPlaysPreviousWeek;
    QCheckBox* chkPlaysPreviousWeek;
    QAction* actAvailable;
    QAction* actNotAvailable;

    // Note
    QPlainTextEdit* PlayerMemo;

    // Fee, ranking categories, messages and code violations (PlayerPages.cpp). The records these pages add,
    // change or delete are stored at once through their own dialogs; only the discount waits for the save step.
    QLabel* lblExtraItemsValue;
    QLabel* lblEntryFeeValue;
    QLineEdit* edtDiscount;
    QLabel* lblTotalFeeValue;
    QLabel* lblPaidValue;
    QLabel* lblBalanceDueValue;
    QTreeWidget* lvEntryFormItems;
    QTreeWidget* lvPayments;
    QPushButton* btnAddPayment;
    QPushButton* btnReceipt;
    QPushButton* btnDeletePayment;
    QTreeWidget* lvRankings;
    QPushButton* btnAddRanking;
    QPushButton* btnDeleteRanking;
    QTreeWidget* lvMessage;
    QTreeWidget* lvCodeViolation;
    QPushButton* btnAddCodeViolation;
    QPushButton* btnDeleteCodeViolation;
    QPushButton* btnEditCodeViolation;
    QPushButton* btnAddEntryOffence;
    QPushButton* btnMedicalCert;

    // The discount typed on the Fee page: a decimal in the locale, 0 when unreadable, rounded to 4 decimals.
    Currency TypedDiscount() const;
    // Recomputes the summary with the typed discount standing in for the stored one, which is put back.
    void CalculateFee();
    void FillEntryFormItems();
    void FillPayments();
    void FillRankings();
    void FillMessages();
    void FillCodeViolations();
    void lvEntryFormItemsDblClick(QTreeWidgetItem* item);
    void btnAddPaymentClick();
    void lvPaymentsDblClick(QTreeWidgetItem* item);
    void btnDeletePaymentClick();
    void btnReceiptClick();
    void btnAddRankingClick();
    void btnDeleteRankingClick();
    void lvRankingsDblClick(QTreeWidgetItem* item);
    void lvMessageDblClick(QTreeWidgetItem* item);
    // The code-violation "Add" and the entry-offence button: a new violation of the player, sort order after
    // the player's last.
    void AddCodeViolation(bool entryOffence);
    void btnEditCodeViolationClick();
    void btnDeleteCodeViolationClick();

    // The commands, as their buttons and lists run them.
    void btnPreviousClick();
    void btnNextClick();
    void btnApplyClick();
    void btnOKClick();
    void btnClubClick();
    void edtMemberIDChange();
    void edtMemberIDExit();
    void edtBankAccountChange();
    // The partner list of the event of the row (lbPlayerEvent), and the click that builds it.
    void FillPartners(int row);
    // The partner item chosen in cbPartner.
    void cbPartnerSelect();
    // The tick of a row was changed.
    void lbPlayerEventClickCheck(QListWidgetItem* item);
    void FillAvailabilityPartners();
    void cbAvailabilityPartnersSelect();
    void MarkAvailability(bool notAvailable);
    // The availability zoom in minutes per column: 15, 30 or 60.
    int AvailabilityZoom() const;
    // Writes the grid's edit copy back to the player's availability records.
    void SaveAvailability();

  protected:
    void done(int result) override;

  private:
    QWidget* BuildGeneralPage();
    QWidget* BuildAddressPage();
    QWidget* BuildSportPage();
    QWidget* BuildEventsPage();
    QWidget* BuildAvailabilityPage();
    QWidget* BuildFeePage();
    QWidget* BuildMessagesPage();
    QWidget* BuildCodeViolationsPage();
    void BuildRankingCategories();
    // The Fee, ranking, message and code-violation parts of the edition and organisation.
    void ApplyPagesAppearance();
    // Loads those parts for the player, after the sport fields.
    void LoadPages();
    void FillLists();
    void ApplyAppearance();
    void LoadEvents();
    void LoadAvailability();
    void WalkList(int step);
    void SetPageVisible(QWidget* page, bool visible);
    void CheckNumberField(QLineEdit* field);
    void FocusGeneral(QWidget* field);
    TEntry* PlayerEntry(const TEvent* event) const;
    TEvent* RowEvent(int row) const;
    // The member ID the save step works with: the stored one while the field was left empty only because the
    // federation ID may not be shown.
    QString EffectiveMemberID() const;
    // The member-ID field's hint while the federation ID is kept from view; none otherwise.
    void ShowMemberIDHint();

    QVBoxLayout* FGeneralRows;
    QVBoxLayout* FAddressRows;
    bool FMemberIDHidden = false;
    bool FLoading = false;
    // The row widgets of a field, for moving and hiding whole rows.
    QWidget* Row(QWidget* field) const;
};
