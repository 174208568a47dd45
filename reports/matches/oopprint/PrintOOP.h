#pragma once
// "Print Order of Play": one day's order of play, a location and a layout (the grid or the list, with or
// without scores), previewed. The same class writes the grid pages of a day into a PDF document for the
// online publication, without showing itself.
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPdfWriter;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TImageList;
class TLocation;
class TOrderOfPlay;
class TOrvaneOrderOfPlay;
class TQuickRep;

// The order of play's properties dialog opened on its layout page, modal; true when it closed with OK. The
// print goes on either way; without a registered launcher the print runs with the day's settings as they are.
using TOOPLayoutPropertiesLauncher = bool(QWidget*, TOrderOfPlay*);
inline QString OOPLayoutPropertiesLauncherName()
{
    return QStringLiteral("Order Of Play Layout Properties");
}

class TfrmPrintOOP : public QDialog {
    Q_OBJECT
  public:
    // Images: the main window's small pictures for the list and the locations; none shows no pictures.
    explicit TfrmPrintOOP(QWidget* parent = nullptr, TImageList* images = nullptr);
    ~TfrmPrintOOP() override;

    // Selects the day whose order of play the view shows; nothing when the day is not listed.
    void SelectOOP(TOrvaneOrderOfPlay* view);
    // The same, by the order of play.
    void SelectOOP(const TOrderOfPlay* orderOfPlay);

    // "OK": the chosen report is previewed, the buttons disabled meanwhile. An error leaves the buttons
    // enabled again and reaches the caller.
    void btnOKClick();
    void PrintOOPGrid();
    void PrintOOPList();

    // Writes the grid pages of the view's order of play, all its courts, into the document: one page per
    // section, on the current printer's paper without margins, turned as the order of play is printed. The
    // document must be fresh (no painter has been on it); with no court or no line nothing is written. The
    // number of pages written; an error (a document that cannot be painted on) is raised after the order of
    // play has left its print state.
    int PrintPDF(TOrvaneOrderOfPlay* view, QPdfWriter* pdf);

    // The chosen view and location (none for "<All>").
    TOrvaneOrderOfPlay* SelectedView() const;
    TLocation* SelectedLocation() const;

    // Shows a finished report; the preview window unless a test looks at the report instead.
    std::function<void(TQuickRep& report)> Preview;

    QTreeWidget* lvOrderOfPlay = nullptr;
    QLabel* lblLocation = nullptr;
    QComboBox* cbLocation = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QCheckBox* chkOfficials = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void FillOrderOfPlayList();
    void FillLocations();
    // The layout page of the properties dialog, then the view rebuilt from what it stored.
    void EditLayout(TOrvaneOrderOfPlay* view);

    TImageList* FImages = nullptr;
};
