#pragma once
// "Tournament Properties" of the general edition: the tournament's data, address, days and times, locations,
// round-robin points, entry fees, draw display, scheduling limits and score options, one page per entry of
// the menu on the left. The options, new days and slot times are written at OK only; the list pages change
// the model at once.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class TDaysTimesPages;
class TDivisionListPage;
class TEntryFormItemListPage;
class TEventListPage;
class TFormatListPage;
class TImageList;
class TLocationListPage;
class TOfficial;
class TOfficialListPage;
class TOrvaneTimeZones;

// The parts of a tournament the import wizard took over, so that the dialog shows them again.
struct TImportTournamentParts {
    bool Organizer = false;
    bool Address = false;
    bool Events = false;
    bool Times = false;
    bool Locations = false;
    bool ExtraItems = false;
    bool ScoringFormats = false;
    bool Officials = false;
    bool EntryFee = false;
};
// The import wizard ("Import Tournament Properties") of the imports: true when it ran to the end.
inline const QString ImportTournamentPropertiesLauncher = QStringLiteral("Import Tournament Properties");
using TImportTournamentPropertiesLaunch = bool(QWidget* parent, TImportTournamentParts& parts);
// The event picker by category, opened for browsing by Ctrl+Alt+Shift+P: true after its OK.
inline const QString EventPickerByCategoryLauncher = QStringLiteral("Event Picker By Category");
using TEventPickerByCategoryLaunch = bool(QWidget* parent);

// The dialog's page numbers, which callers pass to ShowPage.
enum TTournamentPage {
    tpInfo = 0,
    tpAddress,
    tpDivision,
    tpEvents,
    tpDays,
    tpTimes,
    tpLocations,
    tpRoundRobins,
    tpEntryFees,
    tpDraws,
    tpScheduling,
    tpScore,
    tpOfficials,
    tpDrawFormat,
    tpPageCount
};

class TfrmTournamentProperties : public QDialog {
    Q_OBJECT
  public:
    // The images are the main window's small pictures, for the events' status icons.
    explicit TfrmTournamentProperties(QWidget* parent = nullptr, TImageList* images = nullptr);
    ~TfrmTournamentProperties() override;

    void BuildMenu();
    // Selects the menu entry of the page; nothing for a page the sport does not have.
    void ShowPage(int page);
    // The page shown, by number.
    int CurrentPage() const;
    // The page numbers of the menu, in order.
    QList<int> MenuPages() const;

    void LoadCountries();
    void LoadStates();
    void LoadTimeZones();
    void LoadSettings();
    // Checks, then writes every option and the days and times; false (nothing written) when a check failed.
    bool SaveSettings();
    void SaveCourtAvailability();
    static bool IsValidTwitter(const QString& text);
    // Blanks for the characters a name may not hold, then trimmed.
    void CleanTournamentName();

    void ImportClick();
    void BrowsePicture(QLineEdit* field);

    // Each clears one list page and fills it from the model again.
    void LoadEvents();
    void LoadLocations();
    void LoadEntryFormItems();
    void LoadScoringFormats();
    void LoadLeagues();
    void LoadDrawFormats();
    void LoadOfficials();
    // The official dialog; on OK the officials list is read again. True after OK.
    bool EditOfficial(TOfficial* official);

    QListWidget* lbMenu;
    QLabel* lblCaption;
    QStackedWidget* pcPages;
    QWidget* Pages[tpPageCount] = {};
    TDaysTimesPages* DaysTimes;

