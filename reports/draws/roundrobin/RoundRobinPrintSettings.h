#pragma once
// "Round Robin Print Settings": the scaled printing of every view of the ticked round-robin draws set at
// once (centre, fit, orientation, zoom) and stored with each view.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

class TfrmRoundRobinPrintSettings : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmRoundRobinPrintSettings(QWidget* parent = nullptr);

    void CheckAll(bool checked);
    // "OK": false (the dialog stays) when no draw is ticked.
    bool Apply();
    // The zoom a typed text gives: the number when the draw printer takes it (2 to 2000), else 100.
    static int ZoomOf(const QString& text);

  private:
    QTreeWidget* lvDraws = nullptr;
    QComboBox* cbZoom = nullptr;
    QComboBox* cbOrientation = nullptr;
    QCheckBox* chkCenter = nullptr;
    QCheckBox* chkFitToPage = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
