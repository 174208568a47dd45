#pragma once
// "Split Event": the number and sizes of the sections, the preview of which entries fall into which
// section, "Split" and "UnSplit". "Section Properties" edits one section's size.
#include "draws/SplitEvent.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class TEvent;
class TImageList;
class TRatingSection;

class TfrmEventSectionProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmEventSectionProperties(QWidget* parent = nullptr);
    void SetSection(TRatingSection* section);
    // "OK" and "Apply": false when the text is no whole number.
    bool Store();

    TRatingSection* Section = nullptr;

  private:
    QLineEdit* edtSize = nullptr;
};

class TfrmSplitEvent : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSplitEvent(QWidget* parent = nullptr);

    void SetEvent(TEvent* event);
    void SetSectionCount(int n);
    void SetSplitType(int splitType);
    void ShowSections();
    void ShowPreview();
    // "Edit": the selected section's properties.
    void EditSection();
    void Split();
    void UnSplit();

    // The section editor; tests stand in for the modal dialog.
    std::function<bool(TRatingSection*)> EditSectionSize;

    TEvent* Event = nullptr;
    int SplitType = stpNumberOfEntries;
    int NumEntriesLeft = 0;
    TImageList* Images = nullptr;
    static constexpr int EntryImageIndex = 62;

  private:
    QComboBox* cbSplitType = nullptr;
    QSpinBox* udSections = nullptr;
    QTreeWidget* lvSection = nullptr;
    QTreeWidget* lvEntries = nullptr;
    QLabel* lblEntries = nullptr;
    QLabel* lblUsed = nullptr;
    QLabel* lblEntriesLeft = nullptr;
};