    // Info
    QLineEdit* edtTournament;
    QLineEdit* edtTournamentNr;
    QLabel* lblTournamentType;
    QComboBox* cbTournamentType;
    QLabel* lblGrading;
    QComboBox* cbGrading;
    QLineEdit* edtDirector;
    QLineEdit* edtDirectorPhone;
    QLineEdit* edtDirectorEmail;
    QLabel* lblReferee;
    QLineEdit* edtReferee;
    QLabel* lblRefereePhone;
    QLineEdit* edtRefereePhone;
    QLabel* lblRefereeEmail;
    QLineEdit* edtRefereeEmail;
    QLabel* lblCategory;
    QLineEdit* edtCategory;
    QLineEdit* edtLogo;
    QPushButton* btnLogo;
    QLineEdit* edtBanner;
    QPushButton* btnBanner;
    // Address
    QLineEdit* edtVenue;
    QLineEdit* edtWebsite;
    QLineEdit* edtTwitter;
    QLineEdit* edtPhone;
    QLineEdit* edtFax;
    QLineEdit* edtEmail;
    QLineEdit* edtAddress1;
    QLineEdit* edtAddress2;
    QLineEdit* edtAddress3;
    QLineEdit* edtPostalCode;
    QLineEdit* edtCity;
    QComboBox* cbState;
    QLineEdit* edtState;
    QComboBox* cbCountry;
    QComboBox* cbTimeZone;
    // The list pages
    TDivisionListPage* Divisions;
    TEventListPage* Events;
    TLocationListPage* Locations;
    TEntryFormItemListPage* EntryFormItems;
    TFormatListPage* ScoringFormats;
    TOfficialListPage* Officials;
    TFormatListPage* DrawFormats;
    // Locations/Courts
    QComboBox* cbCourtAvailability;
    QTreeWidget* lvLocations;
    // Round Robins
    QComboBox* cbPointsType;
    QWidget* gbPointsPerMatch;
    QSpinBox* udMatchWon;
    QSpinBox* udMatchDraw;
    QSpinBox* udMatchLost;
    QCheckBox* cbNoLoserPointsWalkover;
    QWidget* gbPointsPerSet;
    QSpinBox* udSetWon1;
    QSpinBox* udSetWon2;
    QSpinBox* udSetWon3;
    QSpinBox* udSetDraw;
    QSpinBox* udSetLost1;
    QSpinBox* udSetLost2;
    QSpinBox* udSetLost3;
    QWidget* pnlStandings;
    QListWidget* lbRules;
    QPushButton* btnRuleUp;
    QPushButton* btnRuleDown;
    // Entry Fees
    QComboBox* cbFeeType;
    QRadioButton* rbFeePerEntry;
    QRadioButton* rbFeePerParticipation;
    QWidget* gbFees;
    QLineEdit* edtFee1;
    QLineEdit* edtFee2;
    QLineEdit* edtFee3;
    QComboBox* cbCurrency;
    // Draws
    QCheckBox* cbShowMatchNrs;
    QCheckBox* cbShowDuration;
    QCheckBox* cbShowRoundRobinRounds;
    QComboBox* cbMixedOrder;
    QCheckBox* cbShowPartnersAlpha;
    QCheckBox* cbOfficialNeutrality;
    QCheckBox* cbShowSeedBold;
    QCheckBox* cbShowByeNrs;
    QCheckBox* cbShowCourt;
    QCheckBox* cbShowLocation;
    QCheckBox* cbBalanceHomeAway;
    QSpinBox* udPlayerBreakTime;
    QComboBox* cbCheckIn;
    QCheckBox* cbFirstCheckIn;
    QComboBox* cbByes;
    // Scheduling and Score
    QCheckBox* cbUseOOP;
    QCheckBox* cbRememberMaxMatches;
    QSpinBox* udMaxMatchesPerDay;
    QSpinBox* udMaxMatchesPerEvent;
    QComboBox* cbEventMaxMatchesPeriod;
    QSpinBox* udMaxSinglesPerDay;
    QSpinBox* udScheduleMatchDuration;
    QCheckBox* cbCheckNextMatchScheduled;
    QCheckBox* cbCheckNextMatchWarned;
    QCheckBox* cbCheckSwapMatches;
    QCheckBox* cbAutoCompleteScore;

    QPushButton* btnImport;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    std::unique_ptr<TOrvaneTimeZones> TimeZones;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildPages();
    QWidget* NewPage(int page);
    void PointsTypeChanged();
    void FeeTypeChanged();
    void MoveRule(int step);
    void LoadFees();
    void LoadAddress();
    void LoadOrganizer();
    void OKClick();

    struct TTextOption {
        const char* Key;
        QLineEdit* Edit;
        bool Trimmed;
    };
    struct TBoolOption {
        const char* Key;
        QCheckBox* Box;
        bool Default;
    };
    struct TIntOption {
        const char* Key;
        QSpinBox* Box;
        int Default;
    };
    std::vector<TTextOption> FTextOptions;
    std::vector<TBoolOption> FBoolOptions;
    std::vector<TIntOption> FIntOptions;
};
