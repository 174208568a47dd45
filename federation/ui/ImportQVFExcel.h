#pragma once
// "Import QVF Data": a federation tournament taken into the open tournament, from the federation's web
// service or from the files the federation e-mails when the service does not work, with the master list,
// officials, ranking lists and rating numbers into the player database; and the re-download of officials
// and master list for a tournament imported before.
//
// The requests run on the service client's worker while this thread waits with the progress window live;
// the imports run here and look at the progress window's Cancel between elements. Once the user has
// cancelled no further request is sent and no player-database table is touched; the entry lists already in
// hand are still imported. Each step answers what really happened, and a run that left steps undone names
// them when it ends. While a request waits only the two Cancel buttons are live and either abandons the
// request; the wizard's Cancel also ends the run, which then takes nothing into the tournament.
#include "controls/WizardForm.h"

#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TContract;
class TDBConnection;
class TFormProgress;
class TournamentManagementServiceContract;
class ClientCredentialsDataContract;
class TQVFTournamentImport;
class TPlayerDBImport;
class TWizardImportSink;
class TServiceCallScope;

class TfrmImportQVFExcel : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmImportQVFExcel(QWidget* parent = nullptr);
    ~TfrmImportQVFExcel() override;

    enum TPage { tsSource, tsDownload, tsEmailedFiles, tsOfficials };

    // Starts on the officials page, for the open tournament's re-download.
    void InitReDownload();

    // One tournament from the service; whether its download and import completed.
    bool DownLoadFiles(const QString& key, int keyType);
    // One tournament from its e-mailed files; whether the import completed.
    bool ImportXMLFiles(const QString& fileName, int keyType);
    // The officials page's downloads for a tournament imported before; whether they completed.
    bool DownloadOfficialsAndMasterList(const QString& tournamentId, int keyType);

    // The edition imports the federation's rating numbers.
    bool ImportQVR = false;
    // The steps of the last run that did not complete, as the closing box names them.
    const QStringList& IncompleteSteps() const { return FIncomplete; }
    // Gives the program's way of replacing a player database of an older structure.
    std::function<void()> OnRecreatePlayerDatabase;

    void btnNextClick();
    void btnBackClick();

    QRadioButton* rbWebservices = nullptr;
    QRadioButton* rbEmailedFiles = nullptr;
    QLabel* lblTournamentKeyMen = nullptr;
    QLineEdit* edtTournamentKeyMen = nullptr;
    QLabel* lblTournamentKeyWomen = nullptr;
    QLineEdit* edtTournamentKeyWomen = nullptr;
    QLineEdit* edtUsernameJunior = nullptr;
    QLineEdit* edtPasswordJunior = nullptr;
    QCheckBox* chkDownloadMasterlist = nullptr;
    QCheckBox* chkDownloadRankings = nullptr;
    QCheckBox* chkDownloadOfficials = nullptr;
    QLabel* lblMens = nullptr;
    QLabel* lblWomens = nullptr;
    QLineEdit* edtTournamentXMLFileMen = nullptr;
    QLineEdit* edtTournamentXMLFileWomen = nullptr;
    QPushButton* btnBrowseMen = nullptr;
    QPushButton* btnBrowseWomen = nullptr;
    QCheckBox* chkImportMasterlist = nullptr;
    QCheckBox* chkImportRankings = nullptr;
    QCheckBox* chkImportOfficials = nullptr;
    QCheckBox* chkImportEntries = nullptr;
    QLineEdit* edtUsernameOfficials = nullptr;
    QLineEdit* edtPasswordOfficials = nullptr;
    QCheckBox* chkOfficials = nullptr;
    QCheckBox* chkMasterList = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using TClient = std::shared_ptr<TournamentManagementServiceContract>;
    using TCredentials = std::unique_ptr<ClientCredentialsDataContract>;

    void BuildPages();
    void ShowWizardPage(int page);
    void UpdateWizardButtons();
    void NextOnDownloadPage();
    void NextOnEmailedFilesPage();
    void NextOnOfficialsPage();
    void Browse(QLineEdit* edit);
    void FillServiceAccount();
    void ShowHiddenOptions();

    // The progress window of one run, with its task lines.
    void BeginRun(const QString& caption, const QStringList& lines);
    void EndRun();
    bool Cancelled();
    // Ends the current task line: done, or left undone.
    void CompleteLine(bool done);
    void CompleteLines(int count, bool done);
    // The ranking lines of the key type as (line, task of the player-database import).
    static std::vector<std::pair<QString, QString>> RankingLines(int keyType);
    bool WithQVRLine(int keyType) const;
    // A request of the service; a failure is reported by its kind and answers false.
    bool Request(const std::function<void()>& call);
    void ReportFailure(std::exception_ptr failure);
    void StepIncomplete(const QString& step);
    // The player database to import into, or an error box and none.
    TDBConnection* PlayerDatabase();
    std::unique_ptr<TPlayerDBImport> NewPlayerDBImport(TDBConnection& connection);

    bool DownloadMasterList(const TClient& client, const ClientCredentialsDataContract& credentials, int keyType,
                            const QString& key);
    bool DownloadOfficials(const TClient& client, const ClientCredentialsDataContract& credentials);
    bool DownloadRankings(const TClient& client, const ClientCredentialsDataContract& credentials, int keyType,
                          const QString& key, bool withQVRLine);
    void CompleteRankingLines(int keyType, bool withQVRLine, bool stepDone);
    bool ImportEntries(const std::function<void()>& run);
    bool MakeClient(TClient& client, TCredentials& credentials, const QString& user, const QString& password);
    void ShowIncompleteSteps();

    std::unique_ptr<TFormProgress> FProgress;
    std::unique_ptr<TServiceCallScope> FCallScope;
    // The wizard was cancelled while a run went on: what is left of the run touches nothing.
    bool FClosedDuringRun = false;
    // The progress window's Cancel ended a run of this Next: no further run starts, and the wizard closes
    // with the run unless the run completed what it had to.
    bool FRunCancelled = false;
    std::unique_ptr<TWizardImportSink> FSink;
    QStringList FIncomplete;
};

// The text of an e-mailed file: UTF-16 when it starts with the bytes FF FE, else UTF-8 or the encoding its
// declaration names.
QString ReadXMLFileText(const QString& fileName);
// The tournament key a Tournament file names; empty when it names none that can stand in a file name
// (letters, digits, "-" and "_" only).
QString TournamentKeyOfFile(const QString& xml);

inline const QString kNotDownloadable =
    QStringLiteral("The QVF web service does not allow this tournament to be downloaded.");
inline const QString kNoTournamentKey = QStringLiteral("No tournament-key was found in this XML file.");
inline const QString kNoPreviousDownload =
    QStringLiteral("You have not downloaded any tournament information before. Please use menu function "
                   "Tournament-Import QVF Data.");
// The first line of the box shown when the service answers with something that is no reply of it.
inline const QString kConnectionFailure =
    QStringLiteral("Sorry, a connection to the QVF server cannot be established.");
QString ConnectionFailureText();
// Says why a call of the federation's service failed, as the service's faults and our errors tell it;
// fallback for a failure that tells nothing.
void ShowServiceFailure(std::exception_ptr failure, const QString& fallback);
