#pragma once
// "Print" of the Tournament toolbar: prints what the active view shows, by running that view's print command
// (the overview's start page is printed as it is shown).
class QTextBrowser;
class QString;
#include <functional>

class TCommandHost;
class TOverviewPage;

// The overview page is asked for when "Print" runs on it; it may be gone by then.
void AttachTournamentPrint(TCommandHost& window, std::function<TOverviewPage*()> overview);

// What "Print" says on the Messages page, which has no printed list of its own.
QString NothingToPrintOnMessagesText();
// What "Print" says on the mat schedule or the weigh-in when their lists' commands are not on.
QString NothingToPrintOnJudoPageText();

// Prints the viewer's document, at most its first 100 pages, on the current printer after the printer test;
// false when the test stopped it or the user cancelled the job.
bool PrintHtmlViewer(const QTextBrowser& viewer, const QString& title);
