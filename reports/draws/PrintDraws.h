#pragma once
// "Print Draws", the draw printing dialog of the general edition: ticked draw views printed scaled (the
// screen picture on pages) or cut into sections through the draw report, with the scheduled-matches choice,
// colour, grouping by stage and lines per page. Its settings are read when it is made and written when it
// goes, whatever button closed it.
#include "reports/draws/DrawPrintJobs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmPrintDraws : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintDraws(QWidget* parent = nullptr);
    ~TfrmPrintDraws() override;

    // Prints the views through the draw printer, one job per view or per event and stage; empties the list.
    void PrintScaled(TDrawViewList& views);
    // Cuts the views into sections and previews or prints them through the draw report.
    void PrintSections(const TDrawViewList& views, bool preview);
    // Writes the views into one file of the PDF printer, in the order given, each scaled or in sections as
    // it would be printed.
    void PrintToOneFile(const TDrawViewList& views);
    // Ticks, selects and shows only the row of the view.
    void CheckOnly(TOrvaneDraw* view);
    // Sectionable and "Print in sections" ticked.
    bool PrintsInSections(const TOrvaneDraw* view) const;

    // See each print job just before its output (tests, publishing logs).
    std::function<void(TDrawPrinter&)> OnScaledJob;
    std::function<void(TqrDraw&)> OnSectionReport;

    QLabel* lblPrinter;
    QPushButton* btnPrinter;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QTabWidget* PageControl1;
    QTreeWidget* lvDraw;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnSettings;
    QPushButton* btnFooter;
    QLabel* lblHint;
    QComboBox* cbDays;
    QCheckBox* chkPrintColorDraw;
    QCheckBox* chkGroupDraws;
    QRadioButton* rbScaled;
    QRadioButton* rbSections;
    QComboBox* cbMaxDoubles;
    QComboBox* cbMaxSingles;
    QPushButton* btnRoundRobinSettings;

  private:
    void FillDrawList();
    void RefreshRow(QTreeWidgetItem* row);
    void LoadSettings();
    void SaveSettings();
    TOrvaneDraw* SelectedView() const;
    void SetAllChecked(bool checked);
    void PrinterClicked();
    void RoundRobinSettingsClicked();
    void SettingsClicked();
    void FooterClicked();
    void OKClicked();
    void ShowPrinterName();
    int MaxLines(const TOrvaneDraw* view) const;
};
