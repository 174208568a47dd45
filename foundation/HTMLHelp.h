#pragma once
// Help: a folder of HTML pages shipped next to the program ("help"), opened in the desktop's browser at
// the page of a help context number. The folder's "contexts.txt" maps numbers to pages, one line each:
// "number=page" or "first-last=page" (a page may carry "#anchor"); the first line that covers a number
// wins; lines starting with "#" are comments. Numbers the map does not cover open the start page. Windows carry their
// help context numbers; their help buttons call ShowContext, the main window's "Contents" passes 1.
#include <QString>

class THTMLHelp {
  public:
    // The help folder; a relative name is taken from the program's folder. Default "help".
    QString HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& helpFile) { FHelpFile = helpFile; }
    // The absolute help folder.
    QString HelpFolder() const;
    // The help folder holds its start page.
    bool Installed() const;

    // The page (relative to the help folder, maybe with "#anchor") that a context number opens.
    QString PageOfContext(int contextId) const;
    // Opens the page of the context number; a missing page or one no browser takes is reported.
    void ShowContext(int contextId);
    // Opens the start page.
    void ShowContents();

    static QString StartPage() { return QStringLiteral("start.html"); }
    static QString MapFileName() { return QStringLiteral("contexts.txt"); }

  private:
    void OpenPage(const QString& page);
    QString FHelpFile = QStringLiteral("help");
};

// The program-wide help object through which windows show help.
THTMLHelp& HTMLHelp();
