#pragma once
// The two mails of match times, one tournament message per player for the send wizard: "E-mail All Matches"
// lists each chosen player's scheduled matches up to a day; "First Match E-mail" lists every player's first
// match per event entered, and with "Show next match" the match that follows when it is won.
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPlayer;

class TfrmMailAllMatches : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMailAllMatches(QWidget* parent = nullptr);

    // The addressees; the players without an address (and, when asked, without matches) leave it on "Send".
    QList<TPlayer*> PlayerList;

    // Creates the messages and closes the dialog; the number created.
    int Send();

    QLineEdit* edtSubject;
    QPlainTextEdit* MemoHeader;
    QPlainTextEdit* MemoFooter;
    QComboBox* cbDays;
    QCheckBox* chkShowCourt;
    QCheckBox* chkSkipNoMatches;
    QPushButton* btnSend;
    QPushButton* btnCancel;

  private:
    void LoadSettings();
    void SaveSettings();
};

class TfrmEersteTijdenMail : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmEersteTijdenMail(QWidget* parent = nullptr);

    int Send();

    QLineEdit* edtSubject;
    QPlainTextEdit* MemoHeader;
    QPlainTextEdit* MemoFooter;
    QCheckBox* chkShowCourt;
    QCheckBox* chkNextMatch;
    QPushButton* btnSend;
    QPushButton* btnCancel;
};
