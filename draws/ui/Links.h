#pragma once
// "Links": every draw with the links that leave it, their state and the entry each would carry; forwarding
// that entry into the link's first target line, and adding, renaming and deleting links. Every change is
// written at once. "Link Properties" edits a link's name.
#include <QDialog>

#include <functional>

class QAction;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDraw;
class TImageList;
class TLink;

class TfrmLinkProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLinkProperties(QWidget* parent = nullptr);
    void SetLink(TLink* link);
    // "OK" and "Apply": false (focus in the name box) when the name is blank.
    bool Store();

    TLink* Link = nullptr;

  private:
    QLineEdit* edtName = nullptr;
};

class TfrmLinks : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLinks(QWidget* parent = nullptr);

    // Lists every draw and selects the first row.
    void ShowDraws();
    // Selects, focuses and shows the row of the draw (the one on screen); none keeps the selection.
    void SelectDraw(TDraw* draw);
    // Lists the links of the selected draw.
    void ShowLinks();

    TDraw* SelectedDraw() const;
    TLink* SelectedLink() const;
    void SelectLink(TLink* link);

    void ShowLinkSource();
    void ShowLinkTarget();
    void Forward();
    void AddLink();
    void DeleteLink();
    void LinkProperties();

    // The texts of a link row's "Status" and "Team" columns, and whether the row is drawn red.
    static QString StatusText(const TLink* link);
    static QString TeamText(const TLink* link);
    static bool IsWrong(const TLink* link);

    // The link's properties dialog; true on OK. Tests stand in for the modal dialog.
    std::function<bool(TLink*)> EditLink;
    TImageList* Images = nullptr;
    static constexpr int LinkImageIndex = 57;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTreeWidget* lvDraw = nullptr;
    QTreeWidget* lvLink = nullptr;
};
