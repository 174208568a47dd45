#pragma once
// "Print Draws" of the federation editions: knock-out sheets cut into sections through the draw report,
// every other draw scaled through the draw printer, with the national association logo, the tournament
// website, the officials and the scheduled-matches choice that the sheets show. Publishing makes the dialog
// without showing it to write one PDF per draw.
#include "reports/draws/DrawPrintJobs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmPrintDrawsQVF : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintDrawsQVF(QWidget* parent = nullptr);
    ~TfrmPrintDrawsQVF() override;

    // The row text of a view: the draw's name with the sub-sheet's wording of the edition.
    static QString DrawText(const TOrvaneDraw* view);

    void PrintSections(const TDrawViewList& views, bool preview, QPdfWriter* pdfDocument);
    // Empties the list.
    void PrintScaled(TDrawViewList& views, QPdfWriter* pdfDocument);
    // Writes the views into one file of the PDF printer, in the order given, each in sections or scaled as
    // it would be printed.
    void PrintToOneFile(const TDrawViewList& views);
    void PreviewScaledDraw(TOrvaneDraw* view);
    void FillDrawList();
    void LoadSettings();
    void SaveSettings();
    // Checks, selects and shows only the row of the view.
    void CheckOnly(TOrvaneDraw* view);
    // Sets the logo text; a browsed or stored path is kept whole, longer than what may be typed.
    void SetLogoText(const QString& text);

    std::function<void(TDrawPrinter&)> OnScaledJob;
    std::function<void(TqrDraw&)> OnSectionReport;

    QTreeWidget* lvDraw;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QCheckBox* chkShowOfficials;
    QComboBox* cbDays;
    QLineEdit* edtLogo;
    QPushButton* btnBrowse;
    QLineEdit* edtWebsite;
    QPushButton* btnPreview;
    QPushButton* btnPrint;
    QPushButton* btnClose;

  private:
    void SetAllChecked(bool checked);
    void BrowseClicked();
    void PrintClicked(bool preview);
    void ApplyChoices(TOrvaneDraw* view);
};
