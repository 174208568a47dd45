#pragma once
// View 1 of the main window, the overview: a page control with the start page ("Tournament"), the court
// usage, the statistics per event, the matches per event and day ("Schedule") and the tournament's action
// log. The start page is HTML that the page builds as text; its links run the window's commands and its
// pictures (statistic tiles, ring charts and pictures of the system archive) are made when the viewer asks.
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class TCommandHost;
class TOrvaneListview;

// The start page's viewer: pictures come from the page's picture source, links are the page's to answer.
class TOverviewBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit TOverviewBrowser(QWidget* parent = nullptr);
    // Loads a page built as text. Older browsers read the style rules from inside an HTML comment, which
    // this viewer's style parser does not look into; it gets the rules without the comment's marks.
    void LoadPage(const QString& html);
    // The text as built, before the viewer took it.
    const QString& PageText() const { return FPageText; }
    // The picture of a source named on the page; a null image leaves its place empty.
    std::function<QImage(const QString& source)> OnImageRequest;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QString FPageText;
};

// The names of the pictures the page names with a backslash: the style rules' addresses lose it (a
// backslash escapes the next character there), so the viewer asks for them without it.
QString PictureNameOfSource(const QString& source);

// The edition's header picture: its name, and a tennis ball beside it in the federation editions.
QString EditionHeaderPicture(int edition);
// The source of the page's header: the edition's picture for tennis; for another sport the page asks for
// kSportHeaderSource and the sport's number, drawn by SportHeaderPicture, so that a judo file shows no ball.
inline constexpr const char* kSportHeaderSource = "sportheader:";
QString HeaderSource(int edition, int sport);
// The edition's header with its name and ball painted over in its own colour, and the program's `title`
// written there again with the sport's `icon` beside it, as the edition's picture has its name and ball.
QImage SportHeaderPicture(const QImage& editionHeader, const QString& title, const QPixmap& icon);

// The tabs of the overview page, in their order.
enum TOverviewTab { otTournament, otCourtUsage, otStatistics, otSchedule, otLog };

class TCourtUsage;
class TCourtUsageGraph;
class TOverviewPage : public QWidget {
    Q_OBJECT
  public:
    // Places the overview's controls on the window's overview page.
    // The court usage tab takes the window's location filter box and is named as the sport names it.
    TOverviewPage(TCommandHost& main, QWidget* page, QComboBox* locationFilter, const QString& courtUsageCaption);

    // Builds the start page and loads it; without a tournament the "Tournament" tab is shown.
    void ShowOverviewHTML();
    // While a hold lasts the start page is built and loaded once, when the last hold ends, if it was
    // asked for meanwhile: opening a file asks for it at each of its steps, and a page costs as much as
    // reading a thousand rows.
    class THold {
      public:
        explicit THold(TOverviewPage& page);
        ~THold();
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

      private:
        QPointer<TOverviewPage> FPage;
    };
    // The start page's text for the tournament and window as they are now.
    QString OverviewHTML() const;
    // The statistics, schedule and log tabs.
    void ShowOverview();
    void ShowSchedule();
    void ShowLog();
    // Fills the tab that is shown (what a change to it does).
    void RefreshActiveTab();
    // Counts the court usage again when its tab is the one shown: the courts, the times and the schedule
    // change under it through the window's commands.
    void RefreshCourtUsage();
    // Runs the command of a link of the start page; an address opens through the opener.
    void htmlLite1HotSpotClick(const QString& href);
    // The picture of a source of the start page ("stat:players", "donut:matchescompleted", an archive name).
    QImage HTMLViewer1ImageRequest(const QString& source) const;
    // The tournament properties dialog opens on a page when it is there; until then the page links
    // run the properties command.
    void SetTournamentPropertiesHandler(std::function<void(int page)> handler)
    {
        FOnTournamentProperties = std::move(handler);
    }

    QTabWidget* PageControl3;
    TOverviewBrowser* HTMLViewer1;
    QComboBox* cbLocationFilter;
    QTabBar* TabSet3;
    QWidget* pnlCourtUsage;
    TCourtUsage* CourtUsage1 = nullptr;
    TCourtUsageGraph* CourtUsageGraph1 = nullptr;
    QTreeWidget* lvOverview;
    QTreeWidget* lvSchedule;
    TOrvaneListview* lvLog;
    QLineEdit* edtLogFilter;
    QComboBox* cbLogCategory;
    QPushButton* Excel;
    QLabel* lblLogTime;
    QLabel* lblLogAction;
    QTextBrowser* HTMLViewer3;

  private:
    void PageControl3Change(int index);
    void lvLogSelectItem();
    void ExcelClick();
    void ShowTournamentProperties(int page);
    QWidget* BuildCourtUsageTab();
    // Gives the open tournament to the court usage grid and graph, then the chosen location and the grid's
    // selection to the graph.
    void ShowCourtUsage();
    void cbLocationFilterChange();
    // The graph shows the day and time slot of the grid's current cell.
    void CourtUsage1Change();
    QWidget* BuildLogTab();

    TCommandHost& FMain;
    std::function<void(int)> FOnTournamentProperties;
    int FShownTab = 0;
    int FHeld = 0;
    bool FPageAsked = false;
    // The pictures of the system data archive the page has shown, by name: the page is drawn again at every
    // open, close and change of the tournament, and the archive does not change while the program runs.
    mutable QHash<QString, QImage> FArchivePictures;
};
