#pragma once
// "Print Players": the fields and the order of the player list, its preview and its spreadsheet export. The
// ticked fields and the order are remembered in the program options when the dialog is closed with "Close".
#include "players/lists/ReportPlayers.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QListWidget;
class QPushButton;
class TPlayerList;
class TTournament;

// The field rows the tournament offers, in list order.
QList<TPlayerField> PlayerFieldRows(const TTournament& tournament);

// Writes the players' sheet "Players" with the fields into the file; raises ESheetError when it cannot.
void WritePlayersWorkbook(const QString& fileName, const TTournament& tournament, const TPlayerList& players,
                          const QList<TPlayerField>& fields);

class TfrmPrintPlayers : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintPlayers(QWidget* parent = nullptr);
    ~TfrmPrintPlayers() override;

    // The players to list (not their owner); sorted in place before each preview or export.
    std::unique_ptr<TPlayerList> PlayerList;

    // The rows of lvFields, in list order.
    QList<TPlayerField> Fields;
    QList<TPlayerField> TickedFields() const;
    // Sorts PlayerList by the chosen order.
    void SortPlayers();
    // The report with the ticked fields laid out on the current printer's paper, for PlayerList.
    std::unique_ptr<TqrPlayers> MakeReport();
    void PreviewClick();
    // Asks for the file through the chooser; true when the workbook was written.
    bool ExcelClick();
    // Stores the ticked positions and the order, then closes.
    void CloseClick();

    QListWidget* lvFields;
    QComboBox* cbOrder;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnPreview;
    QPushButton* btnExcel;
    QPushButton* btnClose;
};
