#pragma once
// The options dialog: the program options of the edition and sport (folders and formats, player name
// styles, the match list switches and colours, proxy and mail). Only the pages shown are loaded and
// stored; nothing is stored before "OK".
#include "platform/ui/Graphics.h"

#include <QDialog>
#include <QGroupBox>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// A group of radio buttons that is read and set by the position of the chosen one (-1 for none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);

  private:
    QButtonGroup* FButtons;
};

// The folder the tournament files go to when the one given does not exist: "Tournaments" in the user's
// documents (the file system's root when there are none); the folder is made.
QString DefaultTournamentFolder();

class TfrmOptions : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    // Whether encrypted mail connections can be made; tests stand in for the system's answer.
    static std::function<bool()>& SslAvailable();
    // The web page that explains the mail encryption.
    static QString SslHelpAddress();

    void LoadConfig();
    void SaveConfig();

    void btnOKClick();
    void btnDefaultClick();
    // The page a command that needs one of its settings opens on; the dialog's own start page otherwise, or
    // when that page is hidden here.
    void SetStartPage(int index) { FStartPage = index; }

    // The pages, in order: General, Player Names, Match Colors, Scheduling (never shown), Internet.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabNames;
    QWidget* TabMatchColors;
    QWidget* TabScheduling;
    QWidget* TabSheet4;

    QLineEdit* edtTournamentFolder;
    QPushButton* btnBrowseTournamentFolder;
    QLineEdit* edtBackupFolder;
    QPushButton* btnBrowseBackupFolder;
    QCheckBox* cbSetScreenSize;
    QCheckBox* cbWColWidths;
    QLabel* lblDatumDisplay;
    QComboBox* cbDatumDisplay;
    QComboBox* cbTimeFormat;
    QLineEdit* edtCountryCode;
    QLineEdit* edtPhonePrefix;
    QComboBox* cbPhoneComport;
    QLabel* lblScoreSheetShading;
    QComboBox* cbScoreSheetShading;

    TRadioGroup* rgNaamDisplay;
    TRadioGroup* rgLastNameFormat;
    TRadioGroup* rgFirstNameFormat;

    QCheckBox* cbMatchLine;
    QCheckBox* cbShowMatchColors;
    QCheckBox* cbShowMatchFlags;

    QCheckBox* cbRememberMaxMatches;
    QSpinBox* edtMaxPerDay;
    QSpinBox* edtMaxPerEventDay;
    QSpinBox* edtMaxSinglesPerDay;
    QCheckBox* cbCheckNextMatch;

    QCheckBox* cbUseProxy;
    QLabel* lblProxyAddress;
    QLineEdit* edtProxyAddress;
    QLabel* lblProxyPort;
    QLineEdit* edtProxyPort;
    QComboBox* cbEmailMethod;
    QWidget* pnlSMTP;
    QLineEdit* edtFromEmail;
    QLineEdit* edtMailServer;
    QLineEdit* edtMailPort;
    QCheckBox* cbMailSSL;
    QPushButton* btnSSLHelp;
    QCheckBox* cbMailLogin;
    QLabel* lblMailAccount;
    QLineEdit* edtMailAccount;
    QLabel* lblMailPassword;
    QLineEdit* edtMailPassword;

    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnDefault;

    // The colours of the match list while the dialog is open (never shown).
    TColor SampleColor(const char* option) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    QWidget* BuildGeneralPage();
    QWidget* BuildNamesPage();
    QWidget* BuildMatchColorsPage();
    QWidget* BuildSchedulingPage();
    QWidget* BuildInternetPage();
    void SetSampleColor(const char* option, TColor color);
    void BrowseFolder(QLineEdit* box);
    void cbUseProxyClick();
    void cbMailLoginClick();
    void cbMailSSLClick();
    void cbRememberMaxMatchesClick();
    void cbEmailMethodChange();
    bool PageShown(QWidget* page) const;

    QLabel* FColorSamples[9] = {};
    bool FShown = false;
    int FStartPage = -1;
};
