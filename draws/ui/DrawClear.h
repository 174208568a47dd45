#pragma once
// Two dialogs over many draws at once, each listing every draw of the tournament with a check box:
// "Clear Draws" empties chosen parts of the checked draws (entries, times, results, officials, links) in
// one batch; "Draw Layout" sets the footer and the optional entry columns of the checked draws and of
// their open views.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class TDraw;
class TDrawColumns;

// The dialogs' shared list of draws with All and None; the given draw starts checked.
class TDrawChecklistDialog : public QDialog {
    Q_OBJECT
  public:
    TDrawChecklistDialog(QWidget* parent, const QString& caption, const QStringList& columns);

    // Lists every draw of the tournament; the given one (none: no draw) starts checked.
    void FillDraws(TDraw* preselected);
    std::vector<TDraw*> CheckedDraws() const;
    void CheckAll(bool checked);

    QTreeWidget* lvDraws;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    // The texts of the columns after the name.
    virtual QStringList DrawColumns(const TDraw* draw) const;
    // Runs once the list is filled.
    virtual void DrawsFilled() {}
    QWidget* FOptions; // the dialog's own controls, between the list and the buttons
};

class TfrmDrawClear : public TDrawChecklistDialog {
    Q_OBJECT
  public:
    explicit TfrmDrawClear(QWidget* parent = nullptr);

    // Clears one draw with the options and updates its event's status.
    static void Execute(TDraw* draw, bool entries, bool times, bool results, bool officials, bool links);
    // Clears the checked draws in one batch and closes with OK.
    void btnOKClick();

    QCheckBox* chkEntries;
    QCheckBox* chkTimes;
    QCheckBox* chkResults;
    QCheckBox* chkOfficials;
    QCheckBox* chkLinks;

  protected:
    QStringList DrawColumns(const TDraw* draw) const override;
};

class TfrmDrawLayout : public TDrawChecklistDialog {
    Q_OBJECT
  public:
    explicit TfrmDrawLayout(QWidget* parent = nullptr);
    ~TfrmDrawLayout() override;

    // Presets the footer and columns from the last draw of the list.
    void PresetFromLastDraw();
    // Stores footer and columns into the checked draws and their views and closes with OK.
    void btnOKClick();

    std::unique_ptr<TDrawColumns> FDrawColumns;
    QComboBox* cbFooter;
    QTreeWidget* lvColumns;

  protected:
    void DrawsFilled() override { PresetFromLastDraw(); }
};
