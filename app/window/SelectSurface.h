#pragma once
// "Select Surface": the one surface that every court without one gets, asked when a tournament whose
// organisation records court surfaces is opened. OK takes the selected surface and is enabled only while
// one is selected; Cancel, Escape and the close box close it without one, and the courts then stay as
// they were (the question comes again when the file is next opened).
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TfrmSelectSurface : public QDialog {
    Q_OBJECT
  public:
    // Lists the surfaces of the organisation, with the organisation's note on surfaces.
    explicit TfrmSelectSurface(int organization, QWidget* parent = nullptr);

    // The surface chosen; 0 while none is.
    int SelectedSurface = 0;
    QTreeWidget* lvSurface;
    QLabel* lblCourtSurfaceInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // OK and a double click: the selected surface, and the dialog closes with OK; nothing without one.
    void ChooseSelected();
};
