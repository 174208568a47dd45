#pragma once
// Results, lines filled by links, and player payments read back from a copy of the open tournament's file.
// Results are only taken for matches still open here whose draw and sides are unchanged in the copy and that may
// take them here (both players known, no bye that wins or plays); payments are only added. Each run writes in
// one transaction: a failure leaves the open file as it was.
#include <QList>
#include <QString>
#include <functional>

class TDBConnection;

struct TCopyImportLine {
    QString Draw;
    QString Status;
};

class TResultsImport {
  public:
    explicit TResultsImport(TDBConnection& copy) : FCopy(copy) {}

    // True when everything reached the file (also when there was nothing to take).
    bool DoImportResults();
    bool DoImportPayments();

    // The draws and matches that were not taken, with the reason (a refused result: the line that names it).
    QList<TCopyImportLine> Lines;
    // Results and lines taken.
    int Count = 0;
    // A result was taken (the count changed); the window shows the count.
    std::function<void(int count)> OnResultImported;
    // Before each draw and each player: the window processes its pending messages.
    std::function<void()> OnProgress;
    // A decided match freed the courts it was played on.
    std::function<void()> OnCourtsFreed;

  private:
    void ImportDraw(class TDraw* draw);
    void AddLine(const QString& draw, const QString& status) { Lines.append({draw, status}); }
    TDBConnection& FCopy;
};

// A support aid of the results wizard: every event without a draw gets a draw of matches ("Matches"),
// saved at once.
void AddMatchesDrawsToEventsWithoutDraws();
