#pragma once
// What the main window's creation sets up for the whole run: the switches read from the settings files,
// the captions that follow the edition, the online service's address, and the column sets of its lists,
// which the views apply to their list controls.
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// Settings-file switches read at window creation.
extern bool ShowMatchID;
extern bool ExternalFeed;
extern bool OverRuleApplicationDomain;
extern bool ZJSLogging;
extern bool LiveScoresEnabled;
// The edition is one of the federation editions (1, 2, 5, 6, 7, 8).
extern bool FederationEdition;
// Always true here: the window takes the branches of the later Windows versions (header grey, close window).
extern bool VistaOrLater;
// The caption of a player's member number, long and short.
extern QString MemberIDCaption;
extern QString MemberIDShortCaption;
// Ids of the online entries deleted in this tournament; the online entry functions keep it.
extern QStringList DeletedInternetPlayers;
// The base address of every request to the online synchronisation service.
extern QString OnlineServiceAddress;
// The index in the small image list of the swatch of highlight colour 1; colour n is at this index + n - 1.
extern int HighlightImageIndex;

// One column of a list: its caption, width in pixels, the tag by which the view draws its cells, its
// alignment and, when not 0, its narrowest and widest width.
struct TListColumn {
    QString Caption;
    int Width = 0;
    int Tag = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int MinWidth = 0;
    int MaxWidth = 0;

    bool operator==(const TListColumn&) const = default;
};
using TListColumns = QList<TListColumn>;

// The three match lists of the Matches view.
enum TMatchListKind { mlScheduled, mlNotScheduled, mlFinished, mlCount };
// The location filter boxes: the court usage tab of the overview, the Matches view and the order of play.
enum TLocationFilterBox { lfCourtUsage, lfMatches, lfOrderOfPlay, lfCount };

// The captions that name the sport's courts outside the commands.
struct TCourtCaptions {
    QString CourtUsage;    // the overview's court usage tab
    QString NoCourts;      // a location without courts
    QString AllCourtsUsed; // every court is in use
};

// What a start with "-autodownload" hands to the tournament wizard: the new file and the login that
// downloads the tournament's set-up by its code.
struct TAutoDownloadRequest {
    QString FileName;
    QString TournamentCode;
    QString UserName;
    QString Password;
};

// The draw simulations of the command line: the draw wizard ("-BWFDRAW") and the federation's ("-QVFDRAW").
enum TDrawSimulation { dsBWF, dsQVF };
