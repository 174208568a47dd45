#pragma once
// "Print Draw Group": the events with round-robin groups, ticked, and what the group labels show; OK prints
// the groups of the ticked events on the notice-board report.
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class TDrawList;
class TLVSearchEdit;
class TqrGroups;

class TfrmPrintDrawGroup : public QDialog {
    Q_OBJECT
  public:
    // The member ID's caption in "Extra:" depends on the edition, which the main window knows.
    explicit TfrmPrintDrawGroup(QWidget* parent = nullptr,
                                const QString& memberIDCaption = QStringLiteral("Member ID"));
    ~TfrmPrintDrawGroup() override;

    void LoadSettings();
    void SaveSettings();
    // Lists every event with a round-robin draw, ticked.
    void ShowEvents();
    void CheckAll(bool checked);
    // "OK": stores the choices, gathers the ticked events' groups and previews them.
    void Print();

    std::unique_ptr<TDrawList> DrawList;
    // Shows the report; the preview window unless a test looks at the report instead.
    std::function<void(TqrGroups& report)> Preview;

  private:
    TLVSearchEdit* edtSearch = nullptr;
    QTreeWidget* lvEvents = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;
    QCheckBox* chkStartTime = nullptr;
    QCheckBox* chkCourt = nullptr;
    QComboBox* cbExtra = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
