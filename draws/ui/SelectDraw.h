#pragma once
// "Select Draw": a draw picker. It lists every draw of every event (only round robins when asked), one to
// choose or several to check; or, given rows of its caller, one of those rows.
#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TDrawList;
class TDraw;
class TImageList;

class TfrmSelectDraw : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectDraw(QWidget* parent = nullptr);
    ~TfrmSelectDraw() override;

    // The caller's rows instead of the draws; SelectedRow() tells the chosen one.
    void SetRows(const QStringList& captions, const QList<int>& imageIndexes, int selectedRow);
    int SelectedRow() const;
    // Lists the draws (done on showing unless the caller gave rows).
    void ShowDraws();
    // "OK" and a double click: closes with OK when a row is selected or a draw checked.
    bool Choose();
    void CheckAll(bool checked);
    // Selects the first row whose caption begins with the text.
    void Search(const QString& text);

    TDraw* Draw = nullptr;
    std::unique_ptr<TDrawList> DrawList;
    bool MultiSelect = false;
    bool RoundRobinOnly = false;
    TImageList* Images = nullptr;
    static constexpr int DrawImageIndex = 57;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* edtSearch = nullptr;
    QTreeWidget* lvDraws = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;
    bool FRowsGiven = false;
};

// The launcher of the picker for the commands over several draws: the checked (or chosen) draws; true on OK.
using TDrawPickerLauncher = bool(QWidget*, bool MultiSelect, bool RoundRobinOnly, QList<TDraw*>& Draws);
inline QString DrawPickerLauncherName()
{
    return QStringLiteral("Draw Picker");
}
