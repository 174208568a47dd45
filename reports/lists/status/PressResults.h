#pragma once
// The press outputs: the results of one day as plain sentences in a text file, and the overview of every
// decided match, event by event and round by round, winner on the left.
#include "reports/framework/ListReportBase.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TMatchList;
class TQROrvaneHeader;
class TTournament;
class TTournamentDay;

// The lines of the day's press file: the tournament's name, the long date, then per event an empty line, the
// event's name and its first round, each further round's name once, and a sentence per decided match.
QStringList PressResultLines(const TTournament& tournament, const TTournamentDay& day, int nameFormat, int extra);
// Writes the lines with CR LF in the Windows-1252 code page; raises EFileError when the file cannot be written.
void WritePressFile(const QString& fileName, const QStringList& lines);
// The extra codes of "Extra:" by list position: country, club, state.
int PressExtraCode(int position);

class TfrmPressResults : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPressResults(QWidget* owner = nullptr);
    void ExportDay();

    QTreeWidget* lvDay = nullptr;
    QComboBox* cbName = nullptr;
    QComboBox* cbMatchExtra = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

  private:
    void Button1Click();
};

class TqrPressReport : public TListReportBase {
  public:
    TqrPressReport();
    void Init(const TMatchList* matchList) { MatchList = matchList; }
    QString GROUPPRESSEVENT() const { return FEventKey; }
    QString GROUPPRESSROUND() const { return FRoundKey; }

    const TMatchList* MatchList = nullptr;
    TQRBand* EventBand = nullptr;
    TQRBand* RoundBand = nullptr;
    TQROrvaneHeader* EventHeader = nullptr;
    TQRCustomLabel *lblRound = nullptr, *lblTeam1 = nullptr, *lblDash = nullptr, *lblTeam2 = nullptr,
                   *lblScore = nullptr;

  protected:
    int RecordCount() const override;
    void FillRecord(int index) override;
    void StartRecords() override;

  private:
    QString FEventKey;
    QString FRoundKey;
};
