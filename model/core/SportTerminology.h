#pragma once
// The sport's words that views and reports put into captions, its picture numbers in the main window's image
// lists, its default planning maxima and the product title. The application sets them each time the sport is
// set.
#include "model/core/ModelTypes.h"

#include <QString>
#include <array>
#include <vector>

// The word for a court: capitalised singular, lower-case singular, capitalised plural, lower-case plural.
extern std::array<QString, 4> CourtTerms;
// The word for a player level.
extern QString LevelTerm;

// A window's caption for the player level: the level word in judo, which grades its players; every other sport
// keeps the caption given (organisation 17's "Rating" in LevelTerm is no caption of these windows).
QString SportLevelCaption(const QString& caption);

// Sets CourtTerms, LevelTerm and the profile's PlayerLevelNames for a sport. A sport without level names of
// its own keeps the ones that were set before.
void SetSportTerminology(TSport sport);
// The same for the sport of the open tournament; the application calls it each time the sport is set.
void SetSportTerminology();

// Display name of the sport ("Tennis"); the program options keep one group per sport under this name.
extern QString ActiveSportName;
// Indexes into the main window's image lists. The match picture has the same index in the small and the
// large list; the command that frees a court uses the picture after SportToCourtImage.
extern int SportMatchImage;
extern int SportMatchLargeImage;
extern int SportCourtImage;
extern int SportCourtListImage;
extern int SportToCourtImage;
extern int SportMatchReportImage;
extern int SportPlayerMatchesImage;
// A player's default planning maxima: matches per day, per event per day, singles per day.
extern int DefaultMaxMatchesPerDay;
extern int DefaultMaxMatchesPerEventDay;
extern int DefaultMaxSinglesPerDay;
// The product title; the application title follows it.
extern QString ProductTitle;

// The sports with words, names and pictures of their own, in the order the choice of sport lists them,
// each with its display name.
struct TSportChoice {
    TSport Sport;
    QString Name;
};
std::vector<TSportChoice> SportsWithTerms();
bool HasSportTerms(int sport);

// "Tennis Brackora" for the general edition at start, else the edition's title.
void InitProductTitle();
// Sets the sport's words, names, pictures and maxima from the open tournament's sport (tennis without one)
// and applies the edition's title. A sport without values of its own sets only the court and level words
// and keeps every other value of the sport before.
void InitSportTerms();
// The product title of the open tournament's sport ("Brackora" for a sport without one), replaced by the
// edition's title outside the general edition.
QString GetProductTitle();
// The same for a sport, before any tournament is made (the start-up picture).
QString ProductTitleOf(int sport);
