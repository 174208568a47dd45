#pragma once
// "Tournament Properties" of the federation editions: the tournament keys, ranking and draw-start dates,
// prize money and categories of the federation tours, and the lists of the tournament, one page per entry
// of the menu on the left. The settings, days and slot times are written at OK only; the list commands
// change the model at once.
#include "setup/events/pickers/EventPicker.h"
#include "setup/times/DaysTimesPages.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TEntryFormItemListPage;
class TEvent;
class TLocationListPage;
class TOfficialListPage;

// The page numbers of the dialog, which the menu entries carry.
enum TQVFPage {
    qpInfo = 0,
    qpMens,
    qpWomens,
    qpBoys,
    qpGirls,
    qpSenior,
    qpWheelchair,
    qpBeach,
    qpVendra,
    qpEvents,
    qpDays,
    qpTimes,
    qpCourts,
    qpOfficials,
    qpPrizeMoney,
    qpEntryFee,
    qpSettings,
    qpLivescore,
    qpPageCount
};

// The page of this dialog that a page number of the general dialog stands for (Info, Division, Events,
// Days, Times, Locations, Officials); others open Info.
int QVFPageOfTournamentPage(int page);

// The days and times pages with this dialog's way of adding, copying and storing days.
class TQVFDaysTimesPages : public TDaysTimesPages {
    Q_OBJECT
  public:
    using TDaysTimesPages::TDaysTimesPages;
    void SaveDays() override;
    void AddDayClick() override;
    void CopyDaysClick() override;
};

class TfrmQVFTournamentProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmQVFTournamentProperties(QWidget* parent = nullptr);
    ~TfrmQVFTournamentProperties() override;

    void BuildMenu();
    void ShowPage(int page);
    int CurrentPage() const;
    QList<int> MenuPages() const;

    void LoadSettings();
    // Checks the exchange rate, then writes every setting, the days and the times; false (nothing
    // written) when the rate is refused.
    bool SaveSettings();
    void LoadEvents();
    void LoadRounds();
    // Live scoring or video streaming of every match of the checked rounds.
    void SetRoundsLivescore(int value);
    void SetRoundsVideoStreaming(int value);

    // Events page.
    void EditEventClick();
    void DeleteEventClick();
    // The chosen event; none after saying what to choose, or `none` when the list has no events.
    TEvent* SelectedEventOrSay(const QString& none) const;
    void PickClick();
    void AddPickedEvents(const QList<TPickedEvent>& rows, const QString& fee);
    // Times page: the slot times of another tournament file into the grid.
    void ImportTimesClick();
    void ImportTimes(const QString& fileName);
    void CleanTournamentName();
    // Ctrl+Alt+Shift+E: the event picker by category.
    void PickByCategory();
    void PrizeMoneyTableChanged();
    void FeeTypeChanged();

    QListWidget* lvMenu;
    QLabel* lblCaption;
    QStackedWidget* PageControl1;
    QWidget* Pages[qpPageCount] = {};
    TQVFDaysTimesPages* DaysTimes;
    TLocationListPage* Courts;
    TOfficialListPage* Officials;
    TEntryFormItemListPage* EntryFee;

    // Info
    QLineEdit* edtTournament;
    QDateEdit* dtWeekOf;
    QCheckBox* chkAutoCompleteScore;
    QLineEdit* edtManager;
    QLineEdit* edtMgrPhone;
    QLineEdit* edtMgrEmail;
    QLabel* lblReferee;
    QLineEdit* edtReferee;
    QLineEdit* edtRefEmail;
    QLineEdit* edtLocation;
    QLineEdit* edtHostNation;
    QLineEdit* edtLogo;
    QLineEdit* edtSponsorBanner;
    QPushButton* Button14;
    QLabel* lblRegion;
    QComboBox* cbRegion;
    QLabel* lblJuniorCurrency;
    QLineEdit* edtJuniorCurrency;
    QLabel* lblJuniorExchangeRate;
    QLineEdit* edtJuniorExchangeRate;
    // Mens / Womens
    QLineEdit* edtMensTournamentID;
    QLineEdit* edtMensTournamentName;
    QCheckBox* chkMensHospitality;
    QLineEdit* edtWomensTournamentID;
    QLineEdit* edtWomensTournamentName;
    QCheckBox* chkWomensHospitality;
    // Boys / Girls
    QLineEdit* edtBoysTournamentID;
    QCheckBox* chkBoysHospitality;
    QLineEdit* edtGirlsTournamentID;
    QCheckBox* chkGirlsHospitality;
    // Masters, Wheelchair, Beach, Categories
    QLineEdit* edtSeniorTournamentID;
    QComboBox* cbSeniorTournamentType;
    QComboBox* cbSeniorTournamentCategory;
    QLineEdit* edtWheelchairTournamentID;
    QComboBox* cbWheelChairCategory;
    QLineEdit* edtBeachTournamentID;
    QComboBox* cbBeachCategory;
    QLineEdit* edtVendraTournamentID;
    QComboBox* cbCategory12;
    QComboBox* cbCategory14;
    QComboBox* cbCategory16;
    // Events
    QTreeWidget* lvEvent;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* btnPick;
    // Times
    QPushButton* Button3;
    // Officials
    QCheckBox* chkShowOfficials;
    // Prize Money
    QComboBox* cbMensPrizeMoney;
    QComboBox* cbWomensPrizeMoney;
    QComboBox* cbPrizemoneyTable;
    QLineEdit* edtCurrency;
    QLineEdit* edtExchangeRate;
    QLineEdit* edtResidentTax;
    QLineEdit* edtNonResidentTax;
    // EntryFee
    QComboBox* cbFeeType;
    QRadioButton* rbFeeEntry;
    QRadioButton* rbFeeParticipation;
    QWidget* grpFeeType;
    QLineEdit* edtFee1;
    QLineEdit* edtFee2;
    QLineEdit* edtFee3;
    // Settings
    QCheckBox* ChkShowLocationInDraws;
    // Livescore
    QTreeWidget* lvRound;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* btnLivescoreOn;
    QPushButton* btnLivescoreOff;
    QPushButton* btnVideoStreamingOn;
    QPushButton* btnVideoStreamingOff;

    QPushButton* Button1;
    QPushButton* Button2;

    // The event dialog; replaceable in tests. True after OK.
    std::function<bool(TEvent*, QTreeWidget*)> OpenEvent;

    // Per-edition dates: the key and its picker.
    struct TDateSetting {
        const char* Key;
        QDateEdit* Edit;
    };
    QList<TDateSetting> DateSettings;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildPages();
    void SetupEdition();
    QWidget* NewPage(int page, const char* name);
    QDateEdit* AddDate(QWidget* page, class QFormLayout* form, const QString& caption, const char* key);
    void SetRoundsFlag(int value, bool livescore);
    void LoadDateSettings();
    void SaveDateSettings();
    int FEdition = 0;
    // Model values that no choice of their list shows: written back unchanged instead of as 0.
    std::optional<int> FUnlistedMensPrizeMoney;
    std::optional<int> FUnlistedWomensPrizeMoney;
    std::optional<int> FUnlistedFeeType;
};
