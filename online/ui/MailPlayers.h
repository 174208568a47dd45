#pragma once
// "Mail Players": one e-mail or text composed for a list of players and stored as one tournament message per
// player, each linked to the matches it lists; the tournament's named mail templates are kept here too.
// The messages are sent later by the send wizard. "Select variable" offers the template's variables.
#include "model/core/ModelTypes.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class TMailTemplate;
class TMatch;
class TPlayer;
class TStringList;
struct TMailMatchOptions;

class TfrmSelectMailVariable : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectMailVariable(QWidget* parent = nullptr);

    QListWidget* lbVariable;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // The chosen text once the dialog closed with OK.
    QString Variable;

  private:
    void Choose();
};

class TfrmMailPlayers : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMailPlayers(QWidget* parent = nullptr);
    ~TfrmMailPlayers() override;

    void SetPlayerList(const QList<TPlayer*>& players);
    void SetMessageType(TMessageType type);
    void SetEmailType(TEmailType type) { EmailType = type; }
    // Creates one message per player with an address; the number created.
    int CreateMessages();
    // Saves the template in the memo when it was edited since it was loaded or saved.
    void SaveCurrentTemplate();
    void UpdatePreview();

    TMailTemplate* CurrentMailTemplate = nullptr;
    bool ShowSummary = true;
    TMatch* Match = nullptr;
    TMessageType MessageType = mtEmail;
    bool TemplateChanged = false;
    TEmailType EmailType = emailOther;
    QList<TPlayer*> PlayerList;
    QList<TPlayer*> FilteredPlayerList;

    QTabWidget* pcMail;
    QLineEdit* edtSubject;
    QComboBox* cbTemplate;
    QPlainTextEdit* MemoBody;
    QLineEdit* edtName;
    QTreeWidget* lvPlayer;
    QTextBrowser* HTMLMessage;
    QPushButton* btnSend;
    QPushButton* btnClose;
    QPushButton* btnVariable;
    QComboBox* cbDays;
    QComboBox* cbSelection;
    QCheckBox* chkShowCourt;
    QCheckBox* chkSkipNoMatches;
    QTreeWidget* lvTemplate;
    QPushButton* btnDelete;
    QPushButton* btnSaveAs;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void LoadTemplates();
    void LoadSettings();
    void SaveSettings();
    void FilterPlayers();
    void TemplateChosen(int index);
    void BodyChanged();
    void InsertVariable();
    void SaveTemplateAs();
    void DeleteTemplate();
    void Send();
    void UpdateCaption();
    // The memo's lines for the HTML body: "<BR>" after each that opens or closes no list.
    TStringList BodyLines() const;
    TMailMatchOptions MatchOptions() const;
    bool FLoadingTemplates = false;
};
