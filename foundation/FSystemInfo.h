#pragma once
// The "System Info" window: a tree of requirement checks (the database engine, the data folders) and
// information about the machine. Link lines open an entry of the maker's FAQ pages on a double click.
#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TSystemAnalyzer;

class TFormSystemInfo : public QDialog {
    Q_OBJECT
  public:
    // Images of the tree's nodes (ilTasks).
    enum { imgMet = 0, imgLink = 1, imgNotMet = 2 };
    // The item data roles that carry a node's FAQ entry number and image number.
    enum { EntryRole = Qt::UserRole + 1, ImageRole = Qt::UserRole + 2 };

    explicit TFormSystemInfo(QWidget* owner = nullptr);

    // Fills the tree from a new analysis; true when every requirement is met.
    bool AnalyzeSystem();
    // The same from a given analysis (the window's checks do not depend on when it ran).
    bool AnalyzeSystem(const TSystemAnalyzer& analyzer);

    // The address of a FAQ entry of the maker's product website.
    static QString FaqAddress(int entry);
    // Opens the FAQ entry of the selected node, when it has one.
    void tvMainDblClick();

    QTreeWidget* tvMain() const { return FTree; }

  private:
    QTreeWidgetItem* AddRequirementNode(const QString& text, bool met);
    void AddInfoLine(QTreeWidgetItem* node, const QString& text);
    void AddLinkLine(QTreeWidgetItem* node, const QString& text, int entry);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int image, int entry);

    QTreeWidget* FTree;
    QPushButton* FClose;
};

// Creates the window, runs its analysis and shows it modally.
void ShowSystemInfo(QWidget* owner);
