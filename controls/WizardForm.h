#pragma once
// The frame that the backup, restore and import wizards share: a white header with the page's title, subtitle and
// picture on the right, pages without tabs, and Cancel, Back, Next and Help at the bottom.
#include <QDialog>

#include <map>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TProgressBar;

class TWizardForm : public QDialog {
    Q_OBJECT
  public:
    // The picture is a member of the system data archive ("wizard\backupwizard.bmp").
    TWizardForm(QWidget* parent, const QString& caption, int helpContext, const QString& headerPicture);

    QStackedWidget* PageControl;
    QWidget* pnlHeader;
    QLabel* lblPageTitle;
    QLabel* lblPageSubtitle;
    QLabel* imgHeader;
    QWidget* pnlBottom;
    QPushButton* btnCancel;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnHelp;

    int ActivePage() const;
    // The captions before the edits of a page line up at this width.
    static constexpr int CaptionWidth = 84;
    // The backup files of both wizards; both spellings, as files named on Linux keep their case.
    static constexpr const char* BackupFileFilter = "Tournament Backup (*.zjbackup *.ZJBackup)";
    // The help topic of the active page: its own when it has one, else the wizard's.
    int HelpContextId() const;

  protected:
    QWidget* AddPage(const QString& name);
    // A page with a help topic of its own, which Help opens while the page shows.
    QWidget* AddPage(const QString& name, int helpContext);
    // Makes the page current with its title and subtitle; Next reads "Next >" and Back is enabled, so that
    // each page only sets what differs.
    void SetPage(int page, const QString& title, const QString& subtitle);
    // A busy bar in the place of the file-copy animation; hidden until the work starts.
    static TProgressBar* AddBusyBar(QWidget* page, const QString& name);
    // A wrapped line of text at the end of the page, bold where asked.
    static QLabel* AddText(QWidget* page, const QString& text, bool bold = false);
    // The last page of the import wizards: "Status:" ("lblStatus") over the progress bar ("pbImport").
    QWidget* AddImportingPage(QLabel*& status, TProgressBar*& progress);
    // A caption and a read-only edit, one row of the page (or box); the row takes what follows the edit.
    static QHBoxLayout* AddValueRow(QWidget* page, const QString& caption, QLineEdit*& edit,
                                    const QString& editName);
    // A read-only file name edit with its caption and a "Browse" button, one row of the page.
    static QLineEdit* AddFileRow(QWidget* page, const QString& editName, QPushButton*& browse,
                                 const QString& browseName);
    // The name in the folder, joined by one separator even when the folder is empty.
    static QString FileInFolder(const QString& folder, const QString& name);
    // Asks for a file to write, starting at the name in the folder (the name alone without a folder); a
    // name chosen without an extension gets the one given. Empty when cancelled.
    QString ChooseFileToWrite(const QString& caption, const QString& folder, const QString& name, const char* filter,
                              const QString& extension);
    static void ShowInvalidFileName();
    // Shows or hides the busy bar and the hourglass together.
    static void SetBusy(TProgressBar* bar, bool busy);

    void showEvent(QShowEvent* event) override;

  private:
    int FHelpContext;
    std::map<int, int> FPageHelpContexts;
};
