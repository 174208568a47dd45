#pragma once
// "Draw Properties": one draw's name, stage, type, size, rounds, play-off, consolation with its last
// feed-in and play-off, first final position, footer, optional columns and grading. Applying adapts the
// draw's rows and links in place, or, after a confirmation, rebuilds the draw empty when its type changes
// or the size of a knock-out style draw changes; rows of other draws fed by its links keep their places.
// A draw whose kind the lists do not offer (made under another organisation, sport or edition) is shown
// as it is, and OK without a change leaves it untouched.
#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TDraw;
class TDrawColumns;

class TfrmDrawProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmDrawProperties(QWidget* parent = nullptr);
    ~TfrmDrawProperties() override;

    void SetDraw(TDraw* aDraw);
    // Stores the dialog into the draw; false when refused or not confirmed (nothing stored then).
    bool ApplyDraw();
    // Recomputes the lists that depend on type, size, consolation and play-off.
    void UpdateControls();
    // Rebuilds the size list for the selected type, then the dependent lists.
    void TypeChanged();

    // The end size of a qualifying draw's size text ("32 > 8" gives 8); -1 when it holds no number there.
    static int EndSizeOf(const QString& sizeText);

    TDraw* Draw = nullptr;
    std::unique_ptr<TDrawColumns> DrawColumns;
    // True once an apply changed the consolation or its last feed-in, so the caller reprocesses winners.
    bool ConsolationChanged = false;

    QTabWidget* PageControl;
    QLabel* lblEvent;
    QLineEdit* edtName;
    QComboBox* cbType;
    QComboBox* cbSize;
    QComboBox* cbStage;
    QLabel* lblConsolation;
    QComboBox* cbConsolation;
    QLabel* lblLastFeedIn;
    QComboBox* cbLastFeedIn;
    QLabel* lblPlayoffSize;
    QComboBox* cbPlayoffSize;
    QLabel* lblConsolationPlayoffSize;
    QComboBox* cbConsolationPlayoffSize;
    QLabel* lblDrawRounds;
    QComboBox* cbDrawRounds;
    QSpinBox* udPosition;
    QComboBox* cbFooter;
    QTreeWidget* lvColumns;
    QWidget* tsGrading;
    QComboBox* cbGrading;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnOK;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillSizes(int type);
    // The size line of the draw's own size text and size; -1 when the list lacks it.
    int OwnSizeIndex() const;
    // The draw's own type and size are chosen.
    bool ShowsOwnShape() const;
    bool FUpdating = false;
};
